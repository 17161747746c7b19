#pragma once
// The popup that offers more lives, opened from the lives counter and whenever a level
// cannot start for want of a life. Its refill button, shown only while lives are missing,
// buys every missing life for "LIVES_REFILL_PRICE" coins (default 300) and can be pressed
// only with the coins; its rewarded button gives one life, once until the offer is
// renewed (the next lost attempt), and only while lives are missing.
#include <optional>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui.hpp"
#include "game/lives/life_controller.hpp"
#include "library/services/ads_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"

namespace Game::Scripts::LifeSystem {

class MoreLivesPopup final : public engine::Component {
public:
    static constexpr const char* kRefillPriceKey = "LIVES_REFILL_PRICE";
    static constexpr int kDefaultRefillPrice = 300;
    static constexpr const char* kRefillReason = "life_refill";

    // At the end of the first frame: follows the lives and the wallet and renders.
    void Start() override;
    void OnDestroy() override;

    void Open();
    void Close();
    bool IsOpen() const { return popupPanel && popupPanel->activeSelf(); }

    void RenderButtons();
    // Spends the price and fills every missing life; nothing without the coins.
    void HandleAddMoreTapped();
    // Asks for a rewarded video; once it is watched, one life.
    void HandleRewardedTapped();
    void HandleRewardedComplete();
    // A new attempt may take the rewarded life again.
    void RenewRewardedOffer();
    bool RewardedOfferTaken() const { return rewardedTaken_; }
    // The remote price; a negative one is logged and replaced by the default.
    static int RefillPrice();

    engine::Ref<engine::Button> addMoreButton;
    engine::Ref<engine::Button> rewardedButton;
    engine::Ref<engine::Node> popupPanel;
    engine::Ref<LifeController> lifeController;
    engine::Ref<engine::Label> addMorePriceText;  // the price and the coin icon
    engine::Ref<Tallowin::Library::Ads::AdsAPI> ads;

private:
    engine::Routine SubscribeAfterFirstFrame();
    bool LivesMissing() const;

    bool rewardedTaken_ = false;
    std::optional<engine::EventToken> livesToken_;
    std::optional<engine::EventToken> walletToken_;
    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Wallet::IWalletAPI> wallet_;
};

}  // namespace Game::Scripts::LifeSystem
