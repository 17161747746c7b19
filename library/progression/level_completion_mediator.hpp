#pragma once
// The flow from a won level to the moment the next one may start: the completion sound,
// the level number's advance (at once, before the popup shows), the popup with its
// reward, the coin flight, the payment, the completion event, and the popup's close
// together with the owner's callback.
//
// Plain path, from the tap on the reward button: the coins fly; 1.1 s later the wallet is
// paid and the completion is reported; 0.25 s after that the popup starts its 0.4 s fade
// and the owner's callback runs.
#include <functional>
#include <memory>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "library/progression/base_level_reward_calculator.hpp"
#include "library/progression/level_completed_popup_config.hpp"
#include "library/progression/level_completed_popup_view.hpp"
#include "library/services/ads_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

class LevelCompletionMediator final : public engine::Component {
public:
    static constexpr float kCloseDelaySeconds = 0.25f;

    // The popup settings, read afresh from "LEVEL_COMPLETED_POPUP" (default 15 and 2).
    static std::shared_ptr<Config::LevelCompletedPopupConfig> LevelCompletedPopupConfig();
    // What the popup shows for a win of `wonLevel`: the multiplier offer is on from the
    // configured level on.
    static LevelBasedGameplay::View::LevelCompletedPopupViewModel ViewModelFor(int baseReward, int wonLevel);

    // Runs one flow; `onCompleted` runs once, as the popup starts to close.
    void StartLevelCompletionFlow(std::function<void()> onCompleted);
    // The player takes the plain reward: 5 coins fly, then the base reward is paid.
    void RequestBaseReward();
    // The player asks for `multiplier` times the reward behind a rewarded video: on
    // success 8 coins fly and the product is paid; otherwise the base reward is paid
    // at once.
    void RequestMultiplierReward(int multiplier);
    // After 0.25 s of real time starts hiding the popup and runs `onCompleted`.
    void CloseAfterDelay(std::function<void()> onCompleted);

    engine::Ref<LevelBasedGameplay::View::LevelCompletedPopupView> View;
    engine::Ref<Ads::AdsAPI> AdsAPI;
    engine::Ref<BaseLevelRewardCalculator> RewardCalculator;

private:
    // Pays `coins`, reports the completion with the (already advanced) level and closes.
    void PayAndClose(float coins);

    int _baseReward = 0;
    std::function<void()> _onCompleted;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
