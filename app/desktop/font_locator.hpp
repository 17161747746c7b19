#pragma once
// Finding the font file for labels. The font must cover Chinese ("关卡12").
#include <optional>
#include <string>

namespace desktop {

// The environment variable naming a font file to use instead of searching.
inline constexpr const char* kFontOverrideVariable = "KERBSIDE_FONT";

struct FontSearch {
    std::optional<std::string> path;
    std::string source;  // where the path came from, or why there is none
};

// With `override` set, that file and nothing else. Otherwise the font fontconfig matches
// for Chinese text when it covers Chinese characters, then the first existing file of a
// fixed list of CJK fonts Debian installs.
FontSearch FindFontFile(const char* override);

}  // namespace desktop
