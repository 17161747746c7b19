/*
 * Reads the system clock, rounded down to UtcTime's whole milliseconds.
 */
#include "engine/wall_clock.hpp"

namespace engine {

UtcTime SystemWallClock::UtcNow() const {
    return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now());
}

}  // namespace engine
