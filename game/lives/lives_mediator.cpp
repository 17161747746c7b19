#include "game/lives/lives_mediator.hpp"

#include <utility>

namespace Game::Scripts::LifeSystem {

void LivesMediator::ConnectTo(GameplayManager& manager) {
    gameplayManager = &manager;
    const engine::Ref<LivesMediator> self(this);
    manager.levelStartGate = [self](std::function<void()> build) {
        if (!self) {
            if (build) build();
            return;
        }
        self->StartWhenALifeIsThere([self, build = std::move(build)] {
            if (self) self->HandleLevelStarted();
            if (build) build();
        });
    };
    manager.OnCharMoved.Subscribe([self] {
        if (self) self->HandleCharMoved();
    });
    manager.OnLevelLost.Subscribe([self] {
        if (self) self->HandleLevelLost();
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
        pendingStart_ = {};
        if (start) start();
        return;
    }
    pendingStart_ = std::move(start);
    if (moreLivesPopup) moreLivesPopup->Open();
}

void LivesMediator::HandleLevelLost() {
    LoseALife();
    passengerMoved_ = false;
}

bool LivesMediator::HandleRestart() {
    if (!passengerMoved_) return false;
    LoseALife();
    passengerMoved_ = false;
    return true;
}

void LivesMediator::HandleRestartTapped() {
    if (!gameplayManager || gameplayManager->LevelFinished() || gameplayManager->IsLevelReseting() ||
        LevelStartHeldBack())
        return;
    HandleRestart();
    const engine::Ref<GameplayManager> manager = gameplayManager;
    const auto rebuild = [manager] {
        if (manager) manager->RetryLevel();
    };
    if (progression) {
        progression->RestartCurrentBaseLevel(rebuild);
    } else {
        rebuild();
    }
}

void LivesMediator::LoseALife() {
    if (lifeController) lifeController->DecreaseHealth(1);
    if (moreLivesPopup) moreLivesPopup->RenewRewardedOffer();
}

void LivesMediator::HandleLivesChanged(int lives) {
    if (lives <= 0 || !pendingStart_) return;
    if (moreLivesPopup) moreLivesPopup->Close();
    std::exchange(pendingStart_, {})();
}

}  // namespace Game::Scripts::LifeSystem
