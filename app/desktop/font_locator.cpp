/*
 * Looks for a label font in order of preference: the override, then fontconfig's match, then a
 * fixed list of files. The result carries either a path and its source, or no path and the reason.
 */
#include "app/desktop/font_locator.hpp"

#include <array>
#include <filesystem>

#include <fontconfig/fontconfig.h>

namespace desktop {

namespace {

// One common simplified character stands for the whole script when a font's coverage is tested.
constexpr FcChar32 kChineseProbe = 0x5173;  // 关

std::optional<std::string> FontconfigMatch() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    std::optional<std::string> found;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("WenQuanYi Zen Hei"));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    // Both substitutions must come before the match: they apply the configuration's rules and fill
    // in the properties the pattern leaves open.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    // Fontconfig answers with the nearest font it has, which may be neither the family nor the
    // language asked for, hence the coverage test below.
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
        FcChar8* file = nullptr;
        FcCharSet* charset = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
            FcCharSetHasChar(charset, kChineseProbe))
            found = reinterpret_cast<const char*>(file);
        // The file name belongs to the match, so it has been copied into the string before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    FcConfigDestroy(config);
    return found;
}

}  // namespace

FontSearch FindFontFile(const char* override) {
    // The override is returned without a look at the disk; a wrong path shows up only when the
    // font is opened.
    if (override && *override) return {std::string(override), std::string(kFontOverrideVariable)};
    if (auto match = FontconfigMatch()) return {*match, "fontconfig"};
    constexpr std::array<const char*, 4> kKnownFiles{
        "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
        "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
        "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
        "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    };
    for (const char* file : kKnownFiles) {
        std::error_code error;
        if (std::filesystem::is_regular_file(file, error)) return {std::string(file), "known font files"};
    }
    return {std::nullopt, "no font covering Chinese found (install fonts-wqy-zenhei or set KERBSIDE_FONT)"};
}

}  // namespace desktop
