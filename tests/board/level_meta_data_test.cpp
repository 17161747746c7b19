/*
 * Checks how a level's totals are derived from its config and when they make the level winnable.
 * Small helpers build a level, a test changes it in place, and LevelMetaData is constructed from
 * it only after the last change, because the expected values describe the changed level.
 * Passengers are weighed against bus seats and, separately, reserved passengers against reserved
 * seats, colour by colour.
 */
#include "board/level_meta_data.hpp"

#include <gtest/gtest.h>

namespace {

using Game::Scripts::LevelEditor::LevelMetaData;
using namespace Tallowin::Library::LevelBasedGameplay::Config;

PassengerConfig Passenger(ColorEnum color, bool reserved = false) { return {.color = color, .isReserved = reserved}; }

// The default of 3 seats is filled exactly by one row of RedAndBlue, which is why that level
// starts out balanced.
BusConfig Bus(ColorEnum color, uint32_t capacity = 3, uint32_t reserved = 0) {
    return {.color = color, .passengerCapacity = capacity, .reservedCount = reserved};
}

// Index of a colour in a ColorCounts. Use it only for colours that have a slot: a negative value
// such as None would wrap to a huge unsigned index.
std::size_t At(ColorEnum color) { return static_cast<std::size_t>(color); }

// A 3 x 2 level: row 0 three Red, row 1 three Blue; one Red and one Blue bus.
LevelConfig RedAndBlue() {
    auto level = LevelConfig::EmptyConfig(3, 2);
    for (int x = 0; x < 3; ++x) {
        level.GetCellConfig(x, 0)->AddPassenger(Passenger(ColorEnum::Red));
        level.GetCellConfig(x, 1)->AddPassenger(Passenger(ColorEnum::Blue));
    }
    level.AddBus(Bus(ColorEnum::Red));
    level.AddBus(Bus(ColorEnum::Blue));
    return level;
}

TEST(LevelMetaData, WinnableOnlyWhenSeatsAndReservationsMatchEveryColour) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture and reach the level
        // through the parameter.
        void (*change)(LevelConfig&);
        bool hasEmptySeats, needsMoreSeats, hasEmptyReservations, needsMoreReservations, winnable;
    };
    // Shortage and surplus are judged per colour and do not cancel out: with 4 Red and 2 Blue
    // seats, Red has one seat over and Blue lacks one, so both seat flags are true. Reserving a
    // passenger leaves the seat flags unchanged, since it still counts as an ordinary passenger
    // too.
    const Case cases[] = {
        {"as built", [](LevelConfig&) {}, false, false, false, false, true},
        {"a fourth Red passenger", [](LevelConfig& l) { l.GetCellConfig(0, 0)->AddPassenger(Passenger(ColorEnum::Red)); },
         false, true, false, false, false},
        {"a second Red bus", [](LevelConfig& l) { l.AddBus(Bus(ColorEnum::Red)); }, true, false, false, false, false},
        // Seats match in total but not colour by colour.
        {"Red bus of 4, Blue bus of 2",
         [](LevelConfig& l) {
             l.busConfigs[0].passengerCapacity = 4;
             l.busConfigs[1].passengerCapacity = 2;
         },
         true, true, false, false, false},
        {"a reserved Red passenger without a reserved seat",
         [](LevelConfig& l) { l.GetCellConfig(1, 0)->passengers[0].isReserved = true; }, false, false, false, true,
         false},
        {"a reserved Blue seat without a reserved passenger", [](LevelConfig& l) { l.busConfigs[1].reservedCount = 1; },
         false, false, true, false, false},
        {"a reserved passenger on its reserved seat",
         [](LevelConfig& l) {
             l.GetCellConfig(1, 1)->passengers[0].isReserved = true;
             l.busConfigs[1].reservedCount = 1;
         },
         false, false, false, false, true},
    };
    for (const auto& c : cases) {
        // Built anew for each case, so that one change cannot carry over into the next.
        auto level = RedAndBlue();
        c.change(level);
        const LevelMetaData data(level);
        EXPECT_EQ(data.HasEmptySeats(), c.hasEmptySeats) << c.name;
        EXPECT_EQ(data.NeedsMoreSeats(), c.needsMoreSeats) << c.name;
        EXPECT_EQ(data.HasEmptyReservations(), c.hasEmptyReservations) << c.name;
        EXPECT_EQ(data.NeedsMoreReservations(), c.needsMoreReservations) << c.name;
        EXPECT_EQ(data.IsWinnable(), c.winnable) << c.name;
    }
}

TEST(LevelMetaData, CountsEnabledCellsTunnelsAndBusesPerColour) {
    auto level = LevelConfig::EmptyConfig(4, 3);
    level.GetCellConfig(0, 0)->AddPassenger(Passenger(ColorEnum::Green));
    level.GetCellConfig(1, 0)->AddPassenger(Passenger(ColorEnum::Green, true));
    // A wall's passengers are not counted.
    level.GetCellConfig(2, 0)->AddPassenger(Passenger(ColorEnum::Green));
    level.GetCellConfig(2, 0)->isDisabled = true;
    // A tunnel counts every entry, whatever the colours, and once as a tunnel.
    for (const auto color : {ColorEnum::Pink, ColorEnum::White, ColorEnum::Pink})
        level.GetCellConfig(3, 1)->AddPassenger(Passenger(color, color == ColorEnum::White));
    // A walled tunnel is a wall.
    level.GetCellConfig(0, 2)->AddPassenger(Passenger(ColorEnum::Pink));
    // A second entry would make this cell a tunnel if it were not disabled, and tunnelCount would
    // then be 2 instead of 1.
    level.GetCellConfig(0, 2)->AddPassenger(Passenger(ColorEnum::Pink));
    level.GetCellConfig(0, 2)->isDisabled = true;
    // Colours outside 0..9 have no slot and are counted nowhere.
    level.GetCellConfig(1, 2)->AddPassenger(Passenger(ColorEnum::None));
    // Marked reserved, so counting it by mistake would also raise TotalReservedCount from 2 to 3.
    level.GetCellConfig(2, 2)->AddPassenger(Passenger(static_cast<ColorEnum>(10), true));
    level.AddBus(Bus(ColorEnum::Green, 2, 1));
    level.AddBus(Bus(ColorEnum::Pink, 3));
    level.AddBus(Bus(ColorEnum::Pink, 4, 2));
    level.AddBus(Bus(ColorEnum::None, 3, 3));
    level.AddBus(Bus(static_cast<ColorEnum>(12), 3, 1));

    const LevelMetaData data(level);
    EXPECT_EQ(data.gridX, 4);
    EXPECT_EQ(data.gridY, 3);
    EXPECT_EQ(data.tunnelCount, 1);
    // All slots start at zero, so comparing whole arrays also catches a count that landed under a
    // wrong colour.
    LevelMetaData::ColorCounts passengers{}, reserved{}, seats{}, reservedSeats{};
    passengers[At(ColorEnum::Green)] = 2;
    passengers[At(ColorEnum::Pink)] = 2;
    passengers[At(ColorEnum::White)] = 1;
    reserved[At(ColorEnum::Green)] = 1;
    reserved[At(ColorEnum::White)] = 1;
    seats[At(ColorEnum::Green)] = 2;
    seats[At(ColorEnum::Pink)] = 7;
    reservedSeats[At(ColorEnum::Green)] = 1;
    reservedSeats[At(ColorEnum::Pink)] = 2;
    EXPECT_EQ(data.passengerCounts, passengers);
    EXPECT_EQ(data.reservedCounts, reserved);
    EXPECT_EQ(data.busCapacities, seats);
    EXPECT_EQ(data.reservedCapacities, reservedSeats);
    EXPECT_EQ(data.TotalPassengerCount(), 5);
    EXPECT_EQ(data.TotalReservedCount(), 2);
    EXPECT_EQ(data.TotalBusCapacity(), 9);
    EXPECT_EQ(data.TotalReservedCapacity(), 3);

    // Seats minus passengers, negative when short: Pink 7 - 2 = 5, White 0 - 1 = -1, Green 2 - 2 =
    // 0. Reservations follow the same rule: Pink 2 - 0 = 2, White 0 - 1 = -1, Green 1 - 1 = 0.
    LevelMetaData::ColorCounts emptySeats{}, emptyReservations{};
    emptySeats[At(ColorEnum::Pink)] = 5;
    emptySeats[At(ColorEnum::White)] = -1;
    emptyReservations[At(ColorEnum::Pink)] = 2;
    emptyReservations[At(ColorEnum::White)] = -1;
    EXPECT_EQ(data.EmptySeats(), emptySeats);
    EXPECT_EQ(data.EmptyReservations(), emptyReservations);
}

TEST(LevelMetaData, ALevelWithoutBusesHasNoCapacity) {
    auto level = RedAndBlue();
    level.busConfigs.clear();
    const LevelMetaData data(level);
    EXPECT_EQ(data.busCapacities, LevelMetaData::ColorCounts{});
    EXPECT_EQ(data.reservedCapacities, LevelMetaData::ColorCounts{});
    EXPECT_EQ(data.TotalBusCapacity(), 0);
    EXPECT_TRUE(data.NeedsMoreSeats());

    // The braces matter: with parentheses this line would declare a function. No passengers
    // against no seats counts as winnable.
    const LevelMetaData empty{LevelConfig()};
    EXPECT_EQ(empty.TotalPassengerCount(), 0);
    EXPECT_TRUE(empty.IsWinnable());
}

}  // namespace
