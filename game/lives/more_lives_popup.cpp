/*
 * Sells or gives lives through LifeController::IncreaseHealth and sets its buttons from the
 * current count, the coins and rewardedTaken_. After the first frame it follows the lives and the
 * wallet, so a purchase or a refill updates the buttons by itself. A tap on the rewarded button
 * sets rewardedTaken_, and RenewRewardedOffer clears it when an attempt costs a life.
 */
#include "game/lives/more_lives_popup.hpp"

#include <string>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "library/services/currency_renderer.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"

namespace Game::Scripts::LifeSystem {
namespace {

using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::Wallet::IWalletAPI;
namespace Ads = Tallowin::Library::Ads;

}  // namespace

void MoreLivesPopup::Start() { scene().StartRoutine(node(), SubscribeAfterFirstFrame()); }

engine::Routine MoreLivesPopup::SubscribeAfterFirstFrame() {
    co_await engine::NextFrame{};
    const engine::Ref<MoreLivesPopup> self(this);
    livesToken_ = LifeController::OnLivesChanged.Subscribe([self](int) {
        if (self) self->RenderButtons();
    });
    // Kept so that OnDestroy unsubscribes from the same wallet that was subscribed to.
    wallet_ = Tallowin::Library::DI::ServiceRef<IWalletAPI>(ServiceLocator::Get<IWalletAPI>());
    walletToken_ = wallet_->OnWalletUpdated.Subscribe([self](float, const std::string&) {
        if (self) self->RenderButtons();
    });
    RenderButtons();
}

void MoreLivesPopup::OnDestroy() {
    if (livesToken_) LifeController::OnLivesChanged.Unsubscribe(*livesToken_);
    // The wallet may be gone first when the whole scene is torn down.
    if (walletToken_ && wallet_) wallet_->OnWalletUpdated.Unsubscribe(*walletToken_);
    livesToken_.reset();
    walletToken_.reset();
}

void MoreLivesPopup::Open() {
    if (popupPanel) popupPanel->SetActive(true);
    // Rendered again on opening, since nothing here listens for a changed remote price.
    RenderButtons();
}

void MoreLivesPopup::Close() {
    if (popupPanel) popupPanel->SetActive(false);
}

void MoreLivesPopup::RenderButtons() {
    const bool missing = LivesMissing();
    if (addMoreButton) {
        // At full lives the refill button is hidden, while the rewarded button below stays in
        // place and only stops being interactable.
        addMoreButton->node().SetActive(missing);
        addMoreButton->interactable = ServiceLocator::Get<IWalletAPI>().CanAfford(static_cast<float>(RefillPrice()));
    }
    if (addMorePriceText)
        addMorePriceText->SetText(Tallowin::Library::View::CurrencyRenderer::FormatWithDotSeperator(RefillPrice()) +
                                  " <sprite=0>");
    if (rewardedButton) rewardedButton->interactable = missing && !rewardedTaken_;
}

void MoreLivesPopup::HandleAddMoreTapped() {
    // Checked before spending, so a tap at full lives costs no coins.
    if (!lifeController || !LivesMissing()) return;
    if (!ServiceLocator::Get<IWalletAPI>().Spend(static_cast<float>(RefillPrice()), kRefillReason)) return;
    // The price does not depend on the number missing: at 2 of 5 lives it buys 3, at 4 of 5 it
    // buys 1.
    lifeController->IncreaseHealth(lifeController->MaxLives() - lifeController->Lives());
}

void MoreLivesPopup::HandleRewardedTapped() {
    if (rewardedTaken_ || !LivesMissing()) return;
    // Set before the request, so a second tap while the video is pending asks for nothing.
    rewardedTaken_ = true;
    RenderButtons();
    const engine::Ref<MoreLivesPopup> self(this);
    const auto onResult = [self](Ads::RewardedVideoRequestResult result) {
        if (self && result == Ads::RewardedVideoRequestResult::success) self->HandleRewardedComplete();
    };
    if (ads) ads->WatchRewardedAds(Ads::RewardedVideoSource::life_refill, onResult);
}

void MoreLivesPopup::HandleRewardedComplete() {
    // The count may have risen while the video ran; IncreaseHealth clamps, so the life cannot
    // exceed the maximum.
    if (lifeController) lifeController->IncreaseHealth(1);
}

void MoreLivesPopup::RenewRewardedOffer() {
    rewardedTaken_ = false;
    RenderButtons();
}

int MoreLivesPopup::RefillPrice() {
    const int price = Tallowin::Library::Config::RemoteConfigAPI::GetInt(kRefillPriceKey, kDefaultRefillPrice);
    // Zero is accepted as a price; only a negative value falls through to the default.
    if (price >= 0) return price;
    engine::Log::Error(
        fmt::format("Remote value \"{}\" is {}, below zero; using {}", kRefillPriceKey, price, kDefaultRefillPrice));
    return kDefaultRefillPrice;
}

bool MoreLivesPopup::LivesMissing() const { return lifeController && !lifeController->AtMaximumCapacity(); }

}  // namespace Game::Scripts::LifeSystem
