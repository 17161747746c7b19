#pragma once
// The popup shown when a level is won: a button that collects the base reward, and the
// pieces of the multiplier offer (a second button and the wheel), which the popup does
// not offer yet. Collecting flies coins from the button that was tapped.
#include <functional>

#include "engine/object.hpp"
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
    // stops the wheel if it swings and requests the base reward, then shows the popup
    // without a continue action. The offer's fields and request are not used yet.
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

private:
    void Collect(int numberOfCoins, const engine::Ref<SimpleButtonView>& start, std::function<void()> onComplete);
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
