/*
 * Measures a countdown by the age of a named stamp in the store, so time away from the game counts
 * too. Starting reads the age once and subscribes to InternalClock; each tick then adds one second
 * to _age without reading the store. Reaching the target ends the listening and reports the
 * periods passed, and the timer must be started again for another countdown.
 */
#include "game/lives/persistent_timer_controller.hpp"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/scene.hpp"
#include "game/lives/internal_clock.hpp"

namespace Game::Scripts::LifeSystem::Timer {

using Utility::InternalClock;

void PersistentTimerController::SetTimer(ReachedTarget onReachedTarget, int seconds) {
    // A negative length keeps the target already set.
    if (seconds >= 0) data.targetSeconds = seconds;
    Stamper().SetTimeStamp(data.name, true);
    ContinueTimer(std::move(onReachedTarget));
}

void PersistentTimerController::ContinueTimer(ReachedTarget onReachedTarget) {
    _onReachedTarget = std::move(onReachedTarget);
    ActivateIfInactive();
    _age = Stamper().GetTimeStampAge(data.name);
    ShowRemaining();
    Listen();
}

void PersistentTimerController::ActivateIfInactive() {
    Utility::TimeStamper stamper = Stamper();
    if (!stamper.GetTimeStampActive(data.name)) stamper.SetTimeStamp(data.name, true);
}

void PersistentTimerController::StopTimer() {
    StopListening();
    Stamper().SetTimeStamp(data.name, false);
}

void PersistentTimerController::HandleClockTick() {
    _age += InternalClock::TickSpan();
    if (!TargetReached()) {
        ShowRemaining();
        return;
    }
    // Listening ends before the callback, because the callback may start the timer again and a
    // later stop would cancel that new subscription.
    StopListening();
    int periods = 1;
    if (data.targetSeconds > 0) {
        // With a target of 1800 s, an age of 4000 s gives 4000 / 1800 = 2.2, so 2 periods; a zero
        // target skips the division and reports 1. The cap is tested before the cast, since a
        // double beyond the range of int has no defined conversion.
        const double passed = std::floor(std::chrono::duration<double>(_age).count() / data.targetSeconds);
        periods = passed >= std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                            : std::max(1, static_cast<int>(passed));
    }
    if (_onReachedTarget) _onReachedTarget(periods);
}

void PersistentTimerController::OnDestroy() { StopListening(); }

Utility::TimeStamper PersistentTimerController::Stamper() const {
    // Static, so the fallback clock outlives the stamper returned.
    static const engine::SystemWallClock systemClock;
    const engine::Platform& platform = scene().platform();
    if (!platform.store) throw std::logic_error("A persistent timer needs a platform with a store");
    return Utility::TimeStamper(*platform.store, platform.wallClock ? *platform.wallClock : systemClock);
}

void PersistentTimerController::Listen() {
    // Starting a running timer again must leave one subscription; two would add 2 s per tick.
    StopListening();
    tickToken_ = InternalClock::OnTick.Subscribe([self = engine::Ref<PersistentTimerController>(this)] {
        if (self) self->HandleClockTick();
    });
}

void PersistentTimerController::StopListening() {
    if (tickToken_) InternalClock::OnTick.Unsubscribe(*tickToken_);
    tickToken_.reset();
}

void PersistentTimerController::ShowRemaining() {
    if (view) view->Render(RemainingTime());
}

}  // namespace Game::Scripts::LifeSystem::Timer
