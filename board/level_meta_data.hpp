#pragma once
// Per-colour statistics of a level for whoever edits level files: passengers and bus
// seats, reserved passengers and reserved seats, and whether they match colour by
// colour. The running game does not use it.
#include <array>
#include <cstdint>

#include "board/level_config.hpp"

namespace Game::Scripts::LevelEditor {

class LevelMetaData {
public:
    // One slot per real colour, indexed by colour value.
    using ColorCounts = std::array<int32_t, RealColorCount>;

    // Counts the passengers on enabled cells (tunnels included) and the buses' seats. An
    // entry whose colour is not a real colour 0 to 9 is counted nowhere.
    explicit LevelMetaData(const Tallowin::Library::LevelBasedGameplay::Config::LevelConfig& levelConfig);

    int32_t gridX = 0;
    int32_t gridY = 0;
    ColorCounts passengerCounts{};
    ColorCounts reservedCounts{};
    // Sums of the designer's passengerCapacity, not the seats of the game's buses.
    ColorCounts busCapacities{};
    ColorCounts reservedCapacities{};
    int32_t tunnelCount = 0;

    // busCapacities - passengerCounts, per colour.
    ColorCounts EmptySeats() const;
    // reservedCapacities - reservedCounts, per colour.
    ColorCounts EmptyReservations() const;
    int32_t TotalPassengerCount() const;
    int32_t TotalReservedCount() const;
    int32_t TotalBusCapacity() const;
    int32_t TotalReservedCapacity() const;
    bool HasEmptySeats() const;
    bool NeedsMoreSeats() const;
    bool HasEmptyReservations() const;
    bool NeedsMoreReservations() const;
    // Seats and reserved seats match the passengers exactly, colour by colour.
    bool IsWinnable() const;
};

}  // namespace Game::Scripts::LevelEditor
