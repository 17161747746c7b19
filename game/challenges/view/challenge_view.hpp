#pragma once
// One slot of the challenge list: shows the one state view that fits its challenge.
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "game/challenges/model/challenge_level_state.hpp"
#include "game/challenges/model/challenges_config.hpp"
#include "game/challenges/view/challenge_state_views.hpp"

namespace Game::Scripts::Challenges::View {

class ChallengeView final : public engine::Component {
public:
    engine::Ref<View::ChallengeNotReachedView> ChallengeNotReachedView;
    engine::Ref<View::ChallengeLockedView> ChallengeLockedView;
    engine::Ref<View::ChallengeUnlockedView> ChallengeUnlockedView;
    engine::Ref<View::ChallengeRepeatView> ChallengeRepeatView;
    engine::Ref<View::ChallengeRetryView> ChallengeRetryView;
    engine::Ref<View::ChallengeUnavailableView> ChallengeUnavailableView;

    // The slot's position within the tab shown.
    engine::Event<int> OnUnlockRequested;
    engine::Event<int> OnPlayRequested;

    // Shows the slot at `index` of the tab for its entry and stored state. A missing
    // entry or state, or a state value out of range, is logged as an error and leaves the
    // slot empty (false). An unavailable challenge shows as such whatever its state.
    bool Render(int index, const Model::ChallengeConfig* config, const Model::ChallengeLevelState* challengeLevelState,
                bool available = true);
    // Hides every state view; the slot itself stays.
    void Hide();
};

}  // namespace Game::Scripts::Challenges::View
