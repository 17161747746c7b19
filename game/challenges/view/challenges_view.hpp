#pragma once
// The challenge list popup with its normal and hard tabs. It renders what it is given and
// reports taps; the challenges mediator decides.
#include <set>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/challenges/model/challenge_level_state.hpp"
#include "game/challenges/model/challenges_config.hpp"
#include "game/challenges/view/challenge_view.hpp"
#include "game/challenges/view/more_challenges_unlock_progress_view.hpp"

namespace Game::Scripts::Challenges::View {

class ChallengesView final : public engine::Component {
public:
    engine::Ref<engine::Node> Tab;  // the popup's root
    std::vector<engine::Ref<ChallengeView>> ChallengeViews;  // the slots, in display order
    engine::Ref<View::MoreChallengesUnlockProgressView> MoreChallengesUnlockProgressView;
    std::vector<engine::Ref<engine::Image>> ActiveForNormal;  // enabled on the normal tab
    std::vector<engine::Ref<engine::Image>> ActiveForHard;    // enabled on the hard tab
    engine::Ref<engine::Node> HardTabButton;  // hidden while no challenge is on the hard tab

    // The position within the tab shown.
    engine::Event<int> OnUnlockRequested;
    engine::Event<int> OnPlayRequested;
    engine::Event<> OnHid;
    engine::Event<> OnNormalTabTapped;
    engine::Event<> OnHardTabTapped;

    void Start() override;
    void OnDestroy() override;

    // Shows the entries of `configs` on `tab`, in order, each with the first state of its
    // LevelID; a challenge whose LevelID is in `unavailable` shows as unavailable. The
    // progress towards the hard tab shows while `finishedNormalLevels` is below
    // `unlockHardChallengesAfter` and some challenge is on the hard tab. A slot that
    // cannot render is logged and left empty; the others still render.
    void Render(const std::vector<Model::ChallengeConfig>& configs, const std::vector<Model::ChallengeLevelState>& states,
                int tab, int finishedNormalLevels, int unlockHardChallengesAfter,
                const std::set<int>& unavailable = {});
    // Raises OnHid, then hides the popup.
    void Hide();
    bool IsShown() const;

    void HandleCloseTapped() { Hide(); }
    void HandleNormalTapped() { OnNormalTabTapped(); }
    void HandleHardTapped() { OnHardTabTapped(); }

private:
    // Subscribes to every slot's requests once: when the scene starts, or at the first
    // Render, since a list hidden when the scene starts starts only once shown.
    void ForwardSlotEvents();

    // Each slot's subscriptions: (unlock, play).
    std::vector<std::pair<engine::EventToken, engine::EventToken>> _slotTokens;
};

}  // namespace Game::Scripts::Challenges::View
