#pragma once
// The settings panel: a button that opens and closes it, and the music and haptics
// switches, each with an on and an off appearance. It only shows what it is told and
// reports taps.
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"

namespace Tallowin::Library::Sound {

class SettingsView final : public engine::Component {
public:
    engine::Event<> OnSettingsTapped;
    engine::Event<> OnMusicTapped;
    engine::Event<> OnHapticsTapped;

    void Show();
    void Hide();
    void OpenCloseSettings(bool open);
    void EnableDisableMusic(bool enabled);
    void EnableDisableHaptics(bool enabled);

    // Bound to the panel's buttons.
    void HandleSettingTapped() { OnSettingsTapped.Raise(); }
    void HandleMusicTapped() { OnMusicTapped.Raise(); }
    void HandleHapticTapped() { OnHapticsTapped.Raise(); }

    engine::Ref<engine::Node> holder;
    engine::Ref<engine::Node> holderSettingsClosed;
    engine::Ref<engine::Node> holderSettingsOpened;
    engine::Ref<engine::Node> musicEnabled;
    engine::Ref<engine::Node> musicDisabled;
    engine::Ref<engine::Node> hapticsEnabled;
    engine::Ref<engine::Node> hapticsDisabled;
};

}  // namespace Tallowin::Library::Sound
