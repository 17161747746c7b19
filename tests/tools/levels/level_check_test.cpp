/*
 * Checks the level checker from two sides: which problems it finds in a level already in memory,
 * and how it reads one from text or from disk. The problem cases each change a fresh copy of one
 * small playable level and compare the complete list of messages, order and wording included. A
 * change must therefore keep passengers and seats in balance unless the imbalance is what it
 * tests. The reading tests expect either a level or an error text, and look inside the level to
 * see that its buses arrived.
 */
#include "tools/levels/level_check.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace Tallowin::Library::LevelBasedGameplay::Config;
using kerbside_levels::LevelProblems;

PassengerConfig Passenger(ColorEnum color, bool reserved = false) { return {.color = color, .isReserved = reserved}; }

// Playable: Red at (0, 0), (2, 0) and (0, 2), Blue along row 1, a Red and a Blue bus;
// (1, 0), (1, 2) and (2, 2) are empty.
LevelConfig Base() {
    // Three passengers of each colour exactly fill that colour's one bus, so the level has no
    // problem of its own.
    auto level = LevelConfig::EmptyConfig(3, 3);
    for (const auto& [x, y] : {std::pair{0, 0}, {2, 0}, {0, 2}}) level.GetCellConfig(x, y)->AddPassenger(Passenger(ColorEnum::Red));
    for (int x = 0; x < 3; ++x) level.GetCellConfig(x, 1)->AddPassenger(Passenger(ColorEnum::Blue));
    // The order matters: cases below reach Red as bus 0 and Blue as bus 1, and messages number the
    // buses this way. Buses added by a case start at 2.
    level.AddBus({.color = ColorEnum::Red});
    level.AddBus({.color = ColorEnum::Blue});
    return level;
}

// Three Yellow passengers in a tunnel at (x, y), and the Yellow bus that seats them.
void AddTunnel(LevelConfig& level, int x, int y, RotationEnum direction) {
    *level.GetCellConfig(x, y) = CellConfig(direction, std::vector(3, Passenger(ColorEnum::Yellow)), false);
    // Three passengers for three seats, so a tunnel case reports the tunnel and not a shortage.
    // The tunnel replaces the whole cell, and a passenger who stood there is gone.
    level.AddBus({.color = ColorEnum::Yellow});
}

TEST(LevelProblems, ReportsWhatKeepsTheGameFromPlayingALevelThrough) {
    // `change` is a plain function pointer, so the lambdas cannot capture anything.
    struct Case {
        const char* name;
        void (*change)(LevelConfig&);
        std::vector<std::string> problems;
    };
    const Case cases[] = {
        {"playable", [](LevelConfig&) {}, {}},
        {"one bus",
         [](LevelConfig& l) {
             // Taking away the Blue bus alone would also report three Blue passengers without
             // seats, so they leave with it.
             l.RemoveBus(1);
             for (int x = 0; x < 3; ++x) l.GetCellConfig(x, 1)->passengers.clear();
         },
         {"has 1 bus; the bus line needs at least two"}},
        {"nothing at all", [](LevelConfig& l) { l = LevelConfig(); }, {"has no bus; the bus line needs at least two"}},
        {"buses outside the ten colours",
         [](LevelConfig& l) {
             // Neither bus appears in the seat counts, not even the reserved seat of the second;
             // each gets just its own message.
             l.AddBus({.color = ColorEnum::None});
             l.AddBus({.color = static_cast<ColorEnum>(10), .reservedCount = 1});
         },
         {"bus 2 has colour -1, not a colour 0 to 9; no seat of it is counted",
          "bus 3 has colour 10, not a colour 0 to 9; no seat of it is counted"}},
        {"passengers outside the ten colours, one of them in a wall",
         [](LevelConfig& l) {
             l.GetCellConfig(1, 0)->AddPassenger(Passenger(ColorEnum::None));
             AddTunnel(l, 1, 2, RotationEnum::Up);
             // The recoloured entry no longer counts as Yellow, which leaves 2 passengers for the
             // 3 seats of the bus from AddTunnel.
             l.GetCellConfig(1, 2)->passengers[2].color = static_cast<ColorEnum>(12);
             // This passenger has a bad colour too but ends up under a wall, so no message is
             // expected for cell (2, 2).
             l.GetCellConfig(2, 2)->AddPassenger(Passenger(ColorEnum::None));
             l.GetCellConfig(2, 2)->isDisabled = true;
         },
         {"cell (1, 0): the passenger has colour -1, not a colour 0 to 9",
          "cell (1, 2): tunnel entry 2 has colour 12, not a colour 0 to 9",
          "Yellow: 2 passengers for 3 seats in 1 bus"}},
        {"a fourth Red passenger",
         [](LevelConfig& l) { l.GetCellConfig(1, 2)->AddPassenger(Passenger(ColorEnum::Red)); },
         {"Red: 4 passengers for 3 seats in 1 bus"}},
        {"a fourth Red passenger that the designer's capacity counts",
         [](LevelConfig& l) {
             l.GetCellConfig(1, 2)->AddPassenger(Passenger(ColorEnum::Red));
             // By this field the four Red passengers would fit. Seats are still counted as three a
             // bus, and the message names the field because it disagrees.
             l.busConfigs[0].passengerCapacity = 4;
         },
         {"Red: 4 passengers for 3 seats in 1 bus; passengerCapacity counts 4, but a bus seats 3"}},
        // The game seats three whatever the field says, so the level plays through.
        {"a designer's capacity alone", [](LevelConfig& l) { l.busConfigs[1].passengerCapacity = 5; }, {}},
        {"a bus with nobody to seat", [](LevelConfig& l) { l.AddBus({.color = ColorEnum::Cyan}); },
         {"Cyan: 0 passengers for 3 seats in 1 bus"}},
        {"a reserved passenger without a reserved seat",
         [](LevelConfig& l) { l.GetCellConfig(0, 2)->passengers[0].isReserved = true; },
         {"Red: 1 reserved passenger for 0 reserved seats"}},
        {"a reserved passenger on a reserved seat",
         [](LevelConfig& l) {
             l.GetCellConfig(0, 2)->passengers[0].isReserved = true;
             l.busConfigs[0].reservedCount = 1;
         },
         {}},
        {"more reserved seats than a bus has", [](LevelConfig& l) { l.busConfigs[1].reservedCount = 4; },
         {"bus 1 (Blue) reserves 4 seats, but a bus has 3", "Blue: 0 reserved passengers for 4 reserved seats"}},
        {"a tunnel facing a plain cell, even an occupied one",
         [](LevelConfig& l) { AddTunnel(l, 1, 2, RotationEnum::Up); }, {}},
        {"a tunnel in the top row facing Up", [](LevelConfig& l) { AddTunnel(l, 1, 0, RotationEnum::Up); },
         {"cell (1, 0): the tunnel in the top row faces Up into the exit row; it never releases its 3 passengers"}},
        {"a tunnel with no direction", [](LevelConfig& l) { AddTunnel(l, 1, 2, static_cast<RotationEnum>(7)); },
         {"cell (1, 2): the tunnel's cellOrientation 7 is no direction; it never releases its 3 passengers"}},
        {"a tunnel facing off the board", [](LevelConfig& l) { AddTunnel(l, 1, 2, RotationEnum::Down); },
         {"cell (1, 2): the tunnel faces Down off the board; it never releases its 3 passengers"}},
        {"a tunnel facing a wall",
         [](LevelConfig& l) {
             // Right adds one to x, so the tunnel at (1, 2) faces (2, 2). Up takes one from y, and
             // Down from row 2 leaves the three-row board.
             AddTunnel(l, 1, 2, RotationEnum::Right);
             l.GetCellConfig(2, 2)->isDisabled = true;
         },
         {"cell (1, 2): the tunnel faces Right into the wall at (2, 2), not a plain cell; it never releases its 3 "
          "passengers"}},
        {"a tunnel facing a tunnel",
         [](LevelConfig& l) {
             // Only the first tunnel is reported. The second faces Up to the plain cell (2, 1),
             // and the two Yellow buses seat all six passengers.
             AddTunnel(l, 1, 2, RotationEnum::Right);
             AddTunnel(l, 2, 2, RotationEnum::Up);
         },
         {"cell (1, 2): the tunnel faces Right into the tunnel at (2, 2), not a plain cell; it never releases its 3 "
          "passengers"}},
        // Walls and tunnels stand for good; passengers in the way leave in time.
        {"passengers behind passengers can be freed",
         [](LevelConfig& l) {
             // Fills the board: with (1, 0) below, all nine cells are taken and the bottom row is
             // shut in, but only by passengers. Blue now has 6 passengers, hence the second Blue
             // bus.
             for (int x = 1; x < 3; ++x) l.GetCellConfig(x, 2)->AddPassenger(Passenger(ColorEnum::Blue));
             l.GetCellConfig(1, 0)->AddPassenger(Passenger(ColorEnum::Blue));
             l.AddBus({.color = ColorEnum::Blue});
         },
         {}},
        {"passengers walled in by walls and a tunnel",
         [](LevelConfig& l) {
             // # # T      row 1 walls and a tunnel; row 2 is sealed off from the exits
             for (int x = 0; x < 2; ++x) *l.GetCellConfig(x, 1) = CellConfig(RotationEnum::Up, {}, true);
             // Closes the last gap in row 1. The tunnel itself faces the empty cell (2, 0) and
             // gets no message, but it blocks the way for good as a wall does.
             AddTunnel(l, 2, 1, RotationEnum::Up);
             l.GetCellConfig(2, 2)->AddPassenger(Passenger(ColorEnum::Red));
             l.GetCellConfig(1, 2)->AddPassenger(Passenger(ColorEnum::Red));
             // Two Red passengers joined the one in row 2, so the two in row 0 go, which keeps Red
             // at 3 for 3.
             l.GetCellConfig(0, 0)->passengers.clear();
             l.GetCellConfig(2, 0)->passengers.clear();
             l.RemoveBus(1);  // the Blue bus
         },
         {"cell (0, 2): the passenger is walled in for good; no sequence of taps frees it",
          "cell (1, 2): the passenger is walled in for good; no sequence of taps frees it",
          "cell (2, 2): the passenger is walled in for good; no sequence of taps frees it"}},
        {"a tunnel releasing into a walled-in cell",
         [](LevelConfig& l) {
             for (int x = 0; x < 3; ++x) *l.GetCellConfig(x, 1) = CellConfig(RotationEnum::Up, {}, true);
             l.RemoveBus(1);  // the Blue bus
             // The Red passenger from row 2 moves to (1, 0), outside the walls, so the tunnel is
             // the only thing sealed in. It can release onto (1, 2), but from there no way leads
             // past row 1.
             l.GetCellConfig(0, 2)->passengers.clear();
             l.GetCellConfig(1, 0)->AddPassenger(Passenger(ColorEnum::Red));
             AddTunnel(l, 2, 2, RotationEnum::Left);
         },
         {"cell (2, 2): the tunnel releases its 3 passengers onto (1, 2), which is walled in for good; no sequence of "
          "taps frees them"}},
        {"a walled tunnel is a wall",
         [](LevelConfig& l) {
             *l.GetCellConfig(1, 0) = CellConfig(RotationEnum::Up, std::vector(2, Passenger(ColorEnum::None)), true);
         },
         {}},
    };
    // Each case gets its own Base, so changes do not add up, and EXPECT lets the others run after
    // a failure.
    for (const auto& c : cases) {
        auto level = Base();
        c.change(level);
        EXPECT_EQ(LevelProblems(level), c.problems) << c.name;
    }
}

// Readable is not the same as playable: "{}" passes here although a level without buses is
// reported above. Absent fields are accepted, while a wrong type, a negative count or a row that
// does not match gridX is refused.
TEST(LevelProblems, ReadsWithTheGamesReaderAndSaysWhyNot) {
    struct Case {
        std::string text;
        std::string errorStart;  // empty for a readable level
    };
    const Case cases[] = {
        {R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{}]}], "busConfigs": [{}, {"color": 4}]})", ""},
        {"{}", ""},
        {"", "could not be read: [json.exception.parse_error"},
        {R"({"gridX": 1,)", "could not be read: [json.exception.parse_error"},
        {R"({"busConfigs": [{"color": "red"}]})", "could not be read: [json.exception.type_error.302] \"color\""},
        {R"({"busConfigs": [{"reservedCount": -1}]})", "could not be read: [json.exception.type_error"},
        {R"({"gridX": 2, "gridY": 1, "cellMatrix": [{"cellArray": [{}]}]})",
         "could not be read: gridX is 2 but row 0 has 1 cells"},
    };
    for (const auto& c : cases) {
        const auto file = kerbside_levels::ReadLevelText(c.text, "x.json");
        EXPECT_EQ(file.level.has_value(), c.errorStart.empty()) << c.text;
        // Only the start is compared, as the rest of a parse or type error is the JSON library's
        // own wording. For readable levels the check above decides.
        EXPECT_TRUE(file.error.starts_with(c.errorStart)) << c.text << " gave " << file.error;
    }
    // Reads the first case again to look at its content: a bus written as {} still counts as a
    // bus.
    const auto file = kerbside_levels::ReadLevelText(cases[0].text, "x.json");
    ASSERT_TRUE(file.level);
    EXPECT_EQ(file.level->busConfigs.size(), 2U);
}

TEST(LevelProblems, AFileThatCannotBeReadIsAnErrorNotACrash) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "level_check_test";
    // Makes the test's folder and, inside it, a directory with a level file's name. It must come
    // before the write below, since a stream does not create folders.
    std::filesystem::create_directories(dir / "a directory.json");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read.
    std::ofstream(dir / "2.json") << R"({"busConfigs": [{}, {}]})";

    EXPECT_EQ(kerbside_levels::ReadLevelFile(dir / "missing.json").error, "cannot be opened: No such file or directory");
    // A directory is expected to fail at the reading, with another message than a missing file,
    // which fails at the opening.
    const auto directory = kerbside_levels::ReadLevelFile(dir / "a directory.json");
    EXPECT_FALSE(directory.level);
    EXPECT_TRUE(directory.error.starts_with("cannot be read")) << directory.error;
    const auto readable = kerbside_levels::ReadLevelFile(dir / "2.json");
    // Has to be an ASSERT, because the next line dereferences the level.
    ASSERT_TRUE(readable.level) << readable.error;
    EXPECT_EQ(readable.level->busConfigs.size(), 2U);
}

}  // namespace
