/*
 * Connects two actions to a persistent timer; the callback is static, so the timer keeps no
 * pointer to this component.
 */
#include "game/lives/timer_sample.hpp"

#include "engine/log.hpp"

namespace Game::Scripts::LifeSystem::Timer::Sample {

void TimerSample::ResetTimer() {
    // -1 keeps the period already set.
    if (timerController) timerController->SetTimer(&TimerSample::HandleTimerReached, -1);
}

void TimerSample::StartTimer() {
    if (timerController) timerController->ContinueTimer(&TimerSample::HandleTimerReached);
}

void TimerSample::HandleTimerReached(int /*periods*/) { engine::Log::Info("TIMER COMPLETED"); }

}  // namespace Game::Scripts::LifeSystem::Timer::Sample
