#pragma once
// A persistent timer's settings, set with the scene: where its stamp is stored and how
// long one period lasts. The period lives only in memory.
#include <chrono>
#include <cstdint>
#include <string>

namespace Game::Scripts::LifeSystem::Timer {

struct PersistentTimerData {
    std::string name;  // the stamp's key in the device's key/value store
    std::int32_t targetSeconds = 0;

    std::chrono::milliseconds Target() const { return std::chrono::seconds(targetSeconds); }
};

}  // namespace Game::Scripts::LifeSystem::Timer
