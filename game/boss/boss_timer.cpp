/*
 * Counts the boss time down in one-second steps, with timeLeft as the state shared by the display,
 * the extra seconds and the routine. Render sets the time and the time-out action, and
 * StartResumeTime must follow for it to run.
 */
#include "game/boss/boss_timer.hpp"

#include <cmath>
#include <utility>

#include <fmt/format.h>

#include "engine/node.hpp"
#include "engine/scene.hpp"

void BossTimer::Render(float timeInSeconds, std::function<void()> onTimeOutAction) {
    node().SetActive(true);
    timeLeft = timeInSeconds;
    ShowTime();
    onTimeOut = std::move(onTimeOutAction);
}

void BossTimer::StartResumeTime() {
    countdown_.Stop();
    // A new routine begins with a full second's wait, so the part of a second already spent before
    // a pause is not charged.
    countdown_ = scene().StartRoutine(node(), Countdown());
}

void BossTimer::PauseTime() { countdown_.Stop(); }

void BossTimer::AddTime(int seconds) {
    timeLeft += static_cast<float>(seconds);
    ShowTime();
}

void BossTimer::Hide() {
    countdown_.Stop();
    node().SetActive(false);
}

std::string BossTimer::Format(float seconds) {
    const int minutes = static_cast<int>(std::floor(seconds / 60.0f));
    const int rest = static_cast<int>(std::floor(seconds - static_cast<float>(minutes) * 60.0f));
    return fmt::format("{}:{:02}", minutes, rest);
}

engine::Routine BossTimer::Countdown() {
    // From 3 the clock shows 2, 1, 0 and then reports. A start at 0 or below reports without
    // waiting a second.
    while (timeLeft > 0.0f) {
        co_await engine::WaitSeconds{1.0f};
        timeLeft -= 1.0f;
        ShowTime();
    }
    if (onTimeOut) onTimeOut();
}

void BossTimer::ShowTime() {
    if (txtTimer) txtTimer->SetText(Format(timeLeft));
}
