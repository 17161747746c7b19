#include "game/challenges/view/more_challenges_unlock_progress_view.hpp"

#include <string>

#include "engine/node.hpp"

namespace Game::Scripts::Challenges::View {

void MoreChallengesUnlockProgressView::Render(int current, int total) {
    // Shown here: a view hidden once would otherwise never come back.
    node().SetActive(true);
    if (ProgressBar) ProgressBar->Render(current, total);
    if (Label) Label->SetText(engine::LocalText{"challenges.hard_progress", {std::to_string(total - current)}});
}

void MoreChallengesUnlockProgressView::Hide() { node().SetActive(false); }

}  // namespace Game::Scripts::Challenges::View
