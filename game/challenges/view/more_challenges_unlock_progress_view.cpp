#include "game/challenges/view/more_challenges_unlock_progress_view.hpp"

#include <fmt/format.h>

#include "engine/node.hpp"

namespace Game::Scripts::Challenges::View {

void MoreChallengesUnlockProgressView::Render(int current, int total) {
    // Shown here: a view hidden once would otherwise never come back.
    node().SetActive(true);
    if (ProgressBar) ProgressBar->Render(current, total);
    if (Label) Label->SetText(fmt::format("Complete {} more to unlock hard levels", total - current));
}

void MoreChallengesUnlockProgressView::Hide() { node().SetActive(false); }

}  // namespace Game::Scripts::Challenges::View
