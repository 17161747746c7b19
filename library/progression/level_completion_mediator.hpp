#pragma once
// The flow from a won level to the moment the next one may start: the completion sound,
// the popup with its reward, the level number's advance together with the payment, the
// coin flight, the completion event, and the popup's close together with the owner's
// callback.
//
// The next level and its coins are stored in one unit the moment the player takes the
// reward, so no quit or crash can keep one without the other; the coin flight and the
// coin counter only show what is stored. Plain path, from the tap on the reward button:
// the next level and the coins are stored and the coins fly; 1.1 s later the counter
// shows them and the completion is reported; 0.25 s after that the popup starts its
// 0.4 s fade and the owner's callback runs.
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

    // Runs one flow; `onCompleted` runs once, as the popup starts to close. Without a
    // popup the base reward is taken at once.
    void StartLevelCompletionFlow(std::function<void()> onCompleted);
    // The player takes the plain reward: it is stored, then 5 coins fly. A flow's reward is
    // taken once; later requests are ignored.
    void RequestBaseReward();
    // The player asks for `multiplier` times the reward behind a rewarded video: on
    // success the product is stored and 8 coins fly; otherwise the base reward is stored
    // and shown at once.
    void RequestMultiplierReward(int multiplier);
    // After 0.25 s of real time starts hiding the popup and runs `onCompleted`.
    void CloseAfterDelay(std::function<void()> onCompleted);

    engine::Ref<LevelBasedGameplay::View::LevelCompletedPopupView> View;
    engine::Ref<Ads::AdsAPI> AdsAPI;
    engine::Ref<BaseLevelRewardCalculator> RewardCalculator;

private:
    // Stores the next level and `coins` together; false when this flow's reward was taken.
    bool TakeReward(float coins);
    // The coins have landed: shows the balance, reports the completion with the (already
    // advanced) level and closes.
    void ShowPaymentAndClose();

    int _baseReward = 0;
    int _wonLevel = 0;
    bool _rewardTaken = false;
    std::function<void()> _onCompleted;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
