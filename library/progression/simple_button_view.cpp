/*
 * Arms a button for a single tap and swaps in the new action.
 */
#include "library/progression/simple_button_view.hpp"

#include <utility>

#include "library/services/haptics_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

void SimpleButtonView::Render(const std::string& text, std::function<void()> onTapped) {
    if (Label) Label->SetText(text);
    if (!Button) return;
    Button->interactable = true;
    // Without this, a second Render would leave the earlier action subscribed and one tap would
    // run both.
    Button->onClick.Clear();
    Button->onClick.Subscribe([button = Button, action = std::move(onTapped)] {
        // Input closes before the action runs, so an action that renders the button again leaves
        // it open.
        if (button) button->interactable = false;
        TalloShared::Library::Haptics::HapticsAPI::PlaySoft();
        if (action) action();
    });
}

}  // namespace Tallowin::Library::LevelBasedGameplay::View
