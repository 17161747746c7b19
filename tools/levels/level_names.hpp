#pragma once
// The names and one-letter marks kerbside-levels prints for colours and directions.
#include <string>

#include "board/level_config.hpp"

namespace kerbside_levels {

// One of the ten real colours 0 to 9, the ones the per-colour figures have a slot for.
bool IsRealColor(ColorEnum color);
// The enumeration's member name ("LightBlue"), or "colour N" for a value outside 0..9.
std::string ColorName(ColorEnum color);
// A distinct capital per real colour (Pink is K, as Purple has P); "!" outside 0..9.
char ColorInitial(ColorEnum color);
// "Up", "Right", "Down", "Left", or "cellOrientation N" for any other value.
std::string RotationName(RotationEnum rotation);
// "1 bus", "2 buses".
std::string Plural(int count, const char* one, const char* many);
// The colours and marks of ColorInitial, for a legend line.
std::string ColorLegend();

}  // namespace kerbside_levels
