#pragma once
// Time stamps of the persistent timers, kept in the device's key/value store under each
// timer's name as the active flag and a date: "1_03/15/0004 09:07" (active since then) or
// "0_..." (stopped then). The dates are offset dates: now minus the epoch (1 January 2023),
// counted from 1 January of year 1, so three years after the epoch is a date in year 0004.
// Only whole minutes are stored: a stamp read back is its date truncated to the minute.
// A missing entry reads as inactive with the epoch itself as its date (no stamp).
#include <chrono>
#include <optional>
#include <string>

#include "engine/key_value_store.hpp"
#include "engine/wall_clock.hpp"

namespace Game::Scripts::LifeSystem::Timer::Utility {

// A calendar date and time (UTC), to the millisecond.
using Date = std::chrono::sys_time<std::chrono::milliseconds>;
using TimeSpan = std::chrono::milliseconds;

class TimeStamper {
public:
    TimeStamper(engine::KeyValueStore& store, const engine::WallClock& clock) : store_(store), clock_(clock) {}

    // 1 January 2023, 00:00:00 UTC.
    static Date Epoch();
    // Now minus the epoch, as a date counted from year 1. A clock set before the epoch
    // reads as the first moment of year 1.
    Date OffsetNow() const;

    void SetTimeStamp(const std::string& name, bool active);
    void SetTimeStamp(const std::string& name, bool active, Date time);
    Date GetTimeStamp(const std::string& name) const;
    // A stored text that does not read as a stamp reads as no stamp, with a logged error.
    Date GetTimeStamp(const std::string& name, bool& active) const;
    // OffsetNow minus the stamp's date; about zero when there is no stamp, and never below
    // zero (a clock that moved back behind the stamp).
    TimeSpan GetTimeStampAge(const std::string& name) const;
    bool GetTimeStampActive(const std::string& name) const;

    // "MM/dd/yyyy HH:mm", seconds dropped.
    static std::string ToStorableString(Date date);
    // The exact reverse of ToStorableString; none when the text is not of that form.
    static std::optional<Date> TimeSpanFromStorableString(const std::string& text);

private:
    engine::KeyValueStore& store_;
    const engine::WallClock& clock_;
};

}  // namespace Game::Scripts::LifeSystem::Timer::Utility
