#pragma once
// A demonstration of a persistent timer: restart it, resume it, and read
// "TIMER COMPLETED" in the log when its period is over. No game flow uses it.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "game/lives/persistent_timer_controller.hpp"

namespace Game::Scripts::LifeSystem::Timer::Sample {

class TimerSample final : public engine::Component {
public:
    void ResetTimer();
    void StartTimer();

    engine::Ref<PersistentTimerController> timerController;

private:
    static void HandleTimerReached(int periods);
};

}  // namespace Game::Scripts::LifeSystem::Timer::Sample
