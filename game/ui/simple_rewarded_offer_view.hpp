#pragma once
// An offer with an accept button and a close button. The close button answers only once
// its label shows, `delay` seconds of real time after Show; either button runs its action
// once and hides the view. Kerbside shows no advertisements: an accepted offer is granted
// at once by whoever passed the action.
#include <functional>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::UI {

class SimpleRewardedOfferView : public engine::Component {
public:
    static constexpr float kFadeInSeconds = 0.25f;

    engine::Ref<engine::Button> Close;
    engine::Ref<engine::Button> AcceptOffer;
    engine::Ref<engine::Node> CloseLabel;  // hidden until the close delay has passed

    // The accept button shows only with an offer action and a delay other than 0.
    void Show(float delay, std::function<void()> onOfferTapped, std::function<void()> onCloseTapped);
    void Hide();
    void HandleAcceptOfferTapped();
    void HandleCloseTapped();

    void OnDestroy() override { DetachButtons(); }

private:
    void DetachButtons();

    std::function<void()> _onOfferTapped;
    std::function<void()> _onCloseTapped;
    engine::EventToken _acceptToken = 0;
    engine::EventToken _closeToken = 0;
    engine::TweenHandle _closeDelay;
    engine::TweenHandle _fade;
};

}  // namespace Game::Scripts::UI
