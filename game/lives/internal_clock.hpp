#pragma once
// The one-second clock of the persistent timers: one in the scene. From the moment it is
// created it raises OnTick at once and then once per real second (the game's time scale
// does not slow it), for as long as it lives. No ticks arrive while the game is closed;
// the timers make up for that from their stamps.
#include <chrono>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/routine.hpp"

namespace Game::Scripts::LifeSystem::Timer::Utility {

class InternalClock final : public engine::Component {
public:
    static constexpr float TickLength = 1.0f;
    static constexpr const char* kRoutineName = "Ticking";

    static engine::Event<> OnTick;
    static std::chrono::milliseconds TickSpan() { return std::chrono::seconds(1); }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool debug = false;  // logs every tick

private:
    engine::Routine Ticking();
    engine::RoutineHandle ticking_;
};

}  // namespace Game::Scripts::LifeSystem::Timer::Utility
