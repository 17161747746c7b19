#include "tools/levels/solver.hpp"

#include <cctype>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/random.hpp"
#include "tools/levels/difficulty.hpp"
#include "tools/levels/generator.hpp"

namespace {

using namespace kerbside_rules;
using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

// A board from text rows (the top row first): a capital is a passenger of that colour
// (R red, B blue, Y yellow), a small letter a reserved one, '#' a wall, '.' an empty cell.
LevelConfig Board(const std::vector<std::string>& rows, const std::vector<std::pair<ColorEnum, int>>& buses) {
    LevelConfig level = LevelConfig::EmptyConfig(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            CellConfig& cell = *level.GetCellConfig(static_cast<int>(x), static_cast<int>(y));
            const char c = rows[y][x];
            if (c == '#') cell.isDisabled = true;
            const ColorEnum colour = std::toupper(c) == 'R' ? ColorEnum::Red : std::toupper(c) == 'B' ? ColorEnum::Blue
                                                                             : ColorEnum::Yellow;
            if (std::isalpha(c)) cell.AddPassenger({.color = colour, .isReserved = std::islower(c) != 0});
        }
    }
    for (const auto& [colour, reserved] : buses)
        level.AddBus({.color = colour, .reservedCount = static_cast<std::uint32_t>(reserved)});
    return level;
}

constexpr std::pair<ColorEnum, int> Blue{ColorEnum::Blue, 0};
constexpr std::pair<ColorEnum, int> Red{ColorEnum::Red, 0};
constexpr std::pair<ColorEnum, int> Yellow{ColorEnum::Yellow, 0};

// Replays the taps on the rules and tells whether they win.
bool TapsWin(const BoardRules& rules, const std::vector<int>& taps) {
    BoardState state = rules.Start();
    for (const int cell : taps)
        if (!rules.Tap(state, cell)) return false;
    return state.outcome == Outcome::Won;
}

TEST(Solver, GivesTheVerdictsKnownByHand) {
    struct Case {
        const char* name;
        LevelConfig level;
        int slots;
        bool solvable;
    };
    const std::vector<Case> cases = {
        // Two walled columns: the blue passengers stand under four others, who must all
        // wait at once for their buses.
        {"four waiting at once with five slots",
         Board({"#R#B#", "#R#Y#", "#R#Y#", "#Y###", "#B###", "#B###"}, {Blue, Red, Yellow}), 5, true},
        {"four waiting at once with four slots",
         Board({"#R#B#", "#R#Y#", "#R#Y#", "#Y###", "#B###", "#B###"}, {Blue, Red, Yellow}), 4, false},
        {"five waiting at once with five slots",
         Board({"#R#B#", "#R#B#", "#R#Y#", "#Y###", "#Y###", "#B###"}, {Blue, Red, Yellow}), 5, false},
        // The first red bus has no reserved seat: the reserved passenger on top parks and
        // boards the second, which keeps its seat.
        {"a reserved passenger waits for its seat", Board({"r", "R", "R", "R", "R", "R"}, {Red, {ColorEnum::Red, 1}}),
         2, true},
        {"a reserved passenger with nowhere to wait", Board({"r", "R", "R", "R", "R", "R"}, {Red, {ColorEnum::Red, 1}}),
         1, false},
        // Ordinary passengers never take the seat a reserved one is owed: the bus never fills.
        {"a reserved seat nobody takes", Board({"RRR"}, {{ColorEnum::Red, 1}, Red}), 5, false},
    };
    for (const Case& c : cases) {
        const BoardRules rules = std::get<BoardRules>(BoardRules::FromLevel(c.level, c.slots, 3));
        const Solution solution = Solve(rules);
        ASSERT_TRUE(solution.solvable.has_value()) << c.name;
        EXPECT_EQ(*solution.solvable, c.solvable) << c.name;
        if (c.solvable) {
            EXPECT_EQ(static_cast<int>(solution.taps.size()), rules.Passengers()) << c.name;
            EXPECT_TRUE(TapsWin(rules, solution.taps)) << c.name;
        }
    }
}

// A tunnel facing up into the top row's only cell sends its passengers out one by one in
// file order: three blue that must park, then three red for the red bus at the door.
TEST(Solver, EmptiesATunnelInItsOrder) {
    LevelConfig level = LevelConfig::EmptyConfig(1, 2);
    *level.GetCellConfig(0, 1) = CellConfig(RotationEnum::Up, {}, false);
    for (const ColorEnum colour : {ColorEnum::Blue, ColorEnum::Blue, ColorEnum::Blue, ColorEnum::Red, ColorEnum::Red,
                                   ColorEnum::Red})
        level.GetCellConfig(0, 1)->AddPassenger({.color = colour});
    level.AddBus({.color = ColorEnum::Red});
    level.AddBus({.color = ColorEnum::Blue});

    const Difficulty difficulty = Measure(level, 5, 7, {});
    EXPECT_EQ(difficulty.solution.solvable, true);
    EXPECT_EQ(difficulty.solution.taps, std::vector<int>(6, 0));
    EXPECT_EQ(difficulty.slotsNeeded, 4);  // three parked, and a slot still free
    EXPECT_EQ(difficulty.slack, 1);
}

TEST(Solver, SaysWhenALimitStoppedIt) {
    const LevelConfig level = Board({"#R#B#", "#R#Y#", "#R#Y#", "#Y###", "#B###", "#B###"}, {Blue, Red, Yellow});
    const BoardRules rules = std::get<BoardRules>(BoardRules::FromLevel(level, 5, 3));
    const Solution solution = Solve(rules, {.maxStates = 3, .timeoutSeconds = 60.0});
    EXPECT_FALSE(solution.solvable.has_value());
    EXPECT_EQ(solution.stopped, Stopped::MaxStates);
}

}  // namespace

namespace {

// The solver builds each key from its parent's; on random plays of generated boards that
// must give the key of the state itself.
TEST(BoardRules, AChildsKeyFromItsParentsIsItsOwnKey) {
    kerbside_rules::GenerateOptions options;
    options.cols = 6;
    options.rows = 6;
    options.tunnels = 2;
    options.reserved = 2;
    options.walls = 2;
    options.maxMoves = 30;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const auto level = kerbside_rules::RandomBoard(options, seed);
        if (!level) continue;
        const auto rules = std::get<kerbside_rules::BoardRules>(kerbside_rules::BoardRules::FromLevel(*level, 5, 3));
        engine::Random random(seed);
        kerbside_rules::BoardState state = rules.Start();
        std::vector<std::uint64_t> parent(rules.KeyWords()), child(rules.KeyWords()), own(rules.KeyWords());
        std::vector<int> movable;
        rules.Movable(state, movable);
        while (state.outcome == kerbside_rules::Outcome::Playing && !movable.empty()) {
            rules.Key(state, parent.data());
            const int cell = movable[static_cast<std::size_t>(random.Range(0, static_cast<int>(movable.size())))];
            rules.Move(state, cell);
            rules.ChildKey(parent.data(), cell, state, child.data());
            rules.Key(state, own.data());
            ASSERT_EQ(child, own) << "seed " << seed;
            rules.Movable(state, movable);
        }
    }
}

}  // namespace
