/*
 * Turns colour and direction values into the words and marks that get printed. One table, indexed
 * by colour value, feeds the names, the initials and the legend, so the three cannot disagree.
 * Values outside the known range are accepted and come out as their number or as "!".
 */
#include "tools/levels/level_names.hpp"

#include <array>
#include <cstddef>

#include <fmt/format.h>

namespace kerbside_levels {
namespace {

// Keep each initial a distinct capital letter: the board drawing lower-cases it to show a reserved
// passenger.
struct ColorMark {
    const char* name;
    char initial;
};

// Indexed by colour value.
constexpr std::array<ColorMark, RealColorCount> kColors{{
    {"Green", 'G'},
    {"Orange", 'O'},
    {"LightBlue", 'L'},
    {"Purple", 'P'},
    {"Red", 'R'},
    {"Blue", 'B'},
    {"Pink", 'K'},
    {"Cyan", 'C'},
    {"Yellow", 'Y'},
    {"White", 'W'},
}};

// Null stands for a colour without a table entry, so callers must test it before reading.
const ColorMark* Mark(ColorEnum color) {
    return IsRealColor(color) ? &kColors[static_cast<std::size_t>(color)] : nullptr;
}

}  // namespace

bool IsRealColor(ColorEnum color) {
    const auto value = static_cast<int>(color);
    return value >= 0 && value < RealColorCount;
}

std::string ColorName(ColorEnum color) {
    const ColorMark* mark = Mark(color);
    return mark != nullptr ? mark->name : fmt::format("colour {}", static_cast<int>(color));
}

char ColorInitial(ColorEnum color) {
    const ColorMark* mark = Mark(color);
    return mark != nullptr ? mark->initial : '!';
}

std::string RotationName(RotationEnum rotation) {
    switch (rotation) {
        case RotationEnum::Up: return "Up";
        case RotationEnum::Right: return "Right";
        case RotationEnum::Down: return "Down";
        case RotationEnum::Left: return "Left";
        default: return fmt::format("cellOrientation {}", static_cast<int>(rotation));
    }
}

std::string Plural(int count, const char* one, const char* many) {
    return fmt::format("{} {}", count, count == 1 ? one : many);
}

// Gives "G Green, O Orange" and so on, ending with the "!" mark.
std::string ColorLegend() {
    std::string legend;
    for (const auto& mark : kColors) legend += fmt::format("{}{} {}", legend.empty() ? "" : ", ", mark.initial, mark.name);
    return legend + ", ! no colour 0 to 9";
}

}  // namespace kerbside_levels
