/*
 * Connects the challenge mediator to the level host, so that challenges are played as levels of
 * their own kind and end back in the ordinary level. Connect stores the three partners and
 * subscribes to their events. Ordinary level starts feed the mediator the current level, and a
 * requested challenge goes through Play, whose callbacks report moves, the win or the loss back to
 * the mediator.
 */
#include "game/challenges/controller/challenges_level_flow.hpp"

namespace Game::Scripts::Challenges::Controller {

using Gameplay::PlayedLevel;
using Gameplay::PlayedLevelKind;

// Call once, before the host starts its first level: each call adds its subscriptions again, and
// the first ordinary start seen is what initializes the mediator.
void ChallengesLevelFlow::Connect(ChallengesMediator& mediator, Gameplay::LevelHost& host,
                                  Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI& progression) {
    _mediator = &mediator;
    _host = &host;
    _progression = &progression;
    engine::Ref<ChallengesLevelFlow> self(this);
    mediator.IsChallengePlayable = [self](const Model::ChallengeConfig& challenge) {
        // When the flow or the host is gone, the challenge counts as not playable.
        return self && self->_host && self->_host->IsPlayable(challenge.LevelID);
    };
    mediator.OnPlayChallengeLevelRequested.Subscribe([self](int, const Model::ChallengeConfig& challenge) {
        if (self) self->Play(challenge);
    });
    mediator.OnStopPlayingTapped.Subscribe([self] {
        if (self && self->_host) self->_host->Abandon();
    });
    host.OnLevelStarted.Subscribe([self](const PlayedLevel& level) {
        if (self) self->HandleLevelStarted(level);
    });
    if (host.gameplayManager) {
        // Once the level is decided, there is nothing left to give up.
        const auto hideStop = [self] {
            // The host reports wins and losses of every kind of level, so the kind is tested
            // first.
            if (self && self->_mediator && self->_host && self->_host->Current().kind == PlayedLevelKind::Challenge)
                self->_mediator->SetStopPlayingButtonVisibility(false);
        };
        host.gameplayManager->OnLevelWon.Subscribe(hideStop);
        host.gameplayManager->OnLevelLost.Subscribe(hideStop);
    }
}

void ChallengesLevelFlow::HandleLevelStarted(const PlayedLevel& level) {
    if (!_mediator) return;
    const bool ordinary = level.kind == PlayedLevelKind::Progression;
    if (!ordinary) {
        // Of the levels that are not ordinary, a challenge changes nothing here; a boss, for one,
        // hides the button that opens the challenge popup. The next ordinary start shows it again.
        if (level.kind != PlayedLevelKind::Challenge) _mediator->SetOpenChallengePopupButtonVisibility(false);
        return;
    }
    const int currentLevel = _progression ? _progression->CurrentLevel() : 1;
    if (!_initialized) {
        // Set before the call, so an ordinary start raised during Initialize would be treated as a
        // later one.
        _initialized = true;
        _mediator->Initialize(currentLevel);
    } else {
        // Runs on each later ordinary start, including the return from a challenge, so the level
        // number may be the same as last time.
        _mediator->NotifyBaseLevelFinished(currentLevel);
    }
    _mediator->SetStopPlayingButtonVisibility(false);
    _mediator->SetOpenChallengePopupButtonVisibility(true);
}

void ChallengesLevelFlow::Play(const Model::ChallengeConfig& challenge) {
    if (!_host) return;
    engine::Ref<ChallengesLevelFlow> self(this);
    // Only the level file and the move limit come from the challenge; the clock field keeps its
    // default, unlike for a boss.
    PlayedLevel level;
    level.kind = PlayedLevelKind::Challenge;
    level.levelFile = challenge.LevelID;
    level.moveLimit = challenge.Moves;
    level.onMove = [self](int& movesLeft) {
        if (self && self->_mediator) self->_mediator->NotifyModeMade(movesLeft);
    };
    level.onWon = [self] {
        if (!self || !self->_mediator) return;
        // The mediator decides when the ordinary level returns, by calling this function once its
        // own win handling is done.
        self->_mediator->NotifyChallengeLevelFinished([self] {
            if (self && self->_host) self->_host->PlayProgressionLevel();
        });
    };
    level.onLost = [self](Gameplay::GameElements::LevelFailReason reason) {
        if (!self || !self->_mediator) return;
        // The first function continues the same attempt with the moves granted, the second gives
        // it up for the ordinary level. The mediator picks one of them and also gets the reason
        // for the loss.
        self->_mediator->NotifyChallengeLevelFailed(
            [self](int extraMoves) {
                if (self && self->_host) self->_host->Resume(extraMoves);
            },
            [self] {
                if (self && self->_host) self->_host->PlayProgressionLevel();
            },
            reason);
    };
    _host->Play(std::move(level));
}

}  // namespace Game::Scripts::Challenges::Controller
