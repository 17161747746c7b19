/*
 * Runs one offer at a time: Show stores the two actions and subscribes the accept button at once
 * if there is an offer, the close button only when a delayed call fires. Whichever button is
 * tapped first drops both subscriptions and both actions, hides the view and then runs its own
 * action.
 */
#include "game/ui/simple_rewarded_offer_view.hpp"

#include <utility>

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace Game::Scripts::UI {

void SimpleRewardedOfferView::Show(float delay, std::function<void()> onOfferTapped,
                                   std::function<void()> onCloseTapped) {
    // A second Show while the first is still open must not leave old handlers or an old close
    // delay behind, or one tap would be handled twice.
    DetachButtons();
    _closeDelay.Kill();
    if (CloseLabel) CloseLabel->SetActive(false);
    // Worked out before onOfferTapped is moved from.
    const bool offered = static_cast<bool>(onOfferTapped) && delay != 0.0f;
    _onOfferTapped = std::move(onOfferTapped);
    _onCloseTapped = std::move(onCloseTapped);

    if (AcceptOffer) {
        AcceptOffer->node().SetActive(offered);
        if (offered) _acceptToken = AcceptOffer->onClick.Subscribe([this] { HandleAcceptOfferTapped(); });
    }
    _closeDelay = scene().tweens().DelayedCall(delay, [this] {
        if (CloseLabel) CloseLabel->SetActive(true);
        if (Close) _closeToken = Close->onClick.Subscribe([this] { HandleCloseTapped(); });
    }, &node());

    _fade.Kill();
    node().SetActive(true);
    if (auto* fader = node().GetComponent<engine::GroupFader>()) {
        fader->alpha = 0.0f;
        _fade = scene().tweens().FadeTo(*fader, 1.0f, kFadeInSeconds);
    }
}

void SimpleRewardedOfferView::Hide() {
    _closeDelay.Kill();
    _fade.Kill();
    node().SetActive(false);
}

void SimpleRewardedOfferView::HandleAcceptOfferTapped() {
    DetachButtons();
    // Taken out first and run last, so that the action may call Show again without its new state
    // being cleared here.
    std::function<void()> action = std::exchange(_onOfferTapped, nullptr);
    _onCloseTapped = nullptr;
    Hide();
    if (action) action();
}

void SimpleRewardedOfferView::HandleCloseTapped() {
    DetachButtons();
    std::function<void()> action = std::exchange(_onCloseTapped, nullptr);
    _onOfferTapped = nullptr;
    Hide();
    if (action) action();
}

void SimpleRewardedOfferView::DetachButtons() {
    if (AcceptOffer && _acceptToken) AcceptOffer->onClick.Unsubscribe(_acceptToken);
    if (Close && _closeToken) Close->onClick.Unsubscribe(_closeToken);
    _acceptToken = 0;
    _closeToken = 0;
}

}  // namespace Game::Scripts::UI
