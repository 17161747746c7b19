#include "library/services/currency_renderer.hpp"

#include <climits>
#include <cmath>
#include <cstdint>
#include <locale>

namespace Tallowin::Library::View {
namespace {

// Digits of a non-negative number with the locale's group separator, following its
// grouping (sizes from the right; the last size repeats; none or CHAR_MAX stops grouping).
std::string GroupDigits(std::uint64_t magnitude, const std::numpunct<char>& punctuation) {
    const std::string digits = std::to_string(magnitude);
    const std::string grouping = punctuation.grouping();
    std::string out;
    std::size_t groupIndex = 0;
    int inGroup = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        out.insert(out.begin(), digits[i]);
        if (i == 0 || groupIndex >= grouping.size()) continue;
        const int size = static_cast<unsigned char>(grouping[groupIndex]);
        if (size <= 0 || size == CHAR_MAX) continue;
        if (++inGroup == size) {
            out.insert(out.begin(), punctuation.thousands_sep());
            inGroup = 0;
            if (groupIndex + 1 < grouping.size()) ++groupIndex;
        }
    }
    return out;
}

// value / divisor with at most `decimals` decimals, the last rounded half away from zero,
// trailing zeros and a trailing decimal point dropped, then the suffix. The quotient of an
// integer by a power of ten is rounded exactly here, in integers: that is what rounding its
// double to its significant digits gives, without binary fractions turning 1.005 into
// 1.00499...
std::string Scaled(int value, std::int64_t divisor, int decimals, char suffix, const std::numpunct<char>& punctuation) {
    std::int64_t unit = divisor;
    std::int64_t fractionScale = 1;
    for (int i = 0; i < decimals; ++i) {
        unit /= 10;
        fractionScale *= 10;
    }
    const std::int64_t rounded = (static_cast<std::int64_t>(value) + unit / 2) / unit;
    std::string text = std::to_string(rounded / fractionScale);
    std::int64_t fraction = rounded % fractionScale;
    int places = decimals;
    while (places > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --places;
    }
    if (places > 0) {
        std::string digits = std::to_string(fraction);
        digits.insert(0, static_cast<std::size_t>(places) - digits.size(), '0');
        text += punctuation.decimal_point();
        text += digits;
    }
    text += suffix;
    return text;
}

}  // namespace

int FloorToInt(float value) {
    if (std::isnan(value)) return 0;
    const double floored = std::floor(static_cast<double>(value));
    if (floored <= INT_MIN) return INT_MIN;
    if (floored >= INT_MAX) return INT_MAX;
    return static_cast<int>(floored);
}

std::string CurrencyRenderer::FormatCurrency(float value) { return FormatCurrency(FloorToInt(value)); }

std::string CurrencyRenderer::FormatCurrency(int value) {
    const auto& punctuation = std::use_facet<std::numpunct<char>>(std::locale());
    if (value <= 999) {
        const auto magnitude = static_cast<std::uint64_t>(std::abs(static_cast<std::int64_t>(value)));
        return (value < 0 ? "-" : "") + GroupDigits(magnitude, punctuation);
    }
    if (value <= 99'999) return Scaled(value, 1'000, 2, 'k', punctuation);
    if (value <= 999'999) return Scaled(value, 1'000, 1, 'k', punctuation);
    if (value <= 99'999'999) return Scaled(value, 1'000'000, 2, 'M', punctuation);
    if (value <= 999'999'999) return Scaled(value, 1'000'000, 1, 'M', punctuation);
    return Scaled(value, 1'000'000'000, 2, 'B', punctuation);
}

std::string CurrencyRenderer::FormatWithDotSeperator(int value) { return value == 0 ? std::string() : std::to_string(value); }

}  // namespace Tallowin::Library::View
