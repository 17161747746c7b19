/*
 * Covers the level record from editing to storage: bounded cell lookup, passenger and bus lists,
 * rotation, and the JSON reader with its log lines. A level keeps its cells as rows of columns, so
 * cell (x, y) is cellMatrix[y].cellArray[x], and lookups answer null outside the board.
 * ParseLevelConfig reports problems through the log and its return value: an unusable file gives a
 * default LevelConfig and one error, surplus cells give a trimmed level and one warning. Each test
 * that counts lines therefore opens its LogCapture before parsing.
 */
#include "board/level_config.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace {

using namespace Tallowin::Library::LevelBasedGameplay::Config;

PassengerConfig Passenger(ColorEnum color) { return {.color = color}; }

BusConfig Bus(ColorEnum color) { return {.color = color}; }

TEST(LevelConfig, EmptyConfigHasFreshCellsAndBoundedLookup) {
    // The width comes first: three columns and five rows, so the outer vector has five entries of
    // three cells each.
    auto level = LevelConfig::EmptyConfig(3, 5);
    ASSERT_EQ(level.cellMatrix.size(), 5U);
    for (const auto& row : level.cellMatrix) EXPECT_EQ(row.cellArray.size(), 3U);
    EXPECT_TRUE(level.busConfigs.empty());

    ASSERT_NE(level.GetCellConfig(2, 4), nullptr);
    // The mirror image of the valid (2, 4): with only three columns x = 4 is outside, so a lookup
    // that swaps x and y fails here.
    EXPECT_EQ(level.GetCellConfig(4, 2), nullptr);
    EXPECT_EQ(*level.GetCellConfig(2, 4), CellConfig(RotationEnum::Up, {}, false));

    // Every position is its own cell: editing one leaves the others alone.
    level.GetCellConfig(1, 1)->AddPassenger(Passenger(ColorEnum::Red));
    EXPECT_EQ(level.GetCellConfig(1, 1)->PassengerCount(), 1);
    EXPECT_EQ(level.GetCellConfig(0, 1)->PassengerCount(), 0);
    EXPECT_EQ(level.GetCellConfig(1, 0)->PassengerCount(), 0);

    EXPECT_TRUE(LevelConfig::EmptyConfig(0, 0).cellMatrix.empty());
}

TEST(LevelConfig, GetCellConfigIsNoneOffTheBoard) {
    auto level = LevelConfig::EmptyConfig(2, 3);
    level.cellMatrix[0].cellArray[0].isDisabled = true;
    // Addresses are compared, not contents: the lookup points into the level's own matrix, so
    // edits made through it last. A disabled cell is still found.
    EXPECT_EQ(level.GetCellConfig(0, 0), &level.cellMatrix[0].cellArray[0]);
    EXPECT_EQ(level.GetCellConfig(1, 2), &level.cellMatrix[2].cellArray[1]);

    // Includes the first position past each edge, x = 2 and y = 3, as well as negative ones.
    const std::vector<std::pair<int, int>> outside = {{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {-11, 13}};
    for (const auto& [x, y] : outside) EXPECT_EQ(level.GetCellConfig(x, y), nullptr) << x << ", " << y;

    // A record whose rows are shorter than its size says answers none rather than reading past them.
    level.cellMatrix[1].cellArray.pop_back();
    // gridX still says 2, so only a check against the row's real length can reject this position.
    EXPECT_EQ(level.GetCellConfig(1, 1), nullptr);
    level.cellMatrix.pop_back();
    EXPECT_EQ(level.GetCellConfig(0, 2), nullptr);
}

TEST(LevelConfig, RemoveBusKeepsTheOthersInOrder) {
    struct Case {
        int index;
        std::vector<ColorEnum> left;
    };
    // An index outside the list changes nothing. With three buses, 3 is the first such index, one
    // past the last.
    const std::vector<Case> cases = {
        {1, {ColorEnum::Green, ColorEnum::Red}},
        {0, {ColorEnum::Blue, ColorEnum::Red}},
        {2, {ColorEnum::Green, ColorEnum::Blue}},
        {3, {ColorEnum::Green, ColorEnum::Blue, ColorEnum::Red}},
        {5, {ColorEnum::Green, ColorEnum::Blue, ColorEnum::Red}},
        {-1, {ColorEnum::Green, ColorEnum::Blue, ColorEnum::Red}},
    };
    for (const auto& c : cases) {
        // A fresh level for each case, because RemoveBus edits the list in place and would shorten
        // it for the next case.
        LevelConfig level;
        for (const auto color : {ColorEnum::Green, ColorEnum::Blue, ColorEnum::Red}) level.AddBus(Bus(color));
        level.RemoveBus(c.index);
        std::vector<ColorEnum> left;
        for (const auto& bus : level.busConfigs) left.push_back(bus.color);
        EXPECT_EQ(left, c.left) << "index " << c.index;
    }

    LevelConfig noBuses;
    noBuses.RemoveBus(0);
    EXPECT_TRUE(noBuses.busConfigs.empty());
}

// The properties follow from the length of the passenger list: none is empty, one is single, two
// or more make a tunnel. The top passenger is the one at the front of the list, the first added.
TEST(CellConfig, PassengerEditingAndDerivedProperties) {
    CellConfig cell;
    EXPECT_EQ(cell.PassengerCount(), 0);
    EXPECT_TRUE(cell.IsEmpty());
    EXPECT_FALSE(cell.SinglePassenger());
    EXPECT_FALSE(cell.IsTunnel());
    EXPECT_EQ(cell.TopPassengerInfo(), nullptr);

    cell.AddPassenger(Passenger(ColorEnum::Pink));
    EXPECT_TRUE(cell.SinglePassenger());
    EXPECT_FALSE(cell.IsTunnel());
    ASSERT_NE(cell.TopPassengerInfo(), nullptr);
    EXPECT_EQ(cell.TopPassengerInfo()->color, ColorEnum::Pink);

    cell.AddPassenger(Passenger(ColorEnum::Cyan));
    cell.AddPassenger(Passenger(ColorEnum::White));
    EXPECT_TRUE(cell.IsTunnel());
    EXPECT_FALSE(cell.SinglePassenger());
    EXPECT_EQ(cell.PassengerCount(), 3);

    // With three passengers the valid indices are 0 to 2, so neither of these calls removes
    // anybody.
    cell.RemovePassenger(3);
    cell.RemovePassenger(-1);
    EXPECT_EQ(cell.PassengerCount(), 3);
    // Removing the front passenger moves the next one up, so Cyan becomes the top.
    cell.RemovePassenger(0);
    EXPECT_EQ(cell.passengers, (std::vector{Passenger(ColorEnum::Cyan), Passenger(ColorEnum::White)}));
    EXPECT_EQ(cell.TopPassengerInfo()->color, ColorEnum::Cyan);
}

TEST(CellConfig, RotateTurnsClockwiseAndNoneBecomesUp) {
    // Starting at Left makes the first turn the one that wraps round: Left is 3 and Up is 0 in the
    // stored numbers.
    CellConfig cell(RotationEnum::Left, {}, false);
    const std::vector<RotationEnum> expected = {RotationEnum::Up, RotationEnum::Right, RotationEnum::Down,
                                                RotationEnum::Left};
    for (const auto direction : expected) {
        cell.Rotate();
        EXPECT_EQ(cell.cellOrientation, direction);
    }
    CellConfig unset(RotationEnum::None, {}, false);
    unset.Rotate();
    EXPECT_EQ(unset.cellOrientation, RotationEnum::Up);
}

TEST(CellArrayConfig, FillCellIsCopiedIntoEveryPosition) {
    const CellConfig fill(RotationEnum::Down, {Passenger(ColorEnum::Yellow)}, true);
    // Each position needs its own copy of the fill cell, passenger list included, or adding to the
    // first cell would show up in the second.
    CellArrayConfig row(3, fill);
    ASSERT_EQ(row.cellArray.size(), 3U);
    for (const auto& cell : row.cellArray) EXPECT_EQ(cell, fill);
    row.cellArray[0].AddPassenger(Passenger(ColorEnum::Red));
    EXPECT_EQ(row.cellArray[1], fill);

    EXPECT_EQ(CellArrayConfig(2).cellArray, (std::vector<CellConfig>(2)));
    // A negative length gives an empty row. Passed on unchecked as a vector size it would become a
    // huge unsigned number.
    EXPECT_TRUE(CellArrayConfig(-4, fill).cellArray.empty());
}

// The members are stored as plain numbers: colour 4 is Red and 9 is White, orientation 3 is Left.
// The second bus gives only a colour, so its capacity of 3 and reserved count of 0 come from the
// defaults.
TEST(LevelConfigJson, MembersAreReadByTheirExactNames) {
    const auto text = R"({
        "gridX": 2, "gridY": 1,
        "cellMatrix": [{"cellArray": [
            {"cellOrientation": 3, "isDisabled": false,
             "passengers": [{"color": 4, "isSecret": true}, {"color": 9, "isReserved": true}]},
            {"cellOrientation": 0, "isDisabled": true, "passengers": [{"color": 2}]}
        ]}],
        "busConfigs": [{"color": 4, "passengerCapacity": 6, "reservedCount": 2}, {"color": 9}]
    })";
    engine::LogCapture log;
    const auto level = ParseLevelConfig(text, "Levels/7.json");
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(level.gridX, 2);
    EXPECT_EQ(level.gridY, 1);
    ASSERT_NE(level.GetCellConfig(1, 0), nullptr);
    const auto& tunnel = *level.GetCellConfig(0, 0);
    EXPECT_EQ(tunnel.cellOrientation, RotationEnum::Left);
    EXPECT_TRUE(tunnel.IsTunnel());
    EXPECT_EQ(tunnel.passengers, (std::vector<PassengerConfig>{
                                     {.color = ColorEnum::Red, .isSecret = true, .isReserved = false},
                                     {.color = ColorEnum::White, .isSecret = false, .isReserved = true}}));
    const auto& wall = *level.GetCellConfig(1, 0);
    EXPECT_TRUE(wall.isDisabled);
    // Being disabled does not clear a cell: the passenger in the text is kept and still counted.
    EXPECT_TRUE(wall.SinglePassenger());
    EXPECT_EQ(level.busConfigs, (std::vector<BusConfig>{
                                    {.color = ColorEnum::Red, .passengerCapacity = 6, .reservedCount = 2},
                                    {.color = ColorEnum::White, .passengerCapacity = 3, .reservedCount = 0}}));
}

// The default colours differ by type: a passenger without one is None, a bus without one is Green.
// Relying on defaults is normal use, so nothing may be logged.
TEST(LevelConfigJson, MissingMembersKeepTheDefaults) {
    engine::LogCapture log;
    const auto level = ParseLevelConfig(
        R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{"passengers": [{}]}]}], "busConfigs": [{}]})",
        "Levels/1.json");
    EXPECT_TRUE(log.Lines().empty());
    ASSERT_NE(level.GetCellConfig(0, 0), nullptr);
    const auto& cell = *level.GetCellConfig(0, 0);
    EXPECT_EQ(cell.cellOrientation, RotationEnum::Up);
    EXPECT_FALSE(cell.isDisabled);
    EXPECT_EQ(cell.passengers, (std::vector<PassengerConfig>{{.color = ColorEnum::None}}));
    EXPECT_EQ(level.busConfigs, (std::vector<BusConfig>{
                                    {.color = ColorEnum::Green, .passengerCapacity = 3, .reservedCount = 0}}));

    // Absent and null arrays read as empty ones; an object without members is an empty level.
    const auto sparse = ParseLevelConfig(
        R"({"gridX": 2, "gridY": 1, "cellMatrix": [{"cellArray": [{"passengers": null}, {}]}]})", "Levels/2.json");
    ASSERT_NE(sparse.GetCellConfig(0, 0), nullptr);
    EXPECT_EQ(sparse.GetCellConfig(0, 0)->PassengerCount(), 0);
    EXPECT_TRUE(sparse.busConfigs.empty());
    // Without sizes the grid is 0 by 0, which agrees with the absent matrix, so this is no size
    // error.
    EXPECT_EQ(ParseLevelConfig("{}", "Levels/3.json"), LevelConfig());
    EXPECT_TRUE(log.Lines().empty());
}

// Sets every field to something other than its default at least once, so a field that is not
// written or not read back shows up as a difference in the final comparison.
TEST(LevelConfigJson, RoundTripKeepsEveryField) {
    auto level = LevelConfig::EmptyConfig(2, 2);
    level.GetCellConfig(0, 0)->isDisabled = true;
    level.GetCellConfig(1, 0)->cellOrientation = RotationEnum::Right;
    level.GetCellConfig(1, 0)->AddPassenger({.color = ColorEnum::Blue, .isSecret = true, .isReserved = false});
    level.GetCellConfig(1, 0)->AddPassenger({.color = ColorEnum::Orange, .isSecret = false, .isReserved = true});
    level.GetCellConfig(0, 1)->AddPassenger({.color = ColorEnum::LightBlue});
    level.AddBus({.color = ColorEnum::Blue, .passengerCapacity = 4, .reservedCount = 1});
    level.AddBus({.color = ColorEnum::Purple});

    const nlohmann::json json = level;
    // The JSON path runs row first, then column, so [0] and [1] address cell (1, 0). Enums are
    // written as numbers: Right is 1 here, and Orange is 1 on the next line.
    EXPECT_EQ(json["cellMatrix"][0]["cellArray"][1]["cellOrientation"], 1);
    EXPECT_EQ(json["cellMatrix"][0]["cellArray"][1]["passengers"][1]["color"], 1);
    EXPECT_EQ(json["busConfigs"][0]["passengerCapacity"], 4);
    EXPECT_EQ(ParseLevelConfig(json.dump(), "round trip"), level);
}

TEST(LevelConfigJson, UnreadableTextGivesAnEmptyLevelAndOneErrorNamingTheFile) {
    const std::string row = R"("cellMatrix": [{"cellArray": [{}]}])";
    // One bad member discards the whole level, even when what came before it was good, as with the
    // valid bus ahead of the 7. Numbers must be stored as integers, so 2.0 is refused. 4294967296
    // is 2^32: cut to 32 bits it would become 0 and pass as an empty grid. The last text has no
    // rows to be missing, yet its width alone gets it refused.
    const std::vector<std::string> texts = {
        "{\"gridX\": 1,",
        "not json",
        "",
        "[1, 2]",
        R"({"gridX": "3"})",
        R"({"gridX": 1.5})",
        R"({"gridX": 4294967296})",
        R"({"cellMatrix": {}})",
        R"({"cellMatrix": [3]})",
        R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{"isDisabled": 1}]}]})",
        R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{"cellOrientation": null}]}]})",
        R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{"passengers": [{"color": "Red"}]}]}]})",
        R"({"busConfigs": [{"passengerCapacity": -1}]})",
        R"({"busConfigs": [{"reservedCount": 2.0}]})",
        R"({"busConfigs": [{"color": 1}, 7]})",
        // Sizes that do not match the matrix.
        R"({"gridX": 2, "gridY": 1, )" + row + "}",
        R"({"gridX": 1, "gridY": 2, )" + row + "}",
        R"({"gridX": -1, "gridY": 0})",
        R"({"gridX": 2000000000, "gridY": 0})",
    };
    for (const auto& text : texts) {
        // A new capture for each text keeps the count of exactly one error per file, not per run.
        engine::LogCapture log;
        EXPECT_EQ(ParseLevelConfig(text, "Levels/42.json"), LevelConfig()) << text;
        ASSERT_EQ(log.Lines().size(), 1U) << text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error) << text;
        EXPECT_NE(log.Lines()[0].text.find("Levels/42.json"), std::string::npos) << log.Lines()[0].text;
    }
}

// Too many cells are treated more mildly than too few: the surplus is dropped and the rest plays,
// while a missing cell or row makes the file unreadable.
TEST(LevelConfigJson, CellsAndRowsBeyondTheSizeAreIgnoredWithOneWarningNamingTheFile) {
    const std::string red = R"({"passengers": [{"color": 4}]})";
    const std::string blue = R"({"passengers": [{"color": 5}]})";
    // Blue stands only in surplus positions, so any blue left in the result means the trimming
    // failed. The second text has two surplus cells in one extra row and must still give a single
    // warning.
    const std::vector<std::string> texts = {
        // An extra cell in the second row.
        R"({"gridX": 2, "gridY": 2, "cellMatrix": [{"cellArray": [)" + red + "," + red + R"(]},
            {"cellArray": [)" + red + "," + red + "," + blue + R"(]}]})",
        // An extra row.
        R"({"gridX": 2, "gridY": 2, "cellMatrix": [{"cellArray": [)" + red + "," + red + R"(]},
            {"cellArray": [)" + red + "," + red + R"(]}, {"cellArray": [)" + blue + "," + blue + R"(]}]})",
    };
    for (const auto& text : texts) {
        engine::LogCapture log;
        const LevelConfig level = ParseLevelConfig(text, "Levels/43.json");
        ASSERT_EQ(log.Lines().size(), 1U) << text;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
        EXPECT_NE(log.Lines()[0].text.find("Levels/43.json"), std::string::npos) << log.Lines()[0].text;
        // What lies inside the size plays; nothing of the blue extras is left.
        ASSERT_EQ(level.cellMatrix.size(), 2U);
        for (int y = 0; y < 2; ++y) {
            ASSERT_EQ(level.cellMatrix[static_cast<std::size_t>(y)].cellArray.size(), 2U);
            for (int x = 0; x < 2; ++x) EXPECT_EQ(level.GetCellConfig(x, y)->passengers[0].color, ColorEnum::Red);
        }
    }
}

// The message has to carry both the member's name and the refused value, so that a level file can
// be corrected from the log alone.
TEST(LevelConfigJson, ErrorNamesTheOffendingMember) {
    engine::LogCapture log;
    ParseLevelConfig(R"({"busConfigs": [{"passengerCapacity": -1}]})", "Levels/5.json");
    ASSERT_EQ(log.Lines().size(), 1U);
    EXPECT_NE(log.Lines()[0].text.find("\"passengerCapacity\""), std::string::npos) << log.Lines()[0].text;
    EXPECT_NE(log.Lines()[0].text.find("-1"), std::string::npos) << log.Lines()[0].text;
}

// A file beyond a limit is refused whole with an error naming the limit; one right at
// every limit reads.
TEST(LevelConfigJson, FilesBeyondTheReaderLimitsAreRefusedNamingTheLimit) {
    // Builds the text of a square level with the given number of buses and puts all the passengers
    // in cell (0, 0), so each limit can be reached separately. The elements added by resize are
    // default ones, since only the counts matter.
    const auto board = [](int side, std::size_t buses, std::size_t inCell) {
        LevelConfig level = LevelConfig::EmptyConfig(side, side);
        level.busConfigs.resize(buses);
        level.cellMatrix[0].cellArray[0].passengers.resize(inCell);
        return nlohmann::json(level).dump();
    };
    const std::size_t side = LevelLimits::LargestSide, buses = LevelLimits::MostBuses,
                      inCell = LevelLimits::MostPassengersInCell;
    // Comparing with the empty level is enough to prove acceptance, because that is what a refusal
    // returns.
    EXPECT_NE(ParseLevelConfig(board(LevelLimits::LargestSide, buses, inCell), "at the limits"), LevelConfig());

    struct Case {
        std::string text;
        std::string named;
    };
    // Each case passes one limit by a single step and stays within the others, so the error can
    // name only that one. The last text is nothing but spaces, which is not JSON either: the
    // length has to be checked before parsing for the error to name the limit.
    const std::vector<Case> cases = {
        {board(LevelLimits::LargestSide + 1, 2, 1), std::to_string(side)},
        {board(3, buses + 1, 1), std::to_string(buses)},
        {board(3, 2, inCell + 1), std::to_string(inCell)},
        {std::string(LevelLimits::LargestFileBytes + 1, ' '), std::to_string(LevelLimits::LargestFileBytes)},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(ParseLevelConfig(c.text, "Levels/7.json"), LevelConfig());
        ASSERT_EQ(log.Lines().size(), 1U);
        // The words before the number matter: the limit itself must be reported, not merely the
        // size that was found.
        EXPECT_NE(log.Lines()[0].text.find("limit of " + c.named), std::string::npos) << log.Lines()[0].text;
    }
}

}  // namespace
