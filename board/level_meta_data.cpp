/*
 * Tallies a level record once, in the constructor, into arrays with one slot per colour, and
 * answers every later question from those arrays. Buses feed the capacity arrays, and passengers
 * on enabled cells feed the count arrays. The differences between the two, taken colour by colour,
 * decide the questions about seats and reservations. Later edits to the record do not show here; a
 * new object has to be built for them.
 */
#include "board/level_meta_data.hpp"

#include <algorithm>
#include <numeric>

namespace Game::Scripts::LevelEditor {
namespace {

using Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

// The array slot of a real colour; false for None and any other value outside 0..9.
bool IsRealColor(ColorEnum color) {
    const auto value = static_cast<int32_t>(color);
    return value >= 0 && value < RealColorCount;
}

// Call only after IsRealColor has accepted the colour: a negative value would wrap to a huge
// index.
std::size_t Index(ColorEnum color) { return static_cast<std::size_t>(color); }

int32_t Sum(const LevelMetaData::ColorCounts& counts) { return std::accumulate(counts.begin(), counts.end(), 0); }

LevelMetaData::ColorCounts Difference(const LevelMetaData::ColorCounts& a, const LevelMetaData::ColorCounts& b) {
    LevelMetaData::ColorCounts result{};
    for (std::size_t i = 0; i < result.size(); ++i) result[i] = a[i] - b[i];
    return result;
}

bool Any(const LevelMetaData::ColorCounts& counts, bool (*test)(int32_t)) {
    return std::any_of(counts.begin(), counts.end(), test);
}

bool Positive(int32_t value) { return value > 0; }
bool Negative(int32_t value) { return value < 0; }
bool NonZero(int32_t value) { return value != 0; }

}  // namespace

LevelMetaData::LevelMetaData(const LevelConfig& levelConfig) : gridX(levelConfig.gridX), gridY(levelConfig.gridY) {
    for (const auto& bus : levelConfig.busConfigs) {
        if (!IsRealColor(bus.color)) continue;
        busCapacities[Index(bus.color)] += static_cast<int32_t>(bus.passengerCapacity);
        reservedCapacities[Index(bus.color)] += static_cast<int32_t>(bus.reservedCount);
    }
    for (const auto& row : levelConfig.cellMatrix) {
        for (const auto& cell : row.cellArray) {
            // A disabled tunnel is skipped before the next line, so it adds neither to tunnelCount
            // nor to the passengers.
            if (cell.IsEmpty() || cell.isDisabled) continue;
            if (cell.IsTunnel()) ++tunnelCount;
            for (const auto& passenger : cell.passengers) {
                if (!IsRealColor(passenger.color)) continue;
                ++passengerCounts[Index(passenger.color)];
                // A reserved passenger is counted in both arrays, so reservedCounts is a part of
                // passengerCounts, not an addition to it.
                if (passenger.isReserved) ++reservedCounts[Index(passenger.color)];
            }
        }
    }
}

LevelMetaData::ColorCounts LevelMetaData::EmptySeats() const { return Difference(busCapacities, passengerCounts); }

LevelMetaData::ColorCounts LevelMetaData::EmptyReservations() const {
    return Difference(reservedCapacities, reservedCounts);
}

int32_t LevelMetaData::TotalPassengerCount() const { return Sum(passengerCounts); }
int32_t LevelMetaData::TotalReservedCount() const { return Sum(reservedCounts); }
int32_t LevelMetaData::TotalBusCapacity() const { return Sum(busCapacities); }
int32_t LevelMetaData::TotalReservedCapacity() const { return Sum(reservedCapacities); }

bool LevelMetaData::HasEmptySeats() const { return Any(EmptySeats(), Positive); }
// Can be true together with HasEmptySeats: 12 seats for 9 passengers of one colour (+3) and 6
// seats for 9 of another (-3) make both true, though the totals are equal at 18.
bool LevelMetaData::NeedsMoreSeats() const { return Any(EmptySeats(), Negative); }
bool LevelMetaData::HasEmptyReservations() const { return Any(EmptyReservations(), Positive); }
bool LevelMetaData::NeedsMoreReservations() const { return Any(EmptyReservations(), Negative); }

// Tests each colour rather than the totals, where a +3 and a -3 would cancel out.
bool LevelMetaData::IsWinnable() const { return !Any(EmptySeats(), NonZero) && !Any(EmptyReservations(), NonZero); }

}  // namespace Game::Scripts::LevelEditor
