#include "library/services/settings_view.hpp"

namespace Tallowin::Library::Sound {
namespace {

void SetActive(const engine::Ref<engine::Node>& node, bool active) {
    if (node) node->SetActive(active);
}

// Shows the first appearance and hides the second when `first` is true, and the reverse.
void ShowOneOf(const engine::Ref<engine::Node>& shown, const engine::Ref<engine::Node>& hidden, bool first) {
    SetActive(shown, first);
    SetActive(hidden, !first);
}

}  // namespace

void SettingsView::Show() { SetActive(holder, true); }
void SettingsView::Hide() { SetActive(holder, false); }

void SettingsView::OpenCloseSettings(bool open) { ShowOneOf(holderSettingsOpened, holderSettingsClosed, open); }
void SettingsView::EnableDisableMusic(bool enabled) { ShowOneOf(musicEnabled, musicDisabled, enabled); }
void SettingsView::EnableDisableHaptics(bool enabled) { ShowOneOf(hapticsEnabled, hapticsDisabled, enabled); }

}  // namespace Tallowin::Library::Sound
