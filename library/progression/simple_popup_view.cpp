/*
 * Fades a popup in and out, taking input only while it is fully shown. Show and Hide share one
 * fade, and each kills the running one before starting its own.
 */
#include "library/progression/simple_popup_view.hpp"

#include <utility>

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

void SimplePopupView::Show(std::function<void()> onTapped) {
    _onTapped = std::move(onTapped);
    // A hide still fading would otherwise finish later and deactivate the popup just shown.
    _fade.Kill();
    _canvasGroup = node().GetComponent<engine::GroupFader>();
    node().SetActive(true);
    // Without a fader the popup simply appears at once.
    if (!_canvasGroup) return;
    _canvasGroup->alpha = 0.0f;
    SetTakesInput(false);
    _fade = scene().tweens().FadeTo(*_canvasGroup, 1.0f, kShowSeconds).OnComplete([this] { SetTakesInput(true); });
}

void SimplePopupView::Hide() {
    _fade.Kill();
    if (!_canvasGroup) {
        node().SetActive(false);
        return;
    }
    SetTakesInput(false);
    // The node stays active until the fade ends, so the fade can be seen.
    _fade = scene().tweens().FadeTo(*_canvasGroup, 0.0f, kHideSeconds).OnComplete([this] { node().SetActive(false); });
}

void SimplePopupView::HandleContinueTapped() {
    if (_onTapped) _onTapped();
}

void SimplePopupView::SetTakesInput(bool takesInput) {
    _canvasGroup->interactable = takesInput;
    _canvasGroup->blocksRaycasts = takesInput;
}

}  // namespace Tallowin::Library::LevelBasedGameplay::View
