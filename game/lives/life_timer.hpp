#pragma once
// The lives' refill countdown: a persistent timer of "LIFE_COOLDOWN" seconds (default
// 1800) that reports the periods passed, or the word "FULL" while no life is missing.
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/lives/persistent_timer_controller.hpp"

namespace Game::Scripts::LifeSystem {

class LifeTimer final : public engine::Component {
public:
    static constexpr const char* kCooldownKey = "LIFE_COOLDOWN";
    static constexpr int kDefaultCooldownSeconds = 1800;
    static constexpr const char* kFullTextKey = "lives.full";  // "FULL"

    // Reads the cooldown, which also becomes the countdown's period.
    void Start() override;
    void GetValuesFromConfig();
    // A fresh countdown from now.
    void ResetTimer();
    // Resumes the stored countdown.
    void StartTimer();
    // Stops the countdown and shows "FULL".
    void ShowFull();
    void HandleTimerReached(int amount);

    int CoolDownSeconds() const { return _coolDownSeconds; }

    engine::Event<int> OnTimerReach;
    engine::Ref<Timer::PersistentTimerController> timerController;
    engine::Ref<engine::Label> timerText;

private:
    Timer::PersistentTimerController::ReachedTarget Reached();

    int _coolDownSeconds = kDefaultCooldownSeconds;
};

}  // namespace Game::Scripts::LifeSystem
