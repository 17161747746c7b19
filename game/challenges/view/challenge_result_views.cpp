/*
 * Puts the reward or offer texts into the labels of the two result popups, then leaves showing
 * them and running the tap callbacks to their base views. A label that is not set is skipped and
 * the popup still shows.
 */
#include "game/challenges/view/challenge_result_views.hpp"

#include <utility>

namespace Game::Scripts::Challenges::View {

void ChallengeCompletedView::Render(const Model::RewardConfig& rewardConfig, std::function<void()> onClosed) {
    if (RewardLabel) RewardLabel->SetText(std::to_string(rewardConfig.Coins));
    SimpleView::Show(std::move(onClosed), false);
}

void ChallengeFailedView::Show(const engine::LocalText& title, const engine::LocalText& rewardedText, float delay,
                               std::function<void()> onOfferTapped, std::function<void()> onCloseTapped) {
    if (Title) Title->SetText(title);
    if (RewardedButtonLabel) RewardedButtonLabel->SetText(rewardedText);
    SimpleRewardedOfferView::Show(delay, std::move(onOfferTapped), std::move(onCloseTapped));
}

}  // namespace Game::Scripts::Challenges::View
