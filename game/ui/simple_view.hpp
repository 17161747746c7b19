#pragma once
// A view that fades in as a whole through the group fader on its own object and runs an
// action when tapped (bound to HandleTapped in the scene). It takes taps while it fades
// in. The action runs once per Show, however often the view is tapped.
#include <functional>

#include "engine/component.hpp"
#include "engine/tween.hpp"

namespace Game::Scripts::UI {

class SimpleView : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.25f;

    // Stores the action (may be empty) and whether a tap also hides the view; shows the
    // view at opacity 0 and fades it to 1.
    void Show(std::function<void()> onTapped, bool autoHide);
    void Hide();
    void HandleTapped();

private:
    std::function<void()> _onTapped;
    bool _autoHide = false;
    engine::TweenHandle _fade;
};

}  // namespace Game::Scripts::UI
