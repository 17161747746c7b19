// The solver's rules and the real gameplay scene, stepped side by side on random levels
// with random taps and compared after every tap: who stands where, the bus at the door
// and its seats, what each waiting slot holds, won or lost.
#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>

#include "app/sim_world.hpp"
#include "engine/random.hpp"
#include "play/bus.hpp"
#include "play/buses_manager.hpp"
#include "play/character.hpp"
#include "play/slot_bus.hpp"
#include "play/slot_waiting.hpp"
#include "play/slots_manager.hpp"
#include "board/level.hpp"
#include "board/slot.hpp"
#include "tools/levels/board_rules.hpp"
#include "tools/levels/difficulty.hpp"
#include "tools/levels/generator.hpp"

namespace {

using namespace kerbside_rules;
using Tallowin::Library::LevelBasedGameplay::Config::BusConfig;
using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

// Each batch is a test of its own with its own seed: 6 batches of 50 make 300 levels.
constexpr int kBatches = 6;  // run side by side under CTest
constexpr int kLevelsABatch = 50;
constexpr int kTapsALevel = 30;

// Small boards with every feature the rules know, and bus lines that need not match the
// passengers: exhausted lines and stuck boards are part of the game too.
LevelConfig RandomLevel(engine::Random& random) {
    // Range leaves out its upper bound, so boards have 2 to 5 columns and rows, and 2 or 3
    // colours.
    const int cols = random.Range(2, 6);
    const int rows = random.Range(2, 6);
    const int colours = random.Range(2, 4);
    auto passenger = [&] {
        return PassengerConfig{.color = static_cast<ColorEnum>(random.Range(0, colours)),
                               .isSecret = random.Range(0, 5) == 0,
                               .isReserved = random.Range(0, 6) == 0};
    };
    LevelConfig level = LevelConfig::EmptyConfig(cols, rows);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            CellConfig& cell = *level.GetCellConfig(x, y);
            // Out of 20 values, 0 and 1 make a wall, 2 and 3 a tunnel, 4 to 16 a single passenger,
            // and 17 to 19 leave the cell empty.
            const int kind = random.Range(0, 20);
            if (kind < 2) {
                cell.isDisabled = true;
                if (kind == 1) cell.AddPassenger(passenger());  // ignored under a wall
            } else if (kind < 4) {
                // The direction is drawn without looking at the neighbours, so a tunnel may face a
                // wall or the edge and keep its two or three passengers.
                cell.cellOrientation = static_cast<RotationEnum>(random.Range(-1, 4));
                for (int k = random.Range(2, 4); k > 0; --k) cell.AddPassenger(passenger());
            } else if (kind < 17) {
                cell.AddPassenger(passenger());
            }
        }
    }
    // Half the lines seat exactly the passengers, with their reserved seats, in a random
    // order, so that levels are also won; the others are random.
    std::vector<int> passengers(static_cast<std::size_t>(colours), 0);
    std::vector<int> reserved(static_cast<std::size_t>(colours), 0);
    // Passengers under a wall are left out of both counts, since they never come into play and
    // would ask for seats nobody takes.
    for (const auto& row : level.cellMatrix)
        for (const auto& cell : row.cellArray)
            for (const auto& p : cell.isDisabled ? std::vector<PassengerConfig>{} : cell.passengers) {
                ++passengers[static_cast<std::size_t>(p.color)];
                reserved[static_cast<std::size_t>(p.color)] += p.isReserved ? 1 : 0;
            }
    std::vector<BusConfig> line;
    if (random.Range(0, 2) == 0) {
        for (int c = 0; c < colours; ++c) {
            // One bus for each three passengers begun: 7 of a colour give buses at 0, 3 and 6, so
            // the last one has two seats to spare.
            for (int seats = 0; seats < passengers[static_cast<std::size_t>(c)]; seats += 3) {
                // Reserved seats go to the first buses of the colour: 4 reserved among 5
                // passengers become 3 on the first bus and 1 on the second.
                const int owed = std::min(reserved[static_cast<std::size_t>(c)], 3);
                reserved[static_cast<std::size_t>(c)] -= owed;
                line.push_back({.color = static_cast<ColorEnum>(c), .reservedCount = static_cast<std::uint32_t>(owed)});
            }
        }
        // A Fisher-Yates shuffle drawing from the same generator, so the seed fixes the bus order
        // too.
        for (int i = static_cast<int>(line.size()) - 1; i > 0; --i)
            std::swap(line[static_cast<std::size_t>(i)], line[static_cast<std::size_t>(random.Range(0, i + 1))]);
    }
    // Reached by the random half, and by a board whose passengers fill fewer than two buses; the
    // bus line needs at least two. The replacement has 2 to 6 buses, about one in five with 1 to 3
    // reserved seats.
    if (line.size() < 2) {
        line.clear();
        for (int b = random.Range(2, 7); b > 0; --b)
            line.push_back({.color = static_cast<ColorEnum>(random.Range(0, colours)),
                            .reservedCount = static_cast<std::uint32_t>(random.Range(0, 5) == 0 ? random.Range(1, 4) : 0)});
    }
    for (const auto& bus : line) level.AddBus(bus);
    return level;
}

// Brings a scene character into the rules' form. `isSecret` is not part of the code, so a
// difference in it alone goes unnoticed.
PassengerCode CodeOf(const Character* character) {
    if (!character) return kNoPassenger;
    return Code(static_cast<int>(character->ColorType()), character->isReserved);
}

// A reserved passenger of colour 2 reads "2r", an empty place ".".
std::string Name(PassengerCode code) {
    if (code == kNoPassenger) return ".";
    return fmt::format("{}{}", ColourOf(code), IsReserved(code) ? "r" : "");
}

// Every difference between the scene and the rules' state, one line each.
std::vector<std::string> Differences(const scene_content::GameplayScene& game, const BoardRules& rules,
                                     const BoardState& state, bool won, bool lost) {
    std::vector<std::string> differences;
    const Outcome sceneOutcome = won ? Outcome::Won : lost ? Outcome::Lost : Outcome::Playing;
    if (sceneOutcome != state.outcome)
        differences.push_back(fmt::format("outcome: scene {} rules {}", static_cast<int>(sceneOutcome),
                                          static_cast<int>(state.outcome)));
    for (int y = 0; y < rules.GridY(); ++y) {
        for (int x = 0; x < rules.GridX(); ++x) {
            // The scene's grid has one more row ahead of the level's, hence y + 1. The rules
            // number cells row by row: with 4 columns, (2, 1) is cell 6 there and (2, 2) in the
            // scene. A missing slot counts as empty.
            const Slot* slot = game.level->GetSlotByGridIndex({x, y + 1});
            const PassengerCode scene = slot ? CodeOf(slot->CharacterInTop()) : kNoPassenger;
            const PassengerCode model = rules.Occupant(state, x + y * rules.GridX());
            if (scene != model)
                differences.push_back(fmt::format("cell ({}, {}): scene {} rules {}", x, y, Name(scene), Name(model)));
        }
    }
    // Waiting slots are matched by their order among the open ones, not by ID: when the first is
    // locked, the second is compared with `state.slots[0]`. If the scene opens more than the rules
    // know, the extra ones are compared with an empty place and the count is reported below.
    int open = 0;
    for (const auto& slot : game.slotsManager->Slots()) {
        if (!slot->Unlocked()) continue;
        const PassengerCode scene = CodeOf(slot->characterInTop.Get());
        const PassengerCode model = open < rules.OpenSlots() ? state.slots[static_cast<std::size_t>(open)] : kNoPassenger;
        if (scene != model)
            differences.push_back(fmt::format("waiting slot {}: scene {} rules {}", slot->ID, Name(scene), Name(model)));
        ++open;
    }
    if (open != rules.OpenSlots()) differences.push_back(fmt::format("{} open slots in the scene", open));
    // A lost level has no bus at the door any more.
    if (state.outcome != Outcome::Lost && rules.BusCount() > 0) {
        // The scene has no bus number, so the bus is found by its address in the list of
        // instantiated buses; the rules count along the same line. A bus not in that list gives
        // -1.
        const Bus* bus = game.busesManager->BusInGame();
        const auto& buses = game.busesManager->BusesInstantiated();
        int index = -1;
        for (std::size_t i = 0; i < buses.size(); ++i)
            if (buses[i].Get() == bus) index = static_cast<int>(i);
        int seated = 0;
        if (bus)
            for (const auto& seat : bus->slotsBus) seated += seat && seat->characterInTop ? 1 : 0;
        const int reserved = bus ? bus->reservedSlots : -1;
        if (index != state.bus || seated != state.seated || reserved != state.reservedLeft)
            differences.push_back(fmt::format("bus at the door: scene {} with {} seated, {} reserved left; rules {} "
                                              "with {}, {}",
                                              index, seated, reserved, state.bus, state.seated, state.reservedLeft));
    }
    return differences;
}

class BoardRulesAgreement : public ::testing::TestWithParam<int> {};

TEST_P(BoardRulesAgreement, TheRulesAndTheSceneAgreeAfterEveryTapOnRandomLevels) {
    // The seed depends on the batch number alone, so a failing level comes back on the next run.
    // An added or removed draw changes each level after it.
    engine::Random random(static_cast<std::uint64_t>(20261223 + GetParam()));
    int taps = 0;
    int walks = 0;
    int wins = 0;
    int losses = 0;
    for (int levelIndex = 0; levelIndex < kLevelsABatch; ++levelIndex) {
        const LevelConfig level = RandomLevel(random);
        // Below level 100 the first and last waiting slots are locked; from it all are open.
        const bool allOpen = random.Range(0, 4) == 0;
        // The stored level decides what the scene unlocks, and the rules must be told the same:
        // all 7 slots, or 5 when the first and last are locked.
        const int storedLevel = allOpen ? 100 : 2;
        const BoardRules rules = std::get<BoardRules>(BoardRules::FromLevel(level, allOpen ? 7 : 5, 3));
        BoardState state = rules.Start();

        // Declared before the world, so the folder with the level file outlives the simulation
        // that loads it.
        sim_test::TempFolder folder;
        kerbside_sim::SimOptions options;
        options.level = storedLevel;
        options.levelFile = folder.Write("level.json", LevelFileText(level));
        options.dt = 1.0f / 30.0f;
        sim_test::SimWorld world(options);
        world.Script("until interactive 5\n");
        const auto& game = world.sim->game();
        const std::string where = fmt::format("level {}:\n{}", levelIndex, LevelFileText(level));
        // Both look through the events recorded since the world was built, so they stay true once
        // the event has come.
        auto won = [&] { return !world.Named("win").empty(); };
        auto lost = [&] { return !world.Named("lose").empty(); };

        std::vector<std::string> differences = Differences(game, rules, state, won(), lost());
        ASSERT_TRUE(differences.empty()) << where << "at the start: " << fmt::format("{}", fmt::join(differences, "\n"));
        std::vector<int> movable;
        std::string history;
        for (int t = 0; t < kTapsALevel && state.outcome == Outcome::Playing; ++t) {
            rules.Movable(state, movable);
            const int cells = rules.GridX() * rules.GridY();
            // Three taps in four go to a passenger who can move. The rest go anywhere, also to
            // walls, empty cells and blocked passengers, to check that both sides ignore the same
            // taps.
            const int cell = !movable.empty() && random.Range(0, 4) != 0
                                 ? movable[static_cast<std::size_t>(random.Range(0, static_cast<int>(movable.size())))]
                                 : random.Range(0, cells);
            // Must be measured before rules.Tap, which moves the passenger and changes the state
            // the route is read from.
            const int route = RouteLength(rules, state, cell);
            // Marks where this tap's events begin, so that an earlier walk is not taken for this
            // one.
            const std::size_t before = world.events.size();
            world.sim->Tap(cell % rules.GridX(), cell / rules.GridX(), 0);
            TapReport report;
            // The rules answer at once and their answer sets how long the scene may animate: a
            // route of 4 with one bus change waits 1.0 + 0.6 + 1.6 = 3.2, an ignored tap 0.1. Too
            // short a wait would compare a passenger still on the way.
            const bool walked = rules.Tap(state, cell, &report);
            // Long enough for the longest walk on these boards and every bus change.
            world.sim->Wait(walked ? 1.0 + 0.15 * route + 1.6 * report.busChanges : 0.1);
            ++taps;
            walks += walked ? 1 : 0;
            // Printed with the level on failure, so that the taps can be replayed by hand.
            history += fmt::format("tap {} {}{}\n", cell % rules.GridX(), cell / rules.GridX(), walked ? "" : " (stays)");

            bool sceneWalked = false;
            for (std::size_t i = before; i < world.events.size(); ++i)
                if (world.events[i]["event"] == "tap") sceneWalked = world.events[i]["outcome"] == "walk";
            // Stops the whole batch: once the two sides have parted, later comparisons would only
            // repeat the first difference.
            ASSERT_EQ(sceneWalked, walked) << where << history;
            differences = Differences(game, rules, state, won(), lost());
            ASSERT_TRUE(differences.empty()) << where << history << fmt::format("{}", fmt::join(differences, "\n"));
            if (movable.empty()) break;  // a stuck board: one ignored tap shows it
        }
        // A level that gets stuck or uses up its 30 taps is still Playing and counts as neither.
        wins += state.outcome == Outcome::Won ? 1 : 0;
        losses += state.outcome == Outcome::Lost ? 1 : 0;
    }
    // The random levels reach wins and losses, and most taps walk.
    EXPECT_GT(walks, taps / 2);
    // Guards the test itself: if a change to RandomLevel left no level won, the comparison would
    // pass without ever checking a win.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

INSTANTIATE_TEST_SUITE_P(Batches, BoardRulesAgreement, ::testing::Range(0, kBatches));

}  // namespace
