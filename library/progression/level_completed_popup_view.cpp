/*
 * Wires the win popup's two reward buttons and the bonus wheel to the callbacks its owner passes
 * in. Render sets up the buttons first and shows the popup last; a tap then stops the wheel,
 * closes both buttons and hands the choice to the owner. The owner decides what is paid and calls
 * back for the coin flight, which starts at the button belonging to that choice.
 */
#include "library/progression/level_completed_popup_view.hpp"

#include <utility>

#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "library/services/currency_renderer.hpp"

namespace Tallowin::Library::LevelBasedGameplay::View {

void LevelCompletedPopupView::Render(const LevelCompletedPopupViewModel& viewModel,
                                     std::function<void()> onBaseRewardRequested,
                                     const std::function<void(int)>& onMultiplierRewardRequested) {
    if (BaseRewardButton) {
        BaseRewardButton->Render(
            Library::View::CurrencyRenderer::FormatWithDotSeperator(viewModel.BaseReward) + " <sprite=0>",
            [self = engine::Ref<LevelCompletedPopupView>(this), request = std::move(onBaseRewardRequested)] {
                // The reference is tested because the tap action can outlive the view; the request
                // itself does not need the view and runs either way.
                if (self) {
                    if (self->circularBonusManager) self->circularBonusManager->StopBonusMovement();
                    self->CloseButtons();
                }
                if (request) request();
            });
    }
    // The offer needs both its button and the wheel; if one is absent it stays hidden even when
    // the view model enables it.
    if (viewModel.IsSpinningRewardMultiplierEnabled && SpinningRewardMultiplierButton && circularBonusManager) {
        ShowOffer(viewModel, onMultiplierRewardRequested);
    } else {
        HideOffer();
    }
    Show();
}

void LevelCompletedPopupView::ShowOffer(const LevelCompletedPopupViewModel& viewModel,
                                        std::function<void(int)> onMultiplierRewardRequested) {
    circularBonusManager->node().SetActive(true);
    SpinningRewardMultiplierButton->node().SetActive(true);
    // The text is empty because the wheel writes the multiplied price into its own label.
    SpinningRewardMultiplierButton->Render(
        "", [self = engine::Ref<LevelCompletedPopupView>(this), request = std::move(onMultiplierRewardRequested)] {
            if (!self) return;
            // The wheel stops before the multiplier is read, so the slot requested is the one the
            // arrow rests on. With the arrow on a slot of 3, the owner receives 3, not the
            // multiplied coins.
            self->circularBonusManager->StopBonusMovement();
            self->CloseButtons();
            if (request) request(self->circularBonusManager->CurrentMultiplier());
        });
    // The wheel's first slot fills the button's label as soon as the arrow touches it.
    circularBonusManager->StartBonusMovement(viewModel.BaseReward, txtPriceMultiplier.Get(), txtValueMultiplier.Get());
}

// Also clears what an earlier Render left on: the wheel may still be swinging from a level that
// had the offer.
void LevelCompletedPopupView::HideOffer() {
    if (SpinningRewardMultiplierButton) SpinningRewardMultiplierButton->node().SetActive(false);
    if (circularBonusManager) {
        circularBonusManager->StopBonusMovement();
        circularBonusManager->node().SetActive(false);
    }
}

void LevelCompletedPopupView::CloseButtons() {
    // The tapped button has already closed itself; this closes the other one as well. The next
    // Render opens them again.
    for (const auto& button : {BaseRewardButton, SpinningRewardMultiplierButton})
        if (button && button->Button) button->Button->interactable = false;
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
    // Without a start button the coins fly from the popup's own node.
    const engine::Node& origin = start ? start->node() : node();
    CoinCollectUI->ShowCoins(numberOfCoins, origin, std::move(onComplete));
}

}  // namespace Tallowin::Library::LevelBasedGameplay::View
