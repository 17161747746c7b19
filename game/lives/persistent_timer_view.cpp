/*
 * Turns a time span into label text and controls whether the label is shown; the conversion is
 * static and needs no label.
 */
#include "game/lives/persistent_timer_view.hpp"

#include <fmt/format.h>

#include "engine/node.hpp"

namespace Game::Scripts::LifeSystem::Timer {

void PersistentTimerView::Render(Utility::TimeSpan span) {
    if (!timerText) return;
    if (!timerText->node().activeSelf()) timerText->node().SetActive(true);
    if (!timerText->IsEnabled()) timerText->SetEnabled(true);
    timerText->SetText(ConvertToText(span));
}

void PersistentTimerView::Hide() {
    if (timerText) timerText->node().SetActive(false);
}

std::string PersistentTimerView::ConvertToText(Utility::TimeSpan span) {
    using namespace std::chrono;
    if (span < Utility::TimeSpan{0}) return "0:00";
    // The cast cuts off milliseconds, so 59,999 ms counts as 59 seconds.
    const auto totalSeconds = duration_cast<seconds>(span).count();
    // Hours wrap at a full day: 25 hours is shown as 1:00:00.
    const std::string text =
        fmt::format("{:02}:{:02}:{:02}", totalSeconds / 3600 % 24, totalSeconds / 60 % 60, totalSeconds % 60);
    // For 300 seconds the text is "00:05:00"; the first character outside the set is the 5, which
    // leaves "5:00".
    const std::size_t first = text.find_first_not_of("0: hms");
    return first == std::string::npos ? std::string() : text.substr(first);
}

}  // namespace Game::Scripts::LifeSystem::Timer
