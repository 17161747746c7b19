/*
 * Holds the text and JSON level reports to expected output. Both tests start from the same
 * hand-made 3 x 2 board, which mixes reserved, secret and tunnel passengers with a wall and buses
 * that do not match them, so a change to that board shifts the figures expected in both.
 */
#include "tools/levels/level_report.hpp"

#include <string>

#include <gtest/gtest.h>

namespace {

using namespace Tallowin::Library::LevelBasedGameplay::Config;

// Row 0: a reserved Red, a wall, a tunnel facing Left with a Green and a secret Red.
// Row 1: empty, a secret reserved Pink, a Blue. Buses Red (one reserved seat), then Green.
LevelConfig Small() {
    // The column count comes first and the row count second, as in GetCellConfig, so (2, 0) is the
    // right end of the top row.
    auto level = LevelConfig::EmptyConfig(3, 2);
    level.GetCellConfig(0, 0)->AddPassenger({.color = ColorEnum::Red, .isReserved = true});
    level.GetCellConfig(1, 0)->isDisabled = true;
    *level.GetCellConfig(2, 0) = CellConfig(
        RotationEnum::Left, {{.color = ColorEnum::Green}, {.color = ColorEnum::Red, .isSecret = true}}, false);
    level.GetCellConfig(1, 1)->AddPassenger({.color = ColorEnum::Pink, .isSecret = true, .isReserved = true});
    level.GetCellConfig(2, 1)->AddPassenger({.color = ColorEnum::Blue});
    level.AddBus({.color = ColorEnum::Red, .reservedCount = 1});
    level.AddBus({.color = ColorEnum::Green});
    return level;
}

TEST(LevelReport, BoardTextPutsEachCellInItsColumnUnderTheExits) {
    const std::string expected =
        "s.json: 3 x 2\n"
        "       0   1   2\n"
        "exits  ^   ^   ^\n"
        "0      r   #   ←2\n"
        "1      .   ?k  B\n"
        "tunnels, first out first:\n"
        "  (2, 0) Left: G ?R\n"
        "buses, the door first:\n"
        "   0  Red        [3][R:1]\n"
        "   1  Green      [3]\n";
    const std::string text = kerbside_levels::BoardText("s.json", Small());
    // The board, tunnels and buses must match exactly, while only the start of the legend after
    // them is fixed.
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_TRUE(text.substr(expected.size()).starts_with("legend: G Green, O Orange")) << text;
}

TEST(LevelReport, StatsListTheColoursInUseAndWhyALevelIsNotWinnable) {
    const std::string text = kerbside_levels::StatsText("s.json", Small());
    // The Red inside the tunnel counts like one on the board, so Red has 2 passengers. Blue and
    // Pink have no bus, Green and Red have seats to spare, and 2 reserved passengers face 1
    // reserved seat.
    EXPECT_EQ(text,
              "s.json: 3 x 2, 1 tunnel, not winnable: needs more seats, has empty seats, needs more reserved seats\n"
              "  colour      passengers  reserved  bus seats  reserved seats\n"
              "  Green                1         0          3               0\n"
              "  Red                  2         1          3               1\n"
              "  Blue                 1         0          0               0\n"
              "  Pink                 1         1          0               0\n"
              "  total                5         2          6               1\n");

    auto level = Small();
    level.AddBus({.color = ColorEnum::None});
    const auto json = kerbside_levels::StatsJson("s.json", level);
    EXPECT_EQ(json["passengerCounts"], kerbside_levels::Json::parse("[1,0,0,0,2,1,1,0,0,0]"));
    // Seats minus passengers, by colour number: Green (0) 3 - 1 = 2, Red (4) 3 - 2 = 1, Blue (5)
    // and Pink (6) 0 - 1 = -1. The None bus changes none of them.
    EXPECT_EQ(json["emptySeats"], kerbside_levels::Json::parse("[2,0,0,0,1,-1,-1,0,0,0]"));
    EXPECT_EQ(json["isWinnable"], false);
    EXPECT_EQ(json["uncountedBuses"], 1);
    EXPECT_NE(kerbside_levels::StatsText("s.json", level).find("not counted, as their colour is not 0 to 9: 1 bus and 0 passengers"),
              std::string::npos);
}

}  // namespace
