#pragma once
// Number texts of the studio library: a compact coin amount (999, 1.23k, 123.5k, 1.5M, 2B)
// and a plain digit string. Separators come from the current global C++ locale.
#include <string>

namespace Tallowin::Library::View {

class CurrencyRenderer {
public:
    // The floor of the value as a whole number, then the integer form.
    static std::string FormatCurrency(float value);
    static std::string FormatCurrency(int value);
    // The digits with no separator of any kind, a minus for negatives, and "" for 0.
    static std::string FormatWithDotSeperator(int value);
};

// The floor of the value as an int, held to the int range (NaN gives 0).
int FloorToInt(float value);

}  // namespace Tallowin::Library::View
