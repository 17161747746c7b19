/*
 * Reads the table of visible texts and looks texts up in it. FromJson checks each text once by
 * formatting it with sample arguments and stores only those that pass, so Text can treat a missing
 * language as already reported. Text tries the current language, then English, then shows the key
 * itself. LanguageFromLocale stands apart and picks a language from the environment's locale
 * values.
 */
#include "engine/strings.hpp"

#include <algorithm>
#include <optional>

#include <fmt/args.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace engine {

namespace {

// More places than any text of the game uses, so a table text that formats with these
// arguments is well formed.
constexpr int kMostPlaces = 9;

std::optional<std::string> Format(const std::string& pattern, const std::vector<std::string>& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // Arguments go in as strings, so a place with a number format such as {0:d} fails and counts
    // as malformed.
    for (const std::string& arg : args) store.push_back(arg);
    try {
        return fmt::vformat(pattern, store);
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

}  // namespace

const std::vector<std::string>& Strings::Languages() {
    static const std::vector<std::string> languages{kEnglish, kChinese};
    return languages;
}

bool Strings::IsLanguage(std::string_view language) {
    const auto& all = Languages();
    return std::find(all.begin(), all.end(), language) != all.end();
}

Strings Strings::FromJson(std::string_view text, std::string_view source) {
    Strings strings;
    strings.source_ = std::string(source);
    // With exceptions off, a syntax error gives a discarded value, which is not an object, so one
    // test covers both cases.
    const nlohmann::json table = nlohmann::json::parse(text, nullptr, false);
    if (!table.is_object()) {
        Log::Error(fmt::format("{}: not a JSON object of texts; every label shows its key", source));
        return strings;
    }
    // Nine samples fill {0} to {8}; surplus arguments are ignored, but a text with {9} is
    // rejected.
    const std::vector<std::string> sample(kMostPlaces, "0");
    for (const auto& [key, entry] : table.items()) {
        // Created before the checks, so a key whose texts all fail is still known and Text does
        // not report it as missing.
        auto& texts = strings.texts_[key];
        for (const std::string& language : Languages()) {
            const auto found = entry.is_object() ? entry.find(language) : entry.end();
            std::string problem;
            if (!entry.is_object()) problem = "is not an object of texts by language";
            else if (found == entry.end()) problem = "has no \"" + language + "\" text";
            else if (!found->is_string() || found->get<std::string>().empty()) problem = "\"" + language + "\" is not a text";
            else if (!Format(found->get<std::string>(), sample)) problem = "\"" + language + "\" has a malformed {} place";
            if (problem.empty()) {
                texts[language] = found->get<std::string>();
                continue;
            }
            const std::string fallback = language == kEnglish ? "the key is shown" : "English is shown";
            Log::Error(fmt::format("{}: \"{}\" {}; {}", source, key, problem, fallback));
            // Such an entry fails alike for every language, so it is logged once. English comes
            // first in Languages, so the message rightly says that the key is shown.
            if (!entry.is_object()) break;
        }
    }
    return strings;
}

void Strings::SetLanguage(std::string_view language) {
    if (IsLanguage(language)) {
        language_ = std::string(language);
        return;
    }
    Log::Error(fmt::format("No texts in the language \"{}\"; English is shown", language));
    // The language set before is not kept.
    language_ = kEnglish;
}

std::string Strings::Text(std::string_view key, const std::vector<std::string>& args) const {
    const auto entry = texts_.find(key);
    if (entry == texts_.end()) {
        ReportOnce(fmt::format("{}: no text \"{}\"; the key is shown", source_, key));
        return Fallback(key, args);
    }
    // For "Level {0}" the argument "3" gives "Level 3". Without arguments each language fails and
    // is reported, and the bare key is returned.
    for (const std::string& language : {language_, std::string(kEnglish)}) {
        const auto text = entry->second.find(language);
        if (text == entry->second.end()) continue;  // reported when the table was read
        if (auto formatted = Format(text->second, args)) return *formatted;
        ReportOnce(fmt::format("{}: \"{}\" in \"{}\" needs more than {} argument(s)", source_, key, language,
                               args.size()));
    }
    return Fallback(key, args);
}

std::string Strings::Fallback(std::string_view key, const std::vector<std::string>& args) const {
    std::string shown(key);
    // The arguments stay visible after the key, as in "hud.level 3".
    for (const std::string& arg : args) shown += " " + arg;
    return shown;
}

void Strings::ReportOnce(const std::string& what) const {
    // The whole message is the memory, so a text asked for repeatedly logs once, but a different
    // argument count logs again.
    if (reported_.insert(what).second) Log::Error(what);
}

std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang, std::string* unknown) {
    std::string locale;
    // The first value that is set decides even if it is not recognised: "fr_FR" in lcAll gives
    // English and fills unknown, although lang may say "zh_CN".
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (locale.empty() || locale == "C" || locale.starts_with("C.") || locale == "POSIX") return Strings::kEnglish;
    if (locale.starts_with("zh")) return Strings::kChinese;
    if (locale.starts_with("en")) return Strings::kEnglish;
    if (unknown) *unknown = locale;
    return Strings::kEnglish;
}

}  // namespace engine
