/*
 * Turns challenge changes, counted moves and popup visibility into report events. The constructor
 * subscribes to the host and the mediator, whose events are passed on as they come, while popups
 * are compared with their last known state on each Poll.
 */
#include "tools/sim/challenges_report.hpp"

#include <utility>

#include "game/challenges/controller/challenges_mediator.hpp"

namespace kerbside_sim {

namespace {

using Game::Scripts::Challenges::Controller::ChallengesMediator;
using Game::Scripts::Challenges::Model::ChallengeLevelState;
using Game::Scripts::Challenges::Model::ChallengeLevelStateEnum;

const char* StateName(ChallengeLevelStateEnum state) {
    switch (state) {
        case ChallengeLevelStateEnum::not_reached: return "not_reached";
        case ChallengeLevelStateEnum::locked: return "locked";
        case ChallengeLevelStateEnum::unlocked: return "unlocked";
        case ChallengeLevelStateEnum::repeat: return "repeat";
    }
    return "unknown";
}

}  // namespace

// The subscriptions capture this, so the object must stay alive at the same address for as long as
// they can fire. A null host only drops the "moves" events.
ChallengesReport::ChallengesReport(engine::Scene& scene, Game::Scripts::Gameplay::LevelHost* host, Report report)
    : report_(std::move(report)) {
    if (host) {
        host->OnMoveMade.Subscribe([this](const Game::Scripts::Gameplay::PlayedLevel& level, int movesLeft) {
            report_("moves", {{"kind", Game::Scripts::Gameplay::PlayedLevelKindName(level.kind)}, {"left", movesLeft}});
        });
    }
    ChallengesMediator* mediator = scene.FindObjectOfType<ChallengesMediator>(true);
    // Without a mediator the popup list stays empty and Poll has nothing to do.
    if (!mediator) return;
    mediator->OnChallengeStateChanged.Subscribe([this](int position, const ChallengeLevelState& state) {
        report_("challenge", {{"position", position},
                              {"level_id", state.LevelID},
                              {"state", StateName(state.StateEnum)},
                              {"best", state.Best}});
    });
    for (engine::Node* popup : {mediator->View ? mediator->View->Tab.Get() : nullptr,
                                mediator->CompletedView ? &mediator->CompletedView->node() : nullptr,
                                mediator->FailedView ? &mediator->FailedView->node() : nullptr}) {
        if (!popup) continue;
        popups_.emplace_back(popup);
        // The state at the start is recorded without an event, so a popup already open is reported
        // only once it hides.
        shown_[popup->name()] = popup->activeInHierarchy();
    }
}

void ChallengesReport::Poll() {
    for (const engine::Ref<engine::Node>& popup : popups_) {
        if (!popup) continue;
        const bool shown = popup->activeInHierarchy();
        // States are kept by node name, so two popups of the same name would share one entry. The
        // reference lets the new state be stored in place.
        bool& known = shown_[popup->name()];
        if (shown == known) continue;
        known = shown;
        report_("popup", {{"name", popup->name()}, {"state", shown ? "shown" : "hidden"}});
    }
}

// Answers from the states last recorded, so a popup that opened since the last Poll does not count
// yet.
bool ChallengesReport::AnyPopupShown() const {
    for (const auto& [name, shown] : shown_)
        if (shown) return true;
    return false;
}

}  // namespace kerbside_sim
