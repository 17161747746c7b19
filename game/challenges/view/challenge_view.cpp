/*
 * Picks the one state view that fits a challenge and turns taps on it into this slot's events.
 * Render first hides all the views, then checks its input, and only then shows a view, so a failed
 * call leaves the slot empty. The actions it hands to the views raise OnUnlockRequested or
 * OnPlayRequested with the slot's zero-based index.
 */
#include "game/challenges/view/challenge_view.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"

namespace Game::Scripts::Challenges::View {

namespace {
using State = Model::ChallengeLevelStateEnum;
}

bool ChallengeView::Render(int index, const Model::ChallengeConfig* config,
                           const Model::ChallengeLevelState* challengeLevelState, bool available) {
    Hide();
    // The state is checked before the configuration because the error for a missing configuration
    // reads the LevelID from the state.
    if (!challengeLevelState) {
        const std::string levelID = config ? std::to_string(config->LevelID) : std::string(" undefined");
        engine::Log::Error(fmt::format("ChallengeLevelState is null for index ({}), LevelID ({})", index, levelID));
        return false;
    }
    if (!config) {
        engine::Log::Error(fmt::format("ChallengeConfig is null for index {} and LevelID {}", index,
                                       challengeLevelState->LevelID));
        return false;
    }
    // Decided before the state is looked at, so even an unlocked challenge offers no button action
    // here. The views show index + 1: the slot at index 0 is number 1.
    if (!available) {
        if (ChallengeUnavailableView) ChallengeUnavailableView->Render(index + 1);
        return true;
    }

    // The actions are stored in the views and run long after Render returns, so they hold a Ref
    // and test it before raising the event.
    engine::Ref<ChallengeView> self(this);
    switch (challengeLevelState->StateEnum) {
        case State::not_reached:
            if (ChallengeNotReachedView) ChallengeNotReachedView->Render(config->MinLevel);
            return true;
        case State::locked:
            if (ChallengeLockedView) {
                ChallengeLockedView->Render(index + 1, config->Cost, [self, index] {
                    engine::Log::Info("UNLOCK REQUESTED");
                    if (self) self->OnUnlockRequested(index);
                });
            }
            return true;
        case State::unlocked:
            if (ChallengeUnlockedView) {
                ChallengeUnlockedView->Render(index + 1, config->Reward, [self, index] {
                    engine::Log::Info("PLAY REQUESTED");
                    if (self) self->OnPlayRequested(index);
                });
            }
            return true;
        case State::repeat:
            // A repeat state covers two cases. Best -1 means started but never finished and shows
            // the retry view with the reward; Best 0 is a finish with no moves left and goes to
            // the repeat view.
            if (challengeLevelState->Best < 0) {
                if (ChallengeRetryView) {
                    ChallengeRetryView->Render(index + 1, config->Reward, [self, index] {
                        engine::Log::Info("PLAY REQUESTED");
                        if (self) self->OnPlayRequested(index);
                    });
                }
            } else if (ChallengeRepeatView) {
                ChallengeRepeatView->Render(index + 1, challengeLevelState->Best, [self, index] {
                    engine::Log::Info("REPLAY REQUESTED");
                    if (self) self->OnPlayRequested(index);
                });
            }
            return true;
    }
    // Reached only by a value outside the four cases, since each of them returns.
    engine::Log::Error(fmt::format("ChallengeLevelStateEnum {} is out of range for index {}",
                                   static_cast<int>(challengeLevelState->StateEnum), index));
    return false;
}

void ChallengeView::Hide() {
    // The casts give the six view types one common pointer type, so a single loop can hide them;
    // views that are not set are null and skipped.
    for (ChallengeStateView* view :
         {static_cast<ChallengeStateView*>(ChallengeNotReachedView.Get()),
          static_cast<ChallengeStateView*>(ChallengeLockedView.Get()),
          static_cast<ChallengeStateView*>(ChallengeUnlockedView.Get()),
          static_cast<ChallengeStateView*>(ChallengeRepeatView.Get()),
          static_cast<ChallengeStateView*>(ChallengeRetryView.Get()),
          static_cast<ChallengeStateView*>(ChallengeUnavailableView.Get())}) {
        if (view) view->Hide();
    }
}

}  // namespace Game::Scripts::Challenges::View
