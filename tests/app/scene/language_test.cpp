/*
 * Checks which language the scene's texts start in and how the settings row changes it. A fixture
 * builds the real scene on in-memory platform pieces, and the tests read labels and press buttons
 * by node name. Expected texts are either literals or come from a string table loaded apart from
 * the scene. The fixture resets global services as it comes and goes, so only one may live at a
 * time.
 */
#include "app/scene/language.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/scene/gameplay_scene.hpp"
#include "app/sim_world.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/resources.hpp"
#include "engine/ui.hpp"
#include "engine/wall_clock.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "support/shipped_strings.hpp"

namespace {

namespace DI = Tallowin::Library::DI;
using engine::Strings;

// The real scene on a memory store at level 12 with the free undo, started, in the
// language chosen from `systemLanguage` and the stored choice (none when empty).
class LanguageWorld {
public:
    // The order matters: the locator is cleared first, and the level and language are stored
    // before the scene is built, because the build reads them. One tick then starts the scene.
    explicit LanguageWorld(const std::string& systemLanguage, const std::string& stored = "") {
        DI::ServiceLocator::ResetForTests();
        store.SetInt("LEVEL", 12);
        if (!stored.empty()) store.SetString(scene_content::kLanguageKey, stored);
        scene_content::GameplaySceneOptions options;
        options.systemLanguage = systemLanguage;
        game = scene_content::BuildGameplayScene(scene, options);
        scene.Tick(1.0f / 60.0f);
    }
    // The body runs before the members are destroyed, so the global services are reset while the
    // scene and its store still exist.
    ~LanguageWorld() {
        DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    std::string Shown(const std::string& node) const {
        return scene.Find(node, true)->GetComponent<engine::Label>()->Text();
    }
    bool Press(const std::string& button) { return scene.Find(button, true)->GetComponent<engine::Button>()->Click(); }

    // The scene is given the addresses of these members, so they must stay declared above it:
    // members are built from top to bottom and destroyed in reverse.
    engine::MemoryKeyValueStore store;
    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAudioOutput audio;
    engine::Resources resources{test_support::ContentFolder()};
    const engine::ManualWallClock wallClock;
    engine::Scene scene{engine::Platform{
        .store = &store, .analytics = &analytics, .audio = &audio, .resources = &resources, .wallClock = &wallClock}};
    scene_content::GameplayScene game;
};

TEST(Language, TheShippedTableGivesEveryTextInBothLanguages) {
    engine::LogCapture log;
    const Strings strings = test_support::ShippedStrings();
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 0);
    EXPECT_TRUE(strings.Has("hud.level"));
}

// The texts given in one language stand exactly in it; the stored choice wins over the
// system's, and an unknown stored value is reported once and left in the store.
TEST(Language, TheStoredChoiceElseTheSystemLanguagePicksTheTexts) {
    struct Case {
        const char* name;
        const char* stored;
        const char* system;
        const char* level;
        const char* undo;
        int errors;
    };
    const std::vector<Case> cases{
        {"system Chinese", "", "zh", "关卡12", "免费", 0},
        {"system English", "", "en", "Level 12", "FREE", 0},
        {"stored English over a Chinese system", "en", "zh", "Level 12", "FREE", 0},
        {"stored Chinese", "zh", "en", "关卡12", "免费", 0},
        {"an unknown stored language", "fr", "zh", "关卡12", "免费", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Capturing starts before the world is built, since the language is chosen, and an unknown
        // one reported, during the build.
        engine::LogCapture log;
        LanguageWorld world(c.system, c.stored);
        EXPECT_EQ(world.Shown("LevelLabel"), c.level);
        EXPECT_EQ(world.Shown("UndoPriceInactive"), c.undo);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), c.errors);
        // Starting up must not rewrite the choice: after the "fr" case the texts are Chinese, yet
        // the store still holds "fr".
        EXPECT_EQ(world.store.GetString(scene_content::kLanguageKey, ""), c.stored);
    }
}

// The settings' language row switches every table text of the scene at once, shown or
// hidden, and stores the choice; the next tap goes back.
TEST(Language, TheSettingsSwitchChangesEveryLabelAndIsStored) {
    LanguageWorld world(Strings::kEnglish);
    // Two separate tables give the expected texts, so switching this one to Chinese leaves the
    // English one as it was for the last check.
    const Strings english = test_support::ShippedStrings();
    Strings chinese = test_support::ShippedStrings();
    chinese.SetLanguage(Strings::kChinese);

    ASSERT_TRUE(world.Press("SettingsButton"));
    EXPECT_EQ(world.Shown("LanguageName"), "English");
    ASSERT_TRUE(world.Press("LanguageButton"));
    EXPECT_EQ(world.store.GetString(scene_content::kLanguageKey, ""), "zh");
    EXPECT_EQ(world.Shown("LanguageName"), "简体中文");
    int tableLabels = 0;
    for (const engine::Label* label : world.scene.FindObjectsOfType<engine::Label>(true)) {
        // Labels without a table key show text from elsewhere and have no translation to compare.
        if (!label->localText) continue;
        ++tableLabels;
        EXPECT_EQ(label->Text(), chinese.Text(*label->localText)) << label->localText->key;
        EXPECT_FALSE(label->Text().empty()) << label->localText->key;
    }
    // Guards against a loop that skipped nearly everything and so proved nothing.
    EXPECT_GT(tableLabels, 10);

    ASSERT_TRUE(world.Press("LanguageButton"));
    // Going back writes "en" as a choice of its own; the key is not simply removed.
    EXPECT_EQ(world.store.GetString(scene_content::kLanguageKey, ""), "en");
    EXPECT_EQ(world.Shown("LevelLabel"), english.Text("hud.level", {"12"}));
}

}  // namespace
