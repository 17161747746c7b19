#pragma once
// The popup shown when a level is won: a button that collects the base reward and, from
// the level the popup settings name, the multiplier offer: the wheel's arrow swings over
// its slots, and the multiplier button, labelled with the reward times the slot under the
// arrow, stops it there and asks for that multiple. Either button closes both, so one
// reward is taken per popup; the base-reward button declines the offer at any time (the
// view model's DelayDecline is not used). Collecting flies coins from the button that was
// tapped.
#include <functional>

#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "library/progression/circular_bonus_manager.hpp"
#include "library/progression/coin_collect_ui.hpp"
#include "library/progression/level_completed_popup_view_model.hpp"
#include "library/progression/simple_button_view.hpp"
#include "library/progression/simple_popup_view.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

class LevelCompletedPopupView final : public SimplePopupView {
public:
    static constexpr int kRegularCoins = 5;
    static constexpr int kExtraCoins = 8;

    // Shows the base reward ("100 <sprite=0>") on the base-reward button, whose one tap
    // stops the wheel if it swings and requests the base reward; with the offer enabled,
    // shows the wheel swinging and the multiplier button, whose tap requests the active
    // slot's multiple. Then shows the popup without a continue action.
    void Render(const LevelCompletedPopupViewModel& viewModel, std::function<void()> onBaseRewardRequested,
                const std::function<void(int)>& onMultiplierRewardRequested);
    // Flies 5 coins from the base-reward button.
    void CollectRegularCoins(std::function<void()> onComplete);
    // Flies 8 coins from the multiplier button.
    void CollectExtraCoins(std::function<void()> onComplete);

    engine::Ref<SimpleButtonView> BaseRewardButton;
    engine::Ref<SimpleButtonView> SpinningRewardMultiplierButton;
    engine::Ref<Game::Scripts::UI::Win::CircularBonusManager> circularBonusManager;
    engine::Ref<LevelBasedGameplay::View::CoinCollectUI> CoinCollectUI;
    engine::Ref<engine::Label> txtPriceMultiplier;  // the multiplied reward, on the multiplier button
    engine::Ref<engine::Label> txtValueMultiplier;  // "X3", on the wheel

private:
    void ShowOffer(const LevelCompletedPopupViewModel& viewModel, std::function<void(int)> onMultiplierRewardRequested);
    void HideOffer();
    // Both buttons stop taking taps: one reward per popup.
    void CloseButtons();
    void Collect(int numberOfCoins, const engine::Ref<SimpleButtonView>& start, std::function<void()> onComplete);
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
