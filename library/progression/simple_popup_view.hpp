#pragma once
// A popup that fades in and out as a whole through the group fader on its own object.
// It takes no input while it fades in, and none from the moment it starts to hide, so a
// tap can only reach it while it is fully shown.
#include <functional>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class SimplePopupView : public engine::Component {
public:
    static constexpr float kShowSeconds = 0.25f;
    static constexpr float kHideSeconds = 0.4f;

    // Activates the popup at opacity 0 and fades it in; input opens when the fade ends.
    // `onTapped` is the continue action (may be empty).
    void Show(std::function<void()> onTapped = {});
    // Closes input at once, fades out and then deactivates the popup.
    void Hide();
    // Bound to the popup's continue button: runs the continue action, if any.
    void HandleContinueTapped();

private:
    void SetTakesInput(bool takesInput);

    engine::Ref<engine::GroupFader> _canvasGroup;
    std::function<void()> _onTapped;
    // The running fade; a new Show or Hide replaces it, so a fade-out that was still
    // running cannot deactivate a popup that has been shown again.
    engine::TweenHandle _fade;
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
