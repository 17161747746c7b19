/*
 * Checks how a table of texts read from JSON turns a key and its arguments into shown text, in
 * English or Chinese. Most tests build a Strings from an inline table, choose a language and
 * compare Text() with the expected words. Faults in the table, the key, the arguments or the
 * language must not stop the lookup: it falls back to English or to the key, and an
 * engine::LogCapture counts the errors. The last two tests cover the choice of language from the
 * system's locale and labels that follow the scene's language.
 */
#include "engine/strings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace {

using engine::LogLevel;
using engine::Strings;

TEST(Strings, ShowsTheChosenLanguageWithItsArguments) {
    Strings strings = Strings::FromJson(R"({"hud.level": {"en": "Level {0}", "zh": "关卡{0}"},
                                             "pair": {"en": "{1} of {0}", "zh": "{0}之{1}"}})",
                                        "test table");
    EXPECT_EQ(strings.Text("hud.level", {"12"}), "Level 12");
    // Arguments go in by number, not in order of appearance: "{1} of {0}" with {"3", "4"} puts "4"
    // first.
    EXPECT_EQ(strings.Text("pair", {"3", "4"}), "4 of 3");
    strings.SetLanguage(Strings::kChinese);
    EXPECT_EQ(strings.Text("hud.level", {"12"}), "关卡12");
    EXPECT_EQ(strings.Text("pair", {"3", "4"}), "3之4");
}

// Each bad entry is reported once when the table is read, naming the file and the key, and
// shows its English text; without a usable English text the key itself is shown.
TEST(Strings, AMissingOrMalformedEntryFallsBackToEnglishWithOneError) {
    struct Case {
        const char* name;
        const char* entry;
        const char* shown;
        const char* error;
    };
    const std::vector<Case> cases{
        {"no Chinese", R"({"en": "FREE"})", "FREE", "has no \"zh\" text"},
        {"Chinese not a text", R"({"en": "FREE", "zh": 3})", "FREE", "\"zh\" is not a text"},
        {"Chinese empty", R"({"en": "FREE", "zh": ""})", "FREE", "\"zh\" is not a text"},
        {"Chinese with a bad place", R"({"en": "FREE {0}", "zh": "免费 {0"})", "FREE 7", "malformed"},
        {"Chinese with too far a place", R"({"en": "FREE {0}", "zh": "免费 {12}"})", "FREE 7", "malformed"},
        {"no English", R"({"zh": "免费"})", "免费", "has no \"en\" text"},
        {"not an object", R"("FREE")", "undo.free 7", "is not an object"},
        {"nothing usable", R"({"en": 1, "zh": {}})", "undo.free 7", "\"en\" is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture must exist before FromJson, because the faults of an entry are reported
        // while the table is read.
        engine::LogCapture log;
        Strings strings = Strings::FromJson(std::string(R"({"undo.free": )") + c.entry + "}", "content/strings.json");
        strings.SetLanguage(Strings::kChinese);
        EXPECT_EQ(strings.Text("undo.free", {"7"}), c.shown);
        // Looks the same bad entry up a second time, so an error reported per lookup would raise
        // the count below above 1.
        strings.Text("undo.free", {"7"});
        EXPECT_EQ(log.CountContaining(LogLevel::Error, c.error), 1);
        EXPECT_GE(log.CountContaining(LogLevel::Error, "content/strings.json: \"undo.free\""), 1);
        // Up to two errors are allowed because one entry can be bad in both languages, as {"en":
        // 1, "zh": {}} is.
        EXPECT_LE(log.CountContaining(LogLevel::Error, ""), 2);
    }
}

TEST(Strings, AnUnknownKeyOrTooFewArgumentsShowTheKeyAndAreReportedOnce) {
    engine::LogCapture log;
    const Strings strings = Strings::FromJson(R"({"pair": {"en": "{0} and {1}", "zh": "{0}和{1}"}})", "table");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(strings.Text("popup.missing"), "popup.missing");
        // One argument cannot fill "{0} and {1}", so the result is the key followed by the
        // arguments given, which keeps the value visible on screen.
        EXPECT_EQ(strings.Text("pair", {"a"}), "pair a");
    }
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "no text \"popup.missing\""), 1);
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "\"pair\" in \"en\" needs more than 1 argument"), 1);
}

TEST(Strings, UnreadableTablesAndUnknownLanguagesGiveEnglishWithOneError) {
    engine::LogCapture log;
    // The JSON breaks off after the colon, so no entry survives and every lookup on this table has
    // to fall back to its key.
    Strings broken = Strings::FromJson("{\"hud.level\": ", "content/strings.json");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "content/strings.json: not a JSON object"), 1);
    EXPECT_EQ(broken.Text("hud.level", {"3"}), "hud.level 3");

    Strings strings = Strings::FromJson(R"({"a": {"en": "A", "zh": "甲"}})", "table");
    // A language without texts is refused and English stays chosen, so Language() does not return
    // "fr" afterwards.
    strings.SetLanguage("fr");
    EXPECT_EQ(strings.Language(), Strings::kEnglish);
    EXPECT_EQ(strings.Text("a"), "A");
    EXPECT_EQ(log.CountContaining(LogLevel::Error, "No texts in the language \"fr\""), 1);
}

TEST(Strings, TheLocaleOfTheSystemPicksTheLanguage) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
        const char* unknown;
    };
    const std::vector<Case> cases{
        {nullptr, nullptr, "zh_CN.UTF-8", "zh", ""},
        {nullptr, nullptr, "en_GB.UTF-8", "en", ""},
        {nullptr, "zh_CN.UTF-8", "en_US.UTF-8", "zh", ""},
        {"en_US.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", "en", ""},
        {"", "", "zh_TW", "zh", ""},
        {nullptr, nullptr, "C.UTF-8", "en", ""},
        {nullptr, nullptr, "POSIX", "en", ""},
        {nullptr, nullptr, nullptr, "en", ""},
        {nullptr, nullptr, "fr_FR.UTF-8", "en", "fr_FR.UTF-8"},
    };
    for (const Case& c : cases) {
        std::string unknown;
        // The arguments rank from left to right: en_US in lcAll beats zh_CN in both others. "C"
        // and "POSIX" mean English without complaint, while fr_FR.UTF-8 also gives English but is
        // handed back through unknown.
        EXPECT_EQ(engine::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang, &unknown), c.language)
            << (c.lang ? c.lang : "(unset)");
        EXPECT_EQ(unknown, c.unknown);
    }
}

TEST(Strings, ALabelOfTheTableFollowsTheSceneLanguageAndAPlainTextStays) {
    engine::Scene scene;
    scene.SetStrings(Strings::FromJson(R"({"hud.level": {"en": "Level {0}", "zh": "关卡{0}"}})", "table"));
    engine::Node& node = scene.CreateNode("LevelLabel");
    engine::Label& level = node.AddComponent<engine::Label>();
    // A LocalText gives the label a key and arguments instead of finished words, so the label can
    // be worded again when the language changes.
    level.SetText(engine::LocalText{"hud.level", {"5"}});
    engine::Label& coins = node.AddComponent<engine::Label>("120");
    node.SetActive(false);  // hidden labels change too, so they show the language when shown

    scene.SetLanguage(Strings::kChinese);
    EXPECT_EQ(level.Text(), "关卡5");
    EXPECT_EQ(coins.Text(), "120");
    // Setting a plain text drops the link to the table; otherwise the next language change would
    // bring "Level 5" back.
    level.SetText("plain");
    scene.SetLanguage(Strings::kEnglish);
    EXPECT_EQ(level.Text(), "plain");
}

}  // namespace
