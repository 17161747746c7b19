#include "game/ui/simple_view.hpp"

#include <utility>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::UI {

void SimpleView::Show(std::function<void()> onTapped, bool autoHide) {
    _onTapped = std::move(onTapped);
    _autoHide = autoHide;
    _fade.Kill();
    node().SetActive(true);
    if (auto* fader = node().GetComponent<engine::GroupFader>()) {
        fader->alpha = 0.0f;
        _fade = scene().tweens().FadeTo(*fader, 1.0f, kFadeInSeconds);
    }
}

void SimpleView::Hide() {
    _fade.Kill();
    node().SetActive(false);
}

void SimpleView::HandleTapped() {
    // Taken before it runs, so that a second tap finds nothing to run again; hidden
    // before it runs, so that the action may show the view again.
    std::function<void()> action = std::exchange(_onTapped, nullptr);
    if (_autoHide) Hide();
    if (action) action();
}

}  // namespace Game::Scripts::UI
