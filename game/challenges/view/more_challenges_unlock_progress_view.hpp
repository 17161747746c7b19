#pragma once
// How far the player is from opening the hard tab.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/ui/simple_progress_bar.hpp"

namespace Game::Scripts::Challenges::View {

class MoreChallengesUnlockProgressView final : public engine::Component {
public:
    engine::Ref<Game::Scripts::View::SimpleProgressBar> ProgressBar;
    engine::Ref<engine::Label> Label;  // "Complete {0} more to unlock hard levels"

    // Shows the view with the bar at current / total and how many are missing.
    void Render(int current, int total);
    void Hide();
};

}  // namespace Game::Scripts::Challenges::View
