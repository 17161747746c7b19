#pragma once
// The boss clock on the gameplay screen: the time left as minutes and seconds ("3:20"),
// counted down in whole seconds of game time. It can be paused, resumed and granted
// extra seconds, and reports the time-out once the time is used up.
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/ui.hpp"

class BossTimer final : public engine::Component {
public:
    engine::Ref<engine::Label> txtTimer;  // set with the scene

    // Shows the timer with `timeInSeconds` left and keeps `onTimeOut`; does not count.
    void Render(float timeInSeconds, std::function<void()> onTimeOut);
    // Counts down from the time left; a countdown already running is replaced, so a
    // second start never makes the clock run twice as fast.
    void StartResumeTime();
    void PauseTime();
    void AddTime(int seconds);
    // Stops the countdown and hides the timer.
    void Hide();
    float TimeLeft() const { return timeLeft; }
    bool IsRunning() const { return countdown_.IsRunning(); }

    // "{minutes}:{seconds, two digits}", rounded down: 65 s is 1:05, 3600 s is 60:00.
    static std::string Format(float seconds);

private:
    engine::Routine Countdown();
    void ShowTime();

    float timeLeft = 0.0f;
    engine::RoutineHandle countdown_;
    std::function<void()> onTimeOut;
};
