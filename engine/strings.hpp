#pragma once
// The game's visible texts in every language, from one table, content/strings.json:
//   { "hud.level": { "en": "Level {0}", "zh": "关卡{0}" }, ... }
// {0}, {1}... are filled with the arguments; "{{" and "}}" stand for braces.
//
// How to add a text: add a key with its "en" and "zh" texts to content/strings.json, then
// show it with label.SetText(engine::LocalText{"your.key", {args...}}) (it follows language changes),
// or take a plain string from scene.strings().Text("your.key", {args...}).
//
// A missing or malformed entry falls back to English with one logged error naming the key;
// a key missing in English too shows the key itself, so no label is ever empty.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A text of the table with its arguments, as a label keeps it to show it again in
// another language.
struct LocalText {
    std::string key;
    std::vector<std::string> args;
};

class Strings {
public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kChinese = "zh";
    // Every language the table must give, in the order the settings switch cycles them.
    static const std::vector<std::string>& Languages();
    static bool IsLanguage(std::string_view language);

    Strings() = default;
    // Reads the table from JSON text; `source` names it in the log. Unreadable text logs one
    // error and gives an empty table; each entry with a language missing, not a text, empty
    // or with a bad {N} place logs one error and falls back to English for that language.
    static Strings FromJson(std::string_view text, std::string_view source);

    // An unknown language logs an error and keeps English.
    void SetLanguage(std::string_view language);
    const std::string& Language() const { return language_; }

    std::string Text(std::string_view key, const std::vector<std::string>& args = {}) const;
    std::string Text(const LocalText& text) const { return Text(text.key, text.args); }
    bool Has(std::string_view key) const { return texts_.contains(std::string(key)); }

private:
    std::string Fallback(std::string_view key, const std::vector<std::string>& args) const;
    void ReportOnce(const std::string& what) const;

    std::string source_ = "the strings table";
    std::string language_ = kEnglish;
    std::map<std::string, std::map<std::string, std::string>, std::less<>> texts_;  // key -> language -> text
    mutable std::set<std::string> reported_;
};

// The language of a POSIX locale such as "zh_CN.UTF-8": the first of LC_ALL, LC_MESSAGES
// and LANG that is set and not empty decides. "zh..." is Chinese, "en..." English; "C",
// "POSIX" or nothing set is English. Any other gives English and `unknown` names it.
std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang, std::string* unknown = nullptr);

}  // namespace engine
