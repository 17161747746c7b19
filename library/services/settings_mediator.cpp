/*
 * Carries each tap from the view to a flag held here, and from there back to the view, to the
 * device and to the store. OnEnable loads the flags and applies them, so view, volume and haptics
 * agree before the first tap. The subscriptions last from OnEnable to OnDisable.
 */
#include "library/services/settings_mediator.hpp"

#include "library/services/haptics_api.hpp"

namespace Tallowin::Library::Sound {

using TalloShared::Library::Haptics::HapticsAPI;

// The view is held by a Ref and tested before use; the store and the audio output are plain
// references and must outlive this component.
SettingsMediator::SettingsMediator(SettingsView& view, engine::KeyValueStore& store, engine::AudioOutput& audio)
    : settingsView(&view), store_(store), audio_(audio) {}

void SettingsMediator::OnEnable() {
    if (settingsView) {
        settingsToken_ = settingsView->OnSettingsTapped.Subscribe([this] { SettingsTapped(); });
        musicToken_ = settingsView->OnMusicTapped.Subscribe([this] { MusicTapped(); });
        hapticsToken_ = settingsView->OnHapticsTapped.Subscribe([this] { HapticsTapped(); });
    }
    _settingsOpened = false;
    // With nothing stored, music starts on and haptics start off. Only a stored 1 reads as on.
    _musicEnabled = store_.GetInt(STORAGE_MUSIC, 1) == 1;
    _hapticsEnabled = store_.GetInt(STORAGE_HAPTICS, 0) == 1;
    if (settingsView) {
        settingsView->EnableDisableMusic(_musicEnabled);
        settingsView->EnableDisableHaptics(_hapticsEnabled);
    }
    audio_.SetGlobalVolume(_musicEnabled ? 1.0f : 0.0f);
    HapticsAPI::SetIsEnabled(_hapticsEnabled);
}

void SettingsMediator::OnDisable() {
    // The tokens belong to the view's events, so without a view there is nothing to unsubscribe
    // from.
    if (!settingsView) return;
    settingsView->OnSettingsTapped.Unsubscribe(settingsToken_);
    settingsView->OnMusicTapped.Unsubscribe(musicToken_);
    settingsView->OnHapticsTapped.Unsubscribe(hapticsToken_);
}

void SettingsMediator::SettingsTapped() {
    _settingsOpened = !_settingsOpened;
    if (settingsView) settingsView->OpenCloseSettings(_settingsOpened);
}

void SettingsMediator::MusicTapped() {
    _musicEnabled = !_musicEnabled;
    if (settingsView) settingsView->EnableDisableMusic(_musicEnabled);
    audio_.SetGlobalVolume(_musicEnabled ? 1.0f : 0.0f);
    store_.SetInt(STORAGE_MUSIC, _musicEnabled ? 1 : 0);
}

void SettingsMediator::HapticsTapped() {
    _hapticsEnabled = !_hapticsEnabled;
    if (settingsView) settingsView->EnableDisableHaptics(_hapticsEnabled);
    HapticsAPI::SetIsEnabled(_hapticsEnabled);
    store_.SetInt(STORAGE_HAPTICS, _hapticsEnabled ? 1 : 0);
}

}  // namespace Tallowin::Library::Sound
