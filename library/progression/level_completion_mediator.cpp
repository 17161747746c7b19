/*
 * Carries a won level from the completion sound to the owner's callback, paying once on the way.
 * StartLevelCompletionFlow records the base reward, the won level and the callback, then hands two
 * request actions to the popup. Either request ends in TakeReward, which stores the result, and
 * then in ShowPaymentAndClose, which runs after the coins or directly when there is no flight. The
 * members describe one flow at a time, and starting another overwrites them.
 */
#include "library/progression/level_completion_mediator.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "board/level_based_gameplay_config.hpp"
#include "engine/scene.hpp"
#include "engine/tween.hpp"
#include "library/progression/level_based_gameplay_storage_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/tracking_api.hpp"
#include "library/services/wallet_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay {
namespace {

using Library::DI::ServiceLocator;

ILevelBasedGameplayStorageAPI& ProgressionStorage() { return ServiceLocator::Get<ILevelBasedGameplayStorageAPI>(); }

// The whole coins of a remote reward, the fraction dropped. A value beyond the int range
// stays at its end, and one that is not a number pays nothing.
int WholeCoins(float reward) {
    // NaN fails both range comparisons below and would reach the cast, whose result is then
    // undefined.
    if (std::isnan(reward)) return 0;
    const double whole = std::trunc(static_cast<double>(reward));
    // The limits are compared as double, which holds them exactly; as float the upper one would
    // round up to 2147483648. So 49.9 gives 49, and 1e10 gives the int maximum.
    if (whole >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (whole <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(whole);
}

int BaseReward() {
    const auto progression = Library::Config::RemoteConfigAPI::Get(
        "PROGRESSION_v1.0",
        std::make_shared<Config::LevelBasedGameplayConfig>(Config::DefaultLevelBasedGameplayConfig::DefaultConfig()));
    return WholeCoins(progression->BaseProgressionConfig.RewardBase);
}

}  // namespace

std::shared_ptr<Config::LevelCompletedPopupConfig> LevelCompletionMediator::LevelCompletedPopupConfig() {
    return Library::Config::RemoteConfigAPI::Get(
        "LEVEL_COMPLETED_POPUP",
        std::make_shared<Config::LevelCompletedPopupConfig>(
            Config::LevelCompletedPopupConfig{.ShowSpinnerAfterLevel = 15, .DelayDecline = 2}));
}

// The comparison includes the configured level: with 15, a win of level 14 has no offer and a win
// of level 15 has it.
View::LevelCompletedPopupViewModel LevelCompletionMediator::ViewModelFor(int baseReward, int wonLevel) {
    return {
        .BaseReward = baseReward,
        .IsSpinningRewardMultiplierEnabled = wonLevel >= LevelCompletedPopupConfig()->ShowSpinnerAfterLevel,
        .DelayDecline = LevelCompletedPopupConfig()->DelayDecline,
    };
}

void LevelCompletionMediator::StartLevelCompletionFlow(std::function<void()> onCompleted) {
    ServiceLocator::Get<Sound::ISoundAPI>().PlaySFX(Sound::SoundType::LevelComplete, 1.0f);
    _baseReward = BaseReward();
    _onCompleted = std::move(onCompleted);

    // The won level is fixed here, so the later advance counts from this win and not from whatever
    // is stored when the reward is taken.
    _wonLevel = ProgressionStorage().Level();
    // Reopens payment for the new flow and must come before the popup can send a request.
    _rewardTaken = false;
    const View::LevelCompletedPopupViewModel viewModel = ViewModelFor(_baseReward, _wonLevel);

    if (!View) {
        TakeReward(static_cast<float>(_baseReward));
        ShowPaymentAndClose();
        return;
    }
    // The popup's actions and later callbacks may run after this component is gone, so they hold a
    // reference and test it first.
    const engine::Ref<LevelCompletionMediator> self(this);
    View->Render(
        viewModel, [self] { if (self) self->RequestBaseReward(); },
        [self](int multiplier) { if (self) self->RequestMultiplierReward(multiplier); });
}

void LevelCompletionMediator::RequestBaseReward() {
    if (!View || !TakeReward(static_cast<float>(_baseReward))) return;
    const engine::Ref<LevelCompletionMediator> self(this);
    View->CollectRegularCoins([self] { if (self) self->ShowPaymentAndClose(); });
}

void LevelCompletionMediator::RequestMultiplierReward(int multiplier) {
    const engine::Ref<LevelCompletionMediator> self(this);
    // One handler serves both the video's outcome and the case without an ads service, so the two
    // share the same fallback.
    const auto onResult = [self, multiplier](Ads::RewardedVideoRequestResult result) {
        if (!self) return;
        if (result != Ads::RewardedVideoRequestResult::success || !self->View) {
            // No video reward or no popup left to fly coins from: the base reward is paid without
            // a flight. If the reward was already taken, nothing more happens.
            if (self->TakeReward(static_cast<float>(self->_baseReward))) self->ShowPaymentAndClose();
            return;
        }
        // The product is formed in 64 bits because it can pass the int range: 5 times 1000000000
        // is 5000000000.
        if (!self->TakeReward(static_cast<float>(static_cast<std::int64_t>(multiplier) * self->_baseReward))) return;
        self->View->CollectExtraCoins([self] { if (self) self->ShowPaymentAndClose(); });
    };
    if (AdsAPI) {
        AdsAPI->WatchRewardedAds(Ads::RewardedVideoSource::circular_bonus_win, onResult);
    } else {
        // Without an ads service the request counts as unavailable, so the player still gets the
        // base reward.
        onResult(Ads::RewardedVideoRequestResult::unavailable);
    }
}

void LevelCompletionMediator::CloseAfterDelay(std::function<void()> onCompleted) {
    const engine::Ref<LevelCompletionMediator> self(this);
    scene().tweens().DelayedCall(
        kCloseDelaySeconds,
        [self, callback = std::move(onCompleted)] {
            // Hiding comes first, so the fade has begun when the callback runs; the callback runs
            // even if the popup is gone.
            if (self && self->View) self->View->Hide();
            if (callback) callback();
        },
        &node());
}

bool LevelCompletionMediator::TakeReward(float coins) {
    // The flag is set before anything is stored, so a second request during the payment is already
    // refused.
    if (std::exchange(_rewardTaken, true)) return false;
    ServiceLocator::Get<Storage::IStorageAPI>().WriteTogether([this, coins] {
        // At the int maximum the level stays put, since adding 1 would overflow; the coins are
        // still paid.
        if (_wonLevel < std::numeric_limits<int>::max()) ProgressionStorage().SetLevel(_wonLevel + 1);
        ServiceLocator::Get<Wallet::IWalletAPI>().Deposit(coins);
    });
    return true;
}

void LevelCompletionMediator::ShowPaymentAndClose() {
    ServiceLocator::Get<Wallet::IWalletAPI>().AnnounceBalance();
    // Read after the advance: winning level 7 reports 8.
    ServiceLocator::Get<Tracking::ITrackingAPI>().TrackLevelCompleted(ProgressionStorage().Level());
    // The owner's callback is handed on once: a second payment cannot run it again.
    CloseAfterDelay(std::exchange(_onCompleted, {}));
}

}  // namespace Tallowin::Library::LevelBasedGameplay
