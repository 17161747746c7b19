#pragma once
// Shows a persistent timer's remaining time on one label, without leading zeros: 29:59,
// 5:00, 1:02:03, 7.
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/lives/time_stamper.hpp"

namespace Game::Scripts::LifeSystem::Timer {

class PersistentTimerView final : public engine::Component {
public:
    // Activates the label if it is hidden and shows the span.
    void Render(Utility::TimeSpan span);
    void Hide();

    // "hh:mm:ss" (hours of the day, whole seconds), stripped of every leading '0', ':',
    // ' ', 'h', 'm' and 's': zero gives an empty text. A span below zero (a period that
    // ended while the game was closed, before the next tick counts it) gives "0:00".
    static std::string ConvertToText(Utility::TimeSpan span);

    engine::Ref<engine::Label> timerText;
};

}  // namespace Game::Scripts::LifeSystem::Timer
