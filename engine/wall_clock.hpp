#pragma once
// The device's wall clock, in UTC. Timers that must survive closing the game (lives that
// refill while it is closed) read it; everything else counts the scene's own clock. The
// desktop game passes the system clock; tests and tools pass a clock they set by hand.
#include <chrono>

namespace engine {

using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual UtcTime UtcNow() const = 0;
};

class SystemWallClock final : public WallClock {
public:
    UtcTime UtcNow() const override;
};

// Reads what it was last set to; stands still unless set or advanced.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(UtcTime now = {}) : now_(now) {}
    UtcTime UtcNow() const override { return now_; }
    void Set(UtcTime now) { now_ = now; }
    void Advance(std::chrono::milliseconds span) { now_ += span; }

private:
    UtcTime now_;
};

}  // namespace engine
