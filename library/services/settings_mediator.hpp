#pragma once
// The settings panel's logic. The music switch is the player's only sound switch: it sets
// the global audio volume, which silences every sound. Both switches persist in the device
// store and are read again each time the component is enabled.
#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/key_value_store.hpp"
#include "engine/object.hpp"
#include "library/services/settings_view.hpp"

namespace Tallowin::Library::Sound {

class SettingsMediator final : public engine::Component {
public:
    static constexpr const char* STORAGE_MUSIC = "SETTINGS_MUSIC";
    static constexpr const char* STORAGE_HAPTICS = "SETTINGS_HAPTICS";

    SettingsMediator(SettingsView& view, engine::KeyValueStore& store, engine::AudioOutput& audio);

    void OnEnable() override;
    void OnDisable() override;

    void SettingsTapped();
    void MusicTapped();
    void HapticsTapped();

private:
    engine::Ref<SettingsView> settingsView;
    engine::KeyValueStore& store_;
    engine::AudioOutput& audio_;
    bool _settingsOpened = false;
    bool _musicEnabled = true;
    bool _hapticsEnabled = false;
    engine::EventToken settingsToken_ = 0;
    engine::EventToken musicToken_ = 0;
    engine::EventToken hapticsToken_ = 0;
};

}  // namespace Tallowin::Library::Sound
