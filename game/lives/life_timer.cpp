/*
 * Adapts a persistent timer to the lives: it supplies the period and passes completed periods on
 * through OnTimerReach, while timerController keeps the stamp and counts the ticks. Both ways of
 * starting hand over a new callback, so a countdown resumed in a new session reports here again.
 */
#include "game/lives/life_timer.hpp"

#include <fmt/format.h>

#include "engine/log.hpp"
#include "library/services/remote_config_api.hpp"

namespace Game::Scripts::LifeSystem {

void LifeTimer::Start() { GetValuesFromConfig(); }

void LifeTimer::GetValuesFromConfig() {
    const int cooldown = Tallowin::Library::Config::RemoteConfigAPI::GetInt(kCooldownKey, kDefaultCooldownSeconds);
    if (cooldown < 0) {
        engine::Log::Error(fmt::format("Remote value \"{}\" is {}, below zero; using {}", kCooldownKey, cooldown,
                                       kDefaultCooldownSeconds));
    }
    _coolDownSeconds = cooldown < 0 ? kDefaultCooldownSeconds : cooldown;
    if (timerController) timerController->data.targetSeconds = _coolDownSeconds;
}

void LifeTimer::ResetTimer() {
    if (timerController) timerController->SetTimer(Reached(), _coolDownSeconds);
}

void LifeTimer::StartTimer() {
    if (timerController) timerController->ContinueTimer(Reached());
}

void LifeTimer::ShowFull() {
    // Stopping ends the ticks of this countdown, so it cannot report a period while the lives are
    // full.
    if (timerController) timerController->StopTimer();
    if (timerText) timerText->SetText(engine::LocalText{kFullTextKey, {}});
}

void LifeTimer::HandleTimerReached(int amount) { OnTimerReach(amount); }

Timer::PersistentTimerController::ReachedTarget LifeTimer::Reached() {
    // The reference is checked on each call, so a period that ends after this component is gone is
    // dropped.
    return [self = engine::Ref<LifeTimer>(this)](int amount) {
        if (self) self->HandleTimerReached(amount);
    };
}

}  // namespace Game::Scripts::LifeSystem
