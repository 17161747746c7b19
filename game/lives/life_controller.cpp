/*
 * Keeps the life count in the platform's store, and the counter and refill countdown in step with
 * it. The count has no copy here: it is read from the store on each use, and SetLives writes it
 * before raising OnLivesChanged. The controller hears that event itself, so a count set from
 * elsewhere is also drawn and can start or stop the countdown.
 */
#include "game/lives/life_controller.hpp"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "library/services/remote_config_api.hpp"

namespace Game::Scripts::LifeSystem {

engine::Event<int> LifeController::OnLivesChanged;

void LifeController::Start() {
    // The maximum comes first, since it bounds each count read below and decides whether the
    // countdown runs.
    GetValuesFromConfig();
    const engine::Ref<LifeController> self(this);
    if (timer) timerToken_ = timer->OnTimerReach.Subscribe([self](int amount) {
        if (self) self->IncreaseHealth(amount);
    });
    livesToken_ = OnLivesChanged.Subscribe([self](int) {
        if (self) self->UpdateLifeUI(false);
    });
    RenderLives();
    RenderTimer(false);
}

void LifeController::OnDestroy() {
    if (timerToken_ && timer) timer->OnTimerReach.Unsubscribe(*timerToken_);
    if (livesToken_) OnLivesChanged.Unsubscribe(*livesToken_);
    timerToken_.reset();
    livesToken_.reset();
}

// With a maximum of 5, a stored 7 reads as 5; reading does not rewrite the store.
int LifeController::Lives() const { return std::clamp(Store().GetInt(kLivesKey, _maxLives), 0, _maxLives); }

void LifeController::SetLives(int value) {
    const int lives = std::clamp(value, 0, _maxLives);
    Store().SetInt(kLivesKey, lives);
    OnLivesChanged(lives);
}

void LifeController::DecreaseHealth(int amount) {
    // The difference is taken in 64 bits, so an extreme amount cannot overflow before the clamp; 1
    // life minus 3 gives 0.
    SetLives(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{Lives()} - amount, 0, _maxLives)));
    RenderLives();
    RenderTimer(false);
}

// With 3 of 5 lives and an amount of 1, the countdown restarts while the count is still 3;
// SetLives then stores 4, and the OnLivesChanged handler draws it and continues the fresh
// countdown. If the increase reaches 5, that handler stops the countdown instead.
void LifeController::IncreaseHealth(int amount) {
    RenderLives();
    RenderTimer(true);
    SetLives(static_cast<int>(std::clamp<std::int64_t>(std::int64_t{Lives()} + amount, 0, _maxLives)));
}

void LifeController::UpdateLifeUI(bool hardReset) {
    RenderLives();
    RenderTimer(hardReset);
}

void LifeController::RenderLives() {
    if (view) view->Render(Lives());
}

void LifeController::RenderTimer(bool hardReset) {
    if (!timer) return;
    if (Lives() >= _maxLives) {
        timer->ShowFull();
    } else if (hardReset) {
        timer->ResetTimer();
    } else {
        timer->StartTimer();
    }
}

void LifeController::GetValuesFromConfig() {
    const int maxLives = Tallowin::Library::Config::RemoteConfigAPI::GetInt(kMaxLivesKey, kDefaultMaxLives);
    if (maxLives < 1) {
        engine::Log::Error(fmt::format("Remote value \"{}\" is {}, but a player needs at least one life; using {}",
                                       kMaxLivesKey, maxLives, kDefaultMaxLives));
    }
    _maxLives = maxLives < 1 ? kDefaultMaxLives : maxLives;
}

engine::KeyValueStore& LifeController::Store() const {
    engine::KeyValueStore* store = scene().platform().store;
    if (!store) throw std::logic_error("The lives need a platform with a store");
    return *store;
}

}  // namespace Game::Scripts::LifeSystem
