/*
 * Checks the settings panel from tap to effect. The view passes taps to the mediator, which stores
 * the new switch value, applies it to the global volume or the haptics device, and shows the
 * matching on or off node. Enabling the mediator runs the other way, from the store to the devices
 * and nodes. Store, audio and haptics are in-memory recorders shared by all the parts.
 */
#include "library/services/settings_mediator.hpp"

#include <gtest/gtest.h>

#include "engine/audio.hpp"
#include "engine/haptics.hpp"
#include "engine/key_value_store.hpp"
#include "engine/scene.hpp"
#include "library/services/haptics_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/settings_view.hpp"
#include "library/services/sound_api.hpp"

namespace {

using TalloShared::Library::Haptics::HapticsAPI;
using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::Sound::SettingsMediator;
using Tallowin::Library::Sound::SettingsView;
using Tallowin::Library::Sound::SoundAPI;
using Tallowin::Library::Sound::SoundEffect;
using Tallowin::Library::Sound::SoundType;

// The settings panel with its seven appearance nodes, a sound service and a haptics device.
class SettingsTest : public ::testing::Test {
protected:
    // The view's nodes are wired before any mediator is added, because enabling the mediator
    // already switches them on and off.
    SettingsTest() {
        ServiceLocator::ResetForTests();
        HapticsAPI::SetDevice(&haptics);
        auto& panel = scene.CreateNode("settings");
        view = &panel.AddComponent<SettingsView>();
        view->holder = &panel;
        view->holderSettingsClosed = &scene.CreateNode("closed", &panel);
        view->holderSettingsOpened = &scene.CreateNode("opened", &panel);
        view->musicEnabled = &scene.CreateNode("music on", &panel);
        view->musicDisabled = &scene.CreateNode("music off", &panel);
        view->hapticsEnabled = &scene.CreateNode("haptics on", &panel);
        view->hapticsDisabled = &scene.CreateNode("haptics off", &panel);
        SoundEffect fanfare;
        fanfare.SoundType = SoundType::LevelComplete;
        fanfare.AudioClip = engine::AudioClip{"fanfare"};
        sound = &scene.CreateNode("sound").AddComponent<SoundAPI>(audio, store, std::vector<SoundEffect>{fanfare});
    }
    ~SettingsTest() override {
        // The haptics device is held through a static pointer, so it is cleared before the haptics
        // member is destroyed.
        HapticsAPI::SetDevice(nullptr);
        ServiceLocator::ResetForTests();
    }

    // Tests call this after filling the store, since the mediator applies the stored switches as
    // soon as it is added.
    SettingsMediator& AddMediator() { return view->node().AddComponent<SettingsMediator>(*view, store, audio); }
    static bool Shown(const engine::Ref<engine::Node>& node) { return node->activeSelf(); }

    // Members are destroyed in reverse order, so the scene and its components go before the store
    // and outputs they refer to.
    engine::MemoryKeyValueStore store;
    engine::RecordingAudioOutput audio;
    engine::RecordingHapticsDevice haptics;
    engine::Scene scene;
    SettingsView* view = nullptr;
    SoundAPI* sound = nullptr;
};

TEST_F(SettingsTest, AFreshInstallHasSoundOnAndHapticsOffAndStoresNothing) {
    // Both devices start opposite to the expected defaults, so the checks pass only if the
    // mediator really sets them.
    audio.SetGlobalVolume(0.3f);
    haptics.SetEnabled(true);
    AddMediator();
    EXPECT_EQ(audio.GlobalVolume(), 1.0f);
    EXPECT_FALSE(haptics.Enabled());
    EXPECT_TRUE(Shown(view->musicEnabled));
    EXPECT_FALSE(Shown(view->musicDisabled));
    EXPECT_FALSE(Shown(view->hapticsEnabled));
    EXPECT_TRUE(Shown(view->hapticsDisabled));
    // Reading a default must not write it back; a key appears only after a tap.
    EXPECT_FALSE(store.HasKey("SETTINGS_MUSIC"));
    EXPECT_FALSE(store.HasKey("SETTINGS_HAPTICS"));
}

TEST_F(SettingsTest, TheStoredSwitchesApplyWhenEnabled) {
    store.SetInt("SETTINGS_MUSIC", 0);
    store.SetInt("SETTINGS_HAPTICS", 1);
    AddMediator();
    EXPECT_EQ(audio.GlobalVolume(), 0.0f);
    EXPECT_TRUE(haptics.Enabled());
    EXPECT_TRUE(Shown(view->musicDisabled));
    EXPECT_TRUE(Shown(view->hapticsEnabled));
}

TEST_F(SettingsTest, TurningMusicOffStoresItAndSilencesEffectsToo) {
    AddMediator();
    view->HandleMusicTapped();
    // The fallback of -1 tells a stored 0 apart from a missing key.
    EXPECT_EQ(store.GetInt("SETTINGS_MUSIC", -1), 0);
    EXPECT_EQ(audio.GlobalVolume(), 0.0f);
    EXPECT_FALSE(Shown(view->musicEnabled));
    EXPECT_TRUE(Shown(view->musicDisabled));
    // Music off works through the global volume, so the effect is still played and recorded, just
    // not audible.
    sound->PlaySFX(SoundType::LevelComplete, 1.0f);
    ASSERT_EQ(audio.Plays().size(), 1u);
    EXPECT_FALSE(audio.Plays()[0].audible);

    view->HandleMusicTapped();
    EXPECT_EQ(store.GetInt("SETTINGS_MUSIC", -1), 1);
    EXPECT_EQ(audio.GlobalVolume(), 1.0f);
}

TEST_F(SettingsTest, TheHapticsSwitchDrivesTheDevice) {
    AddMediator();
    // Haptics are still off here. The request is recorded but not felt, which makes it the first
    // of the four counted below.
    HapticsAPI::PlaySoft();
    view->HandleHapticTapped();
    EXPECT_EQ(store.GetInt("SETTINGS_HAPTICS", -1), 1);
    EXPECT_TRUE(Shown(view->hapticsEnabled));
    HapticsAPI::PlayMedium();
    HapticsAPI::PlayHeavy();
    HapticsAPI::PlaySuccess();
    ASSERT_EQ(haptics.Requests().size(), 4u);
    EXPECT_FALSE(haptics.Requests()[0].felt);
    EXPECT_TRUE(haptics.Requests()[3].felt);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::SoftImpact), 1);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::MediumImpact), 1);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::HeavyImpact), 1);
    EXPECT_EQ(haptics.Count(engine::HapticPreset::Success), 1);
    view->HandleHapticTapped();
    EXPECT_FALSE(haptics.Enabled());
    EXPECT_EQ(store.GetInt("SETTINGS_HAPTICS", -1), 0);
}

TEST_F(SettingsTest, TheSettingsButtonOpensAndClosesThePanel) {
    AddMediator();
    view->HandleSettingTapped();
    EXPECT_TRUE(Shown(view->holderSettingsOpened));
    EXPECT_FALSE(Shown(view->holderSettingsClosed));
    view->HandleSettingTapped();
    EXPECT_FALSE(Shown(view->holderSettingsOpened));
    EXPECT_TRUE(Shown(view->holderSettingsClosed));
    // Hide and Show act on the holder, the panel node itself, and not on the opened and closed
    // nodes.
    view->Hide();
    EXPECT_FALSE(Shown(view->holder));
    view->Show();
    EXPECT_TRUE(Shown(view->holder));
}

TEST_F(SettingsTest, ADisabledPanelIgnoresTapsAndReadsTheStoreAgainWhenEnabled) {
    auto& mediator = AddMediator();
    view->HandleSettingTapped();  // opened
    mediator.SetEnabled(false);
    view->HandleMusicTapped();
    EXPECT_FALSE(store.HasKey("SETTINGS_MUSIC"));
    // Changed while the mediator is disabled, so only a fresh read on enabling can bring the
    // volume to 0.
    store.SetInt("SETTINGS_MUSIC", 0);
    mediator.SetEnabled(true);
    EXPECT_EQ(audio.GlobalVolume(), 0.0f);
    view->HandleSettingTapped();  // enabling forgot the open panel, so this tap opens it
    EXPECT_TRUE(Shown(view->holderSettingsOpened));
    // The switch was read as 0, so this tap turns music on and stores 1. A stale "on" state would
    // have stored 0.
    view->HandleMusicTapped();
    EXPECT_EQ(store.GetInt("SETTINGS_MUSIC", -1), 1);
}

TEST_F(SettingsTest, MutedEffectsStayQuietWhileTheSwitchShowsMusicOn) {
    // The effects mute is a separate key from the music switch. It stops PlaySFX before it reaches
    // the audio output, so nothing is recorded at all, unlike with music off.
    store.SetInt("muted", 1);
    AddMediator();
    EXPECT_TRUE(Shown(view->musicEnabled));
    sound->PlaySFX(SoundType::LevelComplete, 1.0f);
    EXPECT_TRUE(audio.Plays().empty());
}

}  // namespace
