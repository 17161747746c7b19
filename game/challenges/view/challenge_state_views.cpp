/*
 * Fills and shows the views a challenge slot can switch between. Every Render goes through
 * Present, which stores the tap action, activates the node and writes the slot number, and then
 * sets the labels of its own view. A tap later reaches RunAction, which calls whatever the latest
 * Present stored.
 */
#include "game/challenges/view/challenge_state_views.hpp"

#include <string>
#include <utility>

#include "engine/node.hpp"

namespace Game::Scripts::Challenges::View {

void ChallengeStateView::Hide() { node().SetActive(false); }

void ChallengeStateView::Present(int challengeIndex, std::function<void()> action) {
    // Replaces the action of the previous Render, so a tap acts for the challenge shown now. A
    // null action leaves RunAction with nothing to call.
    _action = std::move(action);
    node().SetActive(true);
    if (ChallengeIndex) ChallengeIndex->SetText(std::to_string(challengeIndex));
}

void ChallengeStateView::RunAction() const {
    if (_action) _action();
}

void ChallengeNotReachedView::Render(int level) {
    // The 0 is never seen, because this view has no number label for Present to write to.
    Present(0, nullptr);
    if (ReachLevelXLabel) ReachLevelXLabel->SetText(engine::LocalText{"challenges.reach_level", {std::to_string(level)}});
}

void ChallengeLockedView::Render(int challengeIndex, const Model::CostConfig& cost,
                                 std::function<void()> onUnlockTapped) {
    Present(challengeIndex, std::move(onUnlockTapped));
    if (CostLabel) CostLabel->SetText(std::to_string(cost.Coins));
}

void ChallengeUnlockedView::Render(int challengeIndex, const Model::RewardConfig& reward,
                                   std::function<void()> onPlayRequested) {
    Present(challengeIndex, std::move(onPlayRequested));
    if (RewardLabel) RewardLabel->SetText(std::to_string(reward.Coins));
}

void ChallengeRepeatView::Render(int challengeIndex, int movesLeft, std::function<void()> onReplayTapped) {
    Present(challengeIndex, std::move(onReplayTapped));
    if (!MovesLeftLabel) return;
    // Exactly 0 has a text of its own without an argument; 3 gives "challenges.moves_left" with
    // "3".
    MovesLeftLabel->SetText(movesLeft == 0 ? engine::LocalText{"challenges.no_moves_left", {}}
                                           : engine::LocalText{"challenges.moves_left", {std::to_string(movesLeft)}});
}

void ChallengeRetryView::Render(int challengeIndex, const Model::RewardConfig& reward,
                                std::function<void()> onPlayRequested) {
    Present(challengeIndex, std::move(onPlayRequested));
    if (RewardLabel) RewardLabel->SetText(engine::LocalText{"challenges.reward", {std::to_string(reward.Coins)}});
}

void ChallengeUnavailableView::Render(int challengeIndex) {
    Present(challengeIndex, nullptr);
    if (Label) Label->SetText(engine::LocalText{"challenges.unavailable", {}});
}

}  // namespace Game::Scripts::Challenges::View
