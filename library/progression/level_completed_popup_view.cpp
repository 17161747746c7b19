#include "library/progression/level_completed_popup_view.hpp"

#include <utility>

#include "library/services/currency_renderer.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

void LevelCompletedPopupView::Render(const LevelCompletedPopupViewModel& viewModel,
                                     std::function<void()> onBaseRewardRequested,
                                     const std::function<void(int)>& /*onMultiplierRewardRequested*/) {
    if (BaseRewardButton) {
        BaseRewardButton->Render(
            Library::View::CurrencyRenderer::FormatWithDotSeperator(viewModel.BaseReward) + " <sprite=0>",
            [wheel = circularBonusManager, request = std::move(onBaseRewardRequested)] {
                if (wheel) wheel->StopBonusMovement();
                if (request) request();
            });
    }
    Show();
}

void LevelCompletedPopupView::CollectRegularCoins(std::function<void()> onComplete) {
    Collect(kRegularCoins, BaseRewardButton, std::move(onComplete));
}

void LevelCompletedPopupView::CollectExtraCoins(std::function<void()> onComplete) {
    Collect(kExtraCoins, SpinningRewardMultiplierButton, std::move(onComplete));
}

void LevelCompletedPopupView::Collect(int numberOfCoins, const engine::Ref<SimpleButtonView>& start,
                                      std::function<void()> onComplete) {
    if (!CoinCollectUI) return;
    const engine::Node& origin = start ? start->node() : node();
    CoinCollectUI->ShowCoins(numberOfCoins, origin, std::move(onComplete));
}

}  // namespace Tallowin::Library::LevelBasedGameplay::View
