/*
 * One routine raises the static OnTick, so listeners need no reference to the clock; it starts in
 * Awake and is stopped in OnDestroy.
 */
#include "game/lives/internal_clock.hpp"

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace Game::Scripts::LifeSystem::Timer::Utility {

engine::Event<> InternalClock::OnTick;

void InternalClock::Awake() { ticking_ = scene().StartRoutine(node(), Ticking()); }

void InternalClock::OnDisable() {
    if (debug) engine::Log::Info("Disabled Internal Clock");
}

void InternalClock::OnDestroy() {
    if (debug) engine::Log::Info("Destroyed Internal Clock");
    ticking_.Stop();
}

engine::Routine InternalClock::Ticking() {
    while (true) {
        if (debug) engine::Log::Info("Internal Clock Tick");
        // The tick comes before the wait, so listeners already subscribed hear one without delay.
        OnTick();
        co_await engine::WaitRealSeconds{TickLength};
    }
}

}  // namespace Game::Scripts::LifeSystem::Timer::Utility
