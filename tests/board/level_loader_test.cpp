/*
 * Tests the way from a level number to a playable board. SanitizeLevel turns the number into a
 * 1-based position in the order and an iteration, the count of passes through the repeating part.
 * LoadLevel reads the file listed at that position and Iterate shifts its colours by the
 * iteration, so repeated files look different. A file that gives no board passes its turn to the
 * next level. The pure arithmetic tests use a folder named "unused", while the others write small
 * files into a temporary one.
 */
#include "board/level_loader.hpp"

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "board/level_based_gameplay_config.hpp"
#include "engine/log.hpp"
#include "support/temp_folder.hpp"

namespace {

using namespace Tallowin::Library::LevelBasedGameplay;
using namespace Tallowin::Library::LevelBasedGameplay::Config;

// Starts from the built-in record so that only the order and the loop start differ from a normal
// configuration.
LevelBasedGameplayConfig Progression(std::vector<int32_t> order, int32_t loopFrom) {
    auto config = DefaultLevelBasedGameplayConfig::DefaultConfig();
    config.BaseProgressionConfig.Order = std::move(order);
    config.BaseProgressionConfig.LoopFrom = loopFrom;
    return config;
}

// A data directory of its own for each test, with a Levels folder to write files into.
class LevelLoaderFiles : public ::testing::Test {
protected:
    LevelLoaderFiles() { std::filesystem::create_directories(folder_.path() / "Levels"); }

    void WriteLevel(int fileNumber, const std::string& text) const {
        folder_.Write("Levels/" + std::to_string(fileNumber) + ".json", text);
    }

    // A 1 x 1 level whose only passenger, and whose bus, have the colour `color`.
    void WriteOneColourLevel(int fileNumber, ColorEnum color) const {
        // Colours are stored as numbers, and the same number goes to the passenger and the bus, so
        // a shift applied to only one of them is noticed.
        const auto value = std::to_string(static_cast<int>(color));
        WriteLevel(fileNumber, R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{"passengers": [{"color": )" +
                                   value + R"(}]}]}], "busConfigs": [{"color": )" + value + "}]}");
    }

    // Write the files under the same root that the loader receives here: it looks for them in the
    // Levels folder below it.
    LevelLoader Loader(const LevelBasedGameplayConfig& config) const {
        LevelLoader loader{engine::Resources(folder_.path())};
        loader.Initialize(config);
        return loader;
    }

    test_support::TempFolder folder_{"kerbside-levels"};
};

TEST(LevelLoader, SanitizeLevelWalksTheOrderAndLoopsOverItsRepeatingPart) {
    struct Case {
        std::vector<int32_t> order;
        int32_t loopFrom;
        int level;
        int position;
        int iteration;
    };
    const std::vector<int32_t> six = {1, 2, 3, 4, 100, 101};
    // Up to the order's length the position is the level itself and the iteration 0; levels below
    // 1 count as 1. Beyond it, take the level minus the length minus 1 and divide by the length of
    // the repeating part: the remainder is added to loopFrom, the quotient plus 1 is the
    // iteration. Level 11 of six looping from 3: 11 - 6 - 1 = 4, 4 / 4 = 1 remainder 0, so
    // position 3, iteration 2. A loopFrom past the end acts as the last position.
    const std::vector<Case> cases = {
        {six, 3, 1, 1, 0},   {six, 3, 6, 6, 0},   {six, 3, 7, 3, 1},  {six, 3, 10, 6, 1},
        {six, 3, 11, 3, 2},  {six, 3, 0, 1, 0},   {six, 3, -5, 1, 0}, {six, 1, 7, 1, 1},
        {six, 1, 13, 1, 2},  {six, 1, 12, 6, 1},  {six, 6, 7, 6, 1},  {six, 6, 8, 6, 2},
        {six, 9, 7, 6, 1},   {six, 9, 8, 6, 2},   {{7}, 1, 1, 1, 0},  {{7}, 1, 5, 1, 4},
        {six, 6, 2147483647, 6, 2147483641},
    };
    for (const auto& c : cases) {
        LevelLoader loader{engine::Resources("unused")};
        loader.Initialize(Progression(c.order, c.loopFrom));
        // Starts at a value no case expects, so a call that leaves the output unwritten is caught.
        int iteration = -1;
        EXPECT_EQ(loader.SanitizeLevel(c.level, iteration), c.position)
            << "level " << c.level << " looping from " << c.loopFrom;
        EXPECT_EQ(iteration, c.iteration) << "level " << c.level << " looping from " << c.loopFrom;
    }
}

TEST(LevelLoader, AnEmptyOrderFallsBackToTheBuiltInOne) {
    // The second record is default-constructed, with no order and a LoopFrom of 0, and must still
    // log the fallback only once.
    for (const auto& config : {Progression({}, 1), LevelBasedGameplayConfig()}) {
        engine::LogCapture log;
        LevelLoader loader{engine::Resources("unused")};
        loader.Initialize(config);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "built-in order"), 1);
        int iteration = 0;
        // The built-in order has six entries and repeats from 1, so level 7 starts the second pass
        // and level 8 is its second position.
        EXPECT_EQ(loader.SanitizeLevel(8, iteration), 2);
        EXPECT_EQ(iteration, 1);
    }
}

TEST(LevelLoader, AMissingOrNonPositiveLoopFromRepeatsFromTheStartAndKeepsTheOrder) {
    nlohmann::json withoutLoop = {{"BaseProgressionConfig", {{"Order", {2, 1, 3, 4, 100, 101}}}}};
    const std::vector<LevelBasedGameplayConfig> configs = {withoutLoop.get<LevelBasedGameplayConfig>(),
                                                           Progression({2, 1, 3, 4, 100, 101}, 0),
                                                           Progression({2, 1, 3, 4, 100, 101}, -3)};
    for (const auto& config : configs) {
        engine::LogCapture log;
        LevelLoader loader{engine::Resources("unused")};
        loader.Initialize(config);
        // The empty text matches every error, so this counts them all; together with the next line
        // it shows that the only error is about LoopFrom.
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "LoopFrom"), 1);
        // Level 1 still plays the record's first file, and level 7 loops to it.
        int iteration = -1;
        EXPECT_EQ(loader.SanitizeLevel(1, iteration), 1);
        EXPECT_EQ(iteration, 0);
        EXPECT_EQ(loader.SanitizeLevel(7, iteration), 1);
        EXPECT_EQ(iteration, 1);
        // A capture of its own, so that its first line is the load's and not the error from
        // Initialize. File 2 proves the record's order is in use, as the built-in one starts with
        // 1.
        engine::LogCapture loads;
        loader.LoadLevel(1);
        ASSERT_FALSE(loads.Lines().empty());
        EXPECT_EQ(loads.Lines()[0].text, "Loading Level File: 2.json");
    }
}

TEST(LevelLoader, IterateShiftsBusesAndEveryPassengerTogether) {
    auto level = LevelConfig::EmptyConfig(2, 1);
    level.GetCellConfig(0, 0)->AddPassenger({.color = ColorEnum::Green});
    level.GetCellConfig(0, 0)->AddPassenger({.color = ColorEnum::White});
    // A disabled cell with a None passenger shows that neither property exempts a passenger from
    // the shift.
    level.GetCellConfig(1, 0)->isDisabled = true;
    level.GetCellConfig(1, 0)->AddPassenger({.color = ColorEnum::None});
    level.AddBus({.color = ColorEnum::Green});
    level.AddBus({.color = ColorEnum::White});

    struct Case {
        int iteration;
        std::vector<ColorEnum> tunnel;
        ColorEnum wall;
        std::vector<ColorEnum> buses;
    };
    // The shift runs through ten colours, Green at 0 to White at 9, and wraps: White plus 3 is 12,
    // which gives 2, LightBlue. None behaves as -1, so one step makes it Green. For 2147483647
    // only the remainder 7 counts, giving Cyan for Green; adding the full number to White would
    // overflow an int.
    const std::vector<Case> cases = {
        {0, {ColorEnum::Green, ColorEnum::White}, ColorEnum::None, {ColorEnum::Green, ColorEnum::White}},
        {1, {ColorEnum::Orange, ColorEnum::Green}, ColorEnum::Green, {ColorEnum::Orange, ColorEnum::Green}},
        {3, {ColorEnum::Purple, ColorEnum::LightBlue}, ColorEnum::LightBlue, {ColorEnum::Purple, ColorEnum::LightBlue}},
        // A full turn gives every real colour back; None only ever becomes a real colour.
        {10, {ColorEnum::Green, ColorEnum::White}, ColorEnum::White, {ColorEnum::Green, ColorEnum::White}},
        {2147483647, {ColorEnum::Cyan, ColorEnum::Pink}, ColorEnum::Pink, {ColorEnum::Cyan, ColorEnum::Pink}},
    };
    for (const auto& c : cases) {
        // Iterate edits the level it is given, so each case shifts a copy and starts from the same
        // colours.
        auto shifted = level;
        LevelLoader::Iterate(shifted, c.iteration);
        const auto& tunnel = shifted.GetCellConfig(0, 0)->passengers;
        EXPECT_EQ((std::vector{tunnel[0].color, tunnel[1].color}), c.tunnel) << "iteration " << c.iteration;
        EXPECT_EQ(shifted.GetCellConfig(1, 0)->passengers[0].color, c.wall) << "iteration " << c.iteration;
        EXPECT_EQ((std::vector{shifted.busConfigs[0].color, shifted.busConfigs[1].color}), c.buses)
            << "iteration " << c.iteration;
    }
}

TEST_F(LevelLoaderFiles, LoadLevelReadsTheFileOfItsPositionAndShiftsLaterPasses) {
    WriteOneColourLevel(1, ColorEnum::Red);
    WriteOneColourLevel(2, ColorEnum::Blue);
    WriteOneColourLevel(100, ColorEnum::White);
    // The order holds file numbers, while LoopFrom is a position: 2 means the repetition starts at
    // file 100, and file 1 plays only once.
    const auto loader = Loader(Progression({1, 100, 2}, 2));

    struct Case {
        int level;
        int fileNumber;
        ColorEnum color;
    };
    // Level 4 opens the second pass at file 100, where White moves one step and wraps to Green.
    // Level 7 is file 2 in its third playing, iteration 2, so Blue moves two steps to Cyan.
    const std::vector<Case> cases = {
        {1, 1, ColorEnum::Red},   {0, 1, ColorEnum::Red},      {-5, 1, ColorEnum::Red},
        {2, 100, ColorEnum::White}, {3, 2, ColorEnum::Blue},   {4, 100, ColorEnum::Green},
        {5, 2, ColorEnum::Pink},    {7, 2, ColorEnum::Cyan},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        const auto level = loader.LoadLevel(c.level);
        EXPECT_EQ(log.Count("Loading Level File: " + std::to_string(c.fileNumber) + ".json"), 1) << c.level;
        ASSERT_EQ(level.gridX, 1) << c.level;
        EXPECT_EQ(level.GetCellConfig(0, 0)->passengers[0].color, c.color) << "level " << c.level;
        EXPECT_EQ(level.busConfigs[0].color, c.color) << "level " << c.level;
    }

    // Every call reads afresh: a record handed out is the caller's own.
    auto first = loader.LoadLevel(1);
    first.GetCellConfig(0, 0)->passengers[0].color = ColorEnum::Yellow;
    EXPECT_EQ(loader.LoadLevel(1).GetCellConfig(0, 0)->passengers[0].color, ColorEnum::Red);
}

// A file that gives no board (missing, empty, unreadable, without cells) is logged and the
// next level of the order plays in its place, its colours shifted as that level's would be.
TEST_F(LevelLoaderFiles, AFileWithoutABoardIsSkippedForTheNextLevelOfTheOrder) {
    // File 1 is never written, so together these give four different failures before the one good
    // file.
    WriteLevel(2, "");
    WriteLevel(3, R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{"isDisabled": "yes"}]}]})");
    WriteLevel(4, R"({"gridX": 0, "gridY": 0})");
    WriteOneColourLevel(5, ColorEnum::Green);
    const auto loader = Loader(Progression({1, 2, 3, 4, 5}, 1));

    struct Case {
        int level;
        ColorEnum played;  // the colour of the bus of file 5 as it is played
        int skipped;
    };
    // From level 1 four files are skipped before file 5. Level 6 begins the second pass, skips the
    // same four and reaches file 5 as level 10, still iteration 1, so Green becomes Orange.
    const std::vector<Case> cases = {{1, ColorEnum::Green, 4}, {4, ColorEnum::Green, 1}, {5, ColorEnum::Green, 0},
                                     {6, ColorEnum::Orange, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        engine::LogCapture log;
        const auto level = loader.LoadLevel(c.level);
        ASSERT_EQ(level.busConfigs.size(), 1U);
        EXPECT_EQ(level.busConfigs[0].color, c.played);
        EXPECT_EQ(log.Count("Loading Level File: 5.json"), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "playing the next level of the order"), c.skipped);
    }
}

TEST_F(LevelLoaderFiles, WhenNoFileOfTheOrderGivesABoardTheLevelIsEmptyAndTheLogSaysSo) {
    WriteLevel(2, "{\"gridX\": ");
    const auto loader = Loader(Progression({1, 2}, 2));
    // The three starts cover a first pass, the loop's only position and a later repeat of it. The
    // search has to end in each case, though the repeating part offers nothing but the same broken
    // file.
    for (const int level : {1, 2, 9}) {
        engine::LogCapture log;
        EXPECT_EQ(loader.LoadLevel(level), LevelConfig()) << level;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "the game cannot go on"), 1) << level;
    }
}

TEST_F(LevelLoaderFiles, BeforeInitializeTheBuiltInOrderPlays) {
    WriteOneColourLevel(101, ColorEnum::Orange);
    const LevelLoader loader{engine::Resources(folder_.path())};
    engine::LogCapture log;
    // Six built-in entries repeating from 1 put level 12 at position 6, file 101, in iteration 1,
    // which turns Orange into LightBlue.
    const auto level = loader.LoadLevel(12);
    EXPECT_EQ(log.Count("Loading Level File: 101.json"), 1);
    ASSERT_EQ(level.busConfigs.size(), 1U);
    EXPECT_EQ(level.busConfigs[0].color, ColorEnum::LightBlue);
}

}  // namespace
