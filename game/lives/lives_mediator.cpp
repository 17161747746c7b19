/*
 * Ties the level flow to the lives through callbacks: ConnectTo installs the gate for the
 * coordinator's level starts and listens to moves, level starts and losses. passengerMoved_ and
 * lifeTaken_ describe the current attempt and are cleared when a level starts. pendingStart_ holds
 * a start that waits for a life, and the change event of LifeController, heard from Start on,
 * releases it.
 */
#include "game/lives/lives_mediator.hpp"

#include <utility>

namespace Game::Scripts::LifeSystem {

void LivesMediator::ConnectTo(GameplayManager& manager, Game::Scripts::Gameplay::LevelHost& levelHost) {
    gameplayManager = &manager;
    host = &levelHost;
    const engine::Ref<LivesMediator> self(this);
    manager.levelStartGate = [self](std::function<void()> build) {
        if (self) {
            self->StartWhenALifeIsThere(std::move(build));
        } else if (build) {
            // Once the mediator is gone nothing could release a waiting start, so the build runs
            // at once.
            build();
        }
    };
    manager.OnCharMoved.Subscribe([self] {
        if (self) self->HandleCharMoved();
    });
    levelHost.OnLevelStarted.Subscribe([self](const Game::Scripts::Gameplay::PlayedLevel&) {
        if (self) self->HandleLevelStarted();
    });
    levelHost.OnLevelLost.Subscribe(
        [self](const Game::Scripts::Gameplay::PlayedLevel&, Game::Scripts::Gameplay::GameElements::LevelFailReason reason) {
            if (!self) return;
            if (reason == Game::Scripts::Gameplay::GameElements::LevelFailReason::restarted) {
                self->HandleRestart();
            } else {
                self->HandleLevelLost();
            }
        });
}

void LivesMediator::Start() {
    livesToken_ = LifeController::OnLivesChanged.Subscribe([self = engine::Ref<LivesMediator>(this)](int lives) {
        if (self) self->HandleLivesChanged(lives);
    });
}

void LivesMediator::OnDestroy() {
    if (livesToken_) LifeController::OnLivesChanged.Unsubscribe(*livesToken_);
    livesToken_.reset();
}

void LivesMediator::StartWhenALifeIsThere(std::function<void()> start) {
    if (!lifeController || lifeController->Lives() > 0) {
        // An older waiting start is dropped here, or it would still run on a later change of the
        // count.
        pendingStart_ = {};
        if (start) start();
        return;
    }
    // A newer start replaces one already waiting, so an arriving life releases a single start.
    pendingStart_ = std::move(start);
    if (moreLivesPopup) moreLivesPopup->Open();
}

void LivesMediator::HandleLevelStarted() {
    passengerMoved_ = false;
    lifeTaken_ = false;
}

void LivesMediator::HandleLevelLost() {
    if (!lifeTaken_) LoseALife();
}

bool LivesMediator::HandleRestart() {
    if (!passengerMoved_ || lifeTaken_) return false;
    LoseALife();
    return true;
}

void LivesMediator::HandleRestartTapped() {
    if (!gameplayManager || gameplayManager->LevelFinished() || gameplayManager->IsLevelReseting() ||
        LevelStartHeldBack())
        return;
    // Paid before the replay, because the next level start clears both flags. With lifeTaken_ set,
    // a loss reported for this same attempt is not charged again.
    HandleRestart();
    const engine::Ref<Game::Scripts::Gameplay::LevelHost> levelHost = host;
    const auto playAgain = [levelHost] {
        if (levelHost) levelHost->Play(levelHost->Current());
    };
    if (progression && levelHost && levelHost->IsProgressionLevel()) {
        progression->RestartCurrentBaseLevel(playAgain);
    } else {
        playAgain();
    }
}

void LivesMediator::LoseALife() {
    lifeTaken_ = true;
    if (lifeController) lifeController->DecreaseHealth(1);
    if (moreLivesPopup) moreLivesPopup->RenewRewardedOffer();
}

void LivesMediator::HandleLivesChanged(int lives) {
    if (lives <= 0 || !pendingStart_) return;
    if (moreLivesPopup) moreLivesPopup->Close();
    // The member is emptied before the call, so the start runs once, and a start held back anew
    // during the call is kept.
    std::exchange(pendingStart_, {})();
}

}  // namespace Game::Scripts::LifeSystem
