/*
 * Renders boards in a test scene and checks what Level builds from a config, keeps up to date and
 * takes down again. Tests render a drawn board, then empty cells, remove passengers or let time
 * run, and compare the result; ResetLevel comes between two boards in one scene. Two coordinate
 * systems meet here: CellAt and PassengerAt take the drawing's column and row, while GridIndex and
 * the look-ups use a grid whose row 0 holds the exits, so drawn row r is grid row r + 1. The
 * camera presets are also tested on their own, without a scene.
 */
#include "board/level.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/slot_exit.hpp"
#include "board/wall.hpp"
#include "board_scene.hpp"
#include "engine/log.hpp"
#include "play/bus.hpp"
#include "play/slot_bus.hpp"

namespace {

using board_test::BoardScene;
using board_test::BusConfig;
using board_test::LevelConfig;
using board_test::MakeLevel;
using board_test::Near;
using board_test::Passenger;
using board_test::PutTunnel;

TEST(Level, PlacesCellsExitsAndPassengersOnTheGrid) {
    BoardScene s;
    auto level = MakeLevel({"0.#", "...", "#.1", "...", "..2"});
    PutTunnel(level, 1, 3, RotationEnum::Down, {3, 3});
    s.level.RenderLevel(level);

    const auto cells = s.scene.FindObjectsOfType<Slot>().size();
    const auto walls = s.scene.FindObjectsOfType<Wall>().size();
    const auto tunnels = s.scene.FindObjectsOfType<Tunnel>().size();
    // Each of the 3 x 5 positions becomes exactly one of cell, wall or tunnel: 12 + 2 + 1 = 15.
    // Exits are extra and stand outside this sum.
    EXPECT_EQ(cells + walls + tunnels, 15u);
    EXPECT_EQ(walls, 2u);
    EXPECT_EQ(tunnels, 1u);
    EXPECT_EQ(s.level.Slots().size(), 12u);

    ASSERT_EQ(s.level.SlotsExit().size(), 3u);
    for (int x = 0; x < 3; ++x) {
        const SlotExit& exit = *s.level.SlotsExit()[static_cast<std::size_t>(x)];
        EXPECT_EQ(exit.GridIndex(), (Vector2Int{x, 0}));
        // One local unit of an exit is 1.3 world units, as the world position checked below shows,
        // whereas a cell's local position already steps by 1.3.
        EXPECT_TRUE(Near(exit.node().localPosition(), {static_cast<float>(x), 0.0f, 1.0f}));
        // The exit row reads as the row just above row 0, one cell spacing away.
        const engine::Vec3 aboveRow0 = s.level.GridParent()->position() + engine::Vec3(1.3f * x, 0.0f, 1.3f);
        EXPECT_TRUE(Near(exit.GetWorldPosition(), aboveRow0));
    }

    const Slot& topLeft = *s.CellAt(0, 0);
    const Slot& bottomRight = *s.CellAt(2, 4);
    EXPECT_EQ(topLeft.GridIndex(), (Vector2Int{0, 1}));
    EXPECT_TRUE(Near(topLeft.node().localPosition(), {0.0f, 0.0f, 0.0f}));
    EXPECT_EQ(bottomRight.GridIndex(), (Vector2Int{2, 5}));
    // Column 2 and drawn row 4 give x = 2 * 1.3 = 2.6 and z = -4 * 1.3 = -5.2; rows run towards
    // negative z, away from the exits.
    EXPECT_TRUE(Near(bottomRight.node().localPosition(), {2.6f, 0.0f, -5.2f}));
    EXPECT_EQ(bottomRight.CellConfig().PassengerCount(), 1);

    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {2, 4}}) {
        const Character& passenger = *s.PassengerAt(x, y);
        // A passenger stands 0.3 in front of its cell's centre, towards the bottom of the board,
        // not on the centre itself.
        EXPECT_TRUE(Near(passenger.node().position(), s.CellAt(x, y)->GetWorldPosition() + engine::Vec3(0, 0, -0.3f)));
    }
    EXPECT_EQ(s.PassengerAt(2, 4)->ColorType(), ColorEnum::LightBlue);
}

// Each extra column moves the holder half a cell spacing to the left and each extra row half a
// spacing up: from 3 x 5 to 4 x 6, x goes from -1.45 to -2.1 and z from 3.75 to 4.4, 0.65 each.
// Measuring the second board from the initial position also shows that shifts do not add up over
// several levels.
TEST(Level, MovesTheGridHolderToCentreTheBoard) {
    BoardScene s;
    s.level.RenderLevel(LevelConfig::EmptyConfig(4, 6));
    EXPECT_TRUE(Near(s.level.GridParent()->position() - s.level.InitialGridParentPosition(), {-2.1f, 0.0f, 4.4f}));
    s.level.ResetLevel();
    s.level.RenderLevel(LevelConfig::EmptyConfig(3, 5));
    EXPECT_TRUE(Near(s.level.GridParent()->position() - s.level.InitialGridParentPosition(), {-1.45f, 0.0f, 3.75f}));
}

TEST(Level, NeighboursAndCellLookUp) {
    EXPECT_EQ(Level::GetNextSlotByDirection({3, 4}, RotationEnum::Up), (Vector2Int{3, 3}));
    EXPECT_EQ(Level::GetNextSlotByDirection({3, 4}, RotationEnum::Right), (Vector2Int{4, 4}));
    EXPECT_EQ(Level::GetNextSlotByDirection({3, 4}, RotationEnum::Down), (Vector2Int{3, 5}));
    EXPECT_EQ(Level::GetNextSlotByDirection({3, 4}, RotationEnum::Left), (Vector2Int{2, 4}));
    // A direction without a neighbour yields (0, 0), which lies in the exit row and so is never
    // the index of a cell. Callers cannot tell it from a real step to that exit.
    EXPECT_EQ(Level::GetNextSlotByDirection({3, 4}, RotationEnum::None), (Vector2Int{0, 0}));
    EXPECT_EQ(Level::GetNextSlotByDirection({3, 4}, static_cast<RotationEnum>(4)), (Vector2Int{0, 0}));

    BoardScene s;
    auto level = MakeLevel({"#..", "..."});
    PutTunnel(level, 1, 1, RotationEnum::Down, {0, 0});
    s.level.RenderLevel(level);
    EXPECT_EQ(s.level.GetSlotByGridIndex({0, 1}), nullptr);  // wall
    EXPECT_EQ(s.level.GetSlotByGridIndex({1, 2}), nullptr);  // tunnel
    EXPECT_EQ(s.level.GetSlotByGridIndex({1, 0}), nullptr);  // exit
    ASSERT_NE(s.level.GetSlotByGridIndex({2, 2}), nullptr);
    EXPECT_EQ(s.level.GetSlotByGridIndex({2, 2})->GridIndex(), (Vector2Int{2, 2}));
}

// At first (0, 0) is next to an exit and is revealed by the render itself. (0, 1) is shut in by
// the passengers above and to its right, so it stays secret, while (1, 1) can leave through the
// empty cell above it.
TEST(Level, SecretPassengerIsRevealedOnlyOnceItCanMove) {
    BoardScene s;
    auto level = MakeLevel({"0.", "00"});
    for (int y = 0; y < 2; ++y) level.GetCellConfig(0, y)->passengers[0].isSecret = true;
    s.level.RenderLevel(level);
    EXPECT_FALSE(s.PassengerAt(0, 0)->IsSecret());
    EXPECT_TRUE(s.PassengerAt(0, 1)->IsSecret());
    EXPECT_TRUE(s.PassengerAt(1, 1)->CanMove());

    s.CellAt(0, 0)->SetCharacterInTop(nullptr);
    // Movability is refreshed after the cell is emptied, so that the search sees the way up as
    // free; the same refresh also reveals the colour.
    s.level.CheckIfCharactersCanMove();
    EXPECT_FALSE(s.PassengerAt(0, 1)->IsSecret());
    EXPECT_TRUE(s.PassengerAt(0, 1)->CanMove());
}

TEST(Level, CameraTakesThePresetForTheBoardSize) {
    BoardScene s;
    s.level.RenderLevel(LevelConfig::EmptyConfig(4, 7));
    const CameraPreset expected = s.level.cameraPresets.GetPreset(4, 7);
    EXPECT_TRUE(Near(s.camera.node().position(), expected.cameraPosition));
    // A quaternion and its negative describe the same rotation, hence the absolute value. A dot
    // product above 0.9999 allows a difference of about 1.6 degrees.
    EXPECT_GT(std::abs(glm::dot(s.camera.node().rotation(), engine::FromEulerDegrees(expected.cameraRotation))), 0.9999f);
    EXPECT_FLOAT_EQ(s.camera.fieldOfView, expected.cameraFov);
}

// Every board from 3 to 10 on a side shows whole on the portrait screen, with the ground
// above it up to the top of the framed strip.
TEST(Level, CameraPresetsFitEveryBoardSizeOnAPortraitScreen) {
    for (int n = 3; n <= 10; ++n) {
        SCOPED_TRACE(::testing::Message() << "size " << n);
        BoardScene s;
        s.scene.SetScreenSize({1080.0f, 1920.0f});
        s.level.RenderLevel(LevelConfig::EmptyConfig(n, n));
        const engine::Vec3 first = s.CellAt(0, 0)->GetWorldPosition();
        const engine::Vec3 last = s.CellAt(n - 1, n - 1)->GetWorldPosition();
        // Slot positions are centres, so half a spacing is added to reach the outer edges of the
        // board.
        const float half = Level::DISTANCE_BETWEEN_SLOTS * 0.5f;
        const float left = first.x - half;
        const float right = last.x + half;
        // Corners are enough: as long as they are all in front of the camera, perspective keeps
        // straight lines straight, and whatever lies between them lands between them on the
        // screen.
        const std::vector<engine::Vec3> points = {
            {left, 0.0f, last.z - half},           {right, 0.0f, last.z - half},
            {left, 0.0f, scene_content::kFramedTopZ}, {right, 0.0f, scene_content::kFramedTopZ},
            {left, 1.5f, scene_content::kFramedTopZ}, {right, 1.5f, scene_content::kFramedTopZ},
        };
        for (const engine::Vec3& p : points) {
            const engine::Vec3 screen = s.camera.WorldToScreenPoint(p);
            // A point behind the camera can still project to x and y values inside the screen, so
            // its depth has to be checked as well.
            EXPECT_GT(screen.z, 0.0f);
            EXPECT_GE(screen.x, 0.0f);
            EXPECT_LE(screen.x, 1080.0f);
            EXPECT_GE(screen.y, 0.0f);
            EXPECT_LE(screen.y, 1920.0f);
        }
        // Seen from behind the bottom edge: the exits are higher on the screen than the
        // bottom row, and column 0 is on the left.
        EXPECT_LT(s.camera.node().position().z, last.z - half);
        EXPECT_GT(s.camera.WorldToScreenPoint(first).y, s.camera.WorldToScreenPoint(last).y);
        EXPECT_LT(s.camera.WorldToScreenPoint(first).x, s.camera.WorldToScreenPoint(last).x);
    }
}

TEST(Level, ResetLeavesNoPassengerBusOrCell) {
    BoardScene s;
    auto level = MakeLevel({"0.1", "234"});
    PutTunnel(level, 1, 1, RotationEnum::Up, {5, 6, 7});
    s.level.RenderLevel(level);
    s.Run(1.0f);
    // One passenger seated in the bus at the door, one parked (as in a waiting slot).
    Bus& bus = *s.buses.BusInGame();
    Character& seated = *s.PassengerAt(0, 0);
    // Leaving the board takes two steps: the cell must forget the passenger, and the level must
    // drop it from its list. The passenger object itself lives on and can then be seated.
    s.CellAt(0, 0)->SetCharacterInTop(nullptr);
    s.level.RemoveCharacter(seated);
    seated.SitOnSlotBus(bus.slotsBus.front().Get());
    // Instantiated straight into the scene, so the level never listed this passenger. The reset
    // must find it all the same.
    ASSERT_NE(s.scene.Instantiate(s.level.charactersPrefabs.front(), nullptr), nullptr);
    EXPECT_FALSE(s.level.IsAllCharactersInBus());

    // Held across the reset to show that the cell object is really destroyed, not just dropped
    // from the level's list.
    const engine::Ref<Slot> cell = s.CellAt(2, 0);
    s.level.ResetLevel();
    EXPECT_TRUE(s.scene.FindObjectsOfType<Character>(true).empty());
    EXPECT_TRUE(s.scene.FindObjectsOfType<Bus>(true).empty());
    EXPECT_TRUE(s.level.Slots().empty());
    EXPECT_TRUE(s.level.SlotsExit().empty());
    EXPECT_TRUE(s.level.Tunnels().empty());
    EXPECT_TRUE(s.level.IsAllCharactersInBus());
    // The grid index of the cell held above; a stale entry here would let routes on the next board
    // run through an old cell.
    EXPECT_EQ(s.board.pathfinding.GetGridObject({2, 1}), nullptr);

    // Passengers and buses must be gone as soon as ResetLevel returns, but cells, exits and
    // tunnels are looked for only after one more frame.
    s.Run(board_test::kFrame);
    EXPECT_FALSE(cell);
    EXPECT_TRUE(s.scene.FindObjectsOfType<Slot>(true).empty());
    EXPECT_TRUE(s.scene.FindObjectsOfType<SlotExit>(true).empty());
    EXPECT_TRUE(s.scene.FindObjectsOfType<Tunnel>(true).empty());

    // The next board's passengers are the ones refreshed after a move.
    s.level.RenderLevel(MakeLevel({"01", "23"}));
    EXPECT_FALSE(s.PassengerAt(0, 1)->CanMove());
    s.CellAt(0, 0)->SetCharacterInTop(nullptr);
    s.level.CheckIfCharactersCanMove();
    EXPECT_TRUE(s.PassengerAt(0, 1)->CanMove());
    // Emptying (0, 0) opens the way for (0, 1) only; (1, 1) still has passengers above it and to
    // its left.
    EXPECT_FALSE(s.PassengerAt(1, 1)->CanMove());
}

TEST(Level, WinTestCountsEveryPassengerNotYetSeated) {
    BoardScene s;
    s.level.RenderLevel(MakeLevel({"01", "2."}));
    std::vector<Character*> passengers;
    // The pointers are copied first, because RemoveCharacter changes the list this loop walks.
    for (const auto& c : s.level.Characters()) passengers.push_back(c.Get());
    ASSERT_EQ(passengers.size(), 3u);
    for (Character* passenger : passengers) {
        EXPECT_FALSE(s.level.IsAllCharactersInBus());
        s.level.RemoveCharacter(*passenger);
    }
    EXPECT_TRUE(s.level.IsAllCharactersInBus());
}

TEST(Level, KillingTweensStopsPassengersAndBusesWhereTheyAre) {
    BoardScene s;
    auto level = MakeLevel({"...", "..."});
    PutTunnel(level, 1, 1, RotationEnum::Up, {5, 6});
    s.level.RenderLevel(level);
    // Short enough that the tunnel's first passenger and the bus are still on their way, so there
    // are tweens left to kill.
    s.Run(0.2f);
    Character& released = *s.PassengerAt(1, 0);
    const engine::Vec3 stopped = released.node().position();
    // Fetched before the tweens are killed, since BusInGame returns null afterwards.
    Bus& bus = *s.buses.BusInGame();
    const engine::Vec3 busStopped = bus.node().position();
    s.level.KillBusesAndPassengersTweens();
    s.Run(1.0f);
    EXPECT_TRUE(Near(released.node().position(), stopped));
    EXPECT_FALSE(Near(released.node().position(), s.CellAt(1, 0)->GetWorldPosition(), 0.01f));
    EXPECT_TRUE(Near(bus.node().position(), busStopped));
    EXPECT_EQ(s.buses.BusInGame(), nullptr);
}

// A malformed record logs one error naming the level and the faulty entry, leaves that
// entry out and builds the rest.
TEST(Level, MalformedLevelLogsOneErrorAndBuildsTheRest) {
    struct Case {
        const char* name;
        void (*spoil)(LevelConfig&);
        const char* error;
        std::size_t cells;
        std::size_t passengers;
        std::size_t buses;
    };
    // The unspoilt level gives 6 cells, 6 passengers and 2 buses, and each row shows what one
    // fault costs. A short row loses its last cell and the passenger on it, a missing row loses
    // three of each, and a surplus cell is ignored. A bad colour costs only the passenger or bus
    // that has it; the cell stays.
    const std::vector<Case> cases = {
        {"short row", [](LevelConfig& l) { l.cellMatrix[1].cellArray.pop_back(); },
         "Level 7: row 1 has 2 cells but gridX is 3", 5, 5, 2},
        {"long row", [](LevelConfig& l) { l.cellMatrix[0].cellArray.emplace_back(); },
         "Level 7: row 0 has 4 cells but gridX is 3", 6, 6, 2},
        {"missing row", [](LevelConfig& l) { l.cellMatrix.pop_back(); },
         "Level 7: cellMatrix has 1 rows but gridY is 2", 3, 3, 2},
        {"passenger colour without a template",
         [](LevelConfig& l) { l.GetCellConfig(1, 0)->passengers[0].color = static_cast<ColorEnum>(12); },
         "Level 7: cell (1, 0) has a passenger of colour 12", 6, 5, 2},
        {"passenger without a colour",
         [](LevelConfig& l) { l.GetCellConfig(2, 1)->passengers[0].color = ColorEnum::None; },
         "Level 7: cell (2, 1) has a passenger of colour -1", 6, 5, 2},
        {"tunnel entry without a template",
         [](LevelConfig& l) {
             // Four passengers remain on cells of their own. The tunnel faces the emptied (0, 0)
             // and releases entry 0 there, which makes five; the valid entry still waiting inside
             // is not in Characters(). Entries are numbered from 0, so colour 12 is entry 1.
             PutTunnel(l, 0, 1, RotationEnum::Up, {1, 12, 2});
             l.GetCellConfig(0, 0)->passengers.clear();
         },
         "Level 7: tunnel cell (0, 1) has a passenger of colour 12 (entry 1)", 5, 5, 2},
        {"bus colour without a template",
         [](LevelConfig& l) { l.busConfigs[1].color = static_cast<ColorEnum>(12); },
         "Level 7: bus 1 has colour 12", 6, 6, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s;
        auto level = MakeLevel({"012", "34."});
        // Fills the one empty cell of the drawing, so that cells and passengers start out equal in
        // number.
        level.GetCellConfig(2, 1)->AddPassenger(Passenger(5));
        c.spoil(level);
        // Must exist before RenderLevel runs, as the error is logged while the level is being
        // built.
        engine::LogCapture log;
        s.level.RenderLevel(level, "Level 7");
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, ""), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, c.error), 1);
        EXPECT_EQ(s.level.Slots().size(), c.cells);
        EXPECT_EQ(s.level.Characters().size(), c.passengers);
        EXPECT_EQ(s.buses.BusesInstantiated().size(), c.buses);
    }
}

// Without a name argument the message falls back to the board's size, so a faulty record can still
// be recognised in the log.
TEST(Level, UnnamedLevelIsNamedBySize) {
    BoardScene s;
    auto level = MakeLevel({"0"});
    level.busConfigs[0].color = static_cast<ColorEnum>(-3);
    engine::LogCapture log;
    s.level.RenderLevel(level);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Level (1 x 1): bus 0 has colour -3"), 1);
}

TEST(CameraPresets, BlendsTowardsTheNextLargerSize) {
    // Every field is a multiple of x, so a single number per case shows whether position, rotation
    // and field of view were all blended with the same weight.
    const auto item = [](int size, float x) { return CameraPresetItem{size, {{x, 2 * x, 3 * x}, {x, 0, 0}, x}}; };
    CameraPresets fiveSevenNine;
    fiveSevenNine.presets = {item(5, 50), item(7, 70), item(9, 90)};
    // The gap of three leaves 6 nearer to 5 and 7 nearer to 8, which gives both roundings without
    // a tie.
    CameraPresets fiveEight;
    fiveEight.presets = {item(5, 50), item(8, 80)};
    struct Case {
        const char* name;
        const CameraPresets* presets;
        int gridX;
        int gridY;
        float x;
    };
    // The larger side is the size looked up, and the nearest preset is the base. If the base is
    // smaller, it is blended towards the next one: size 8 takes 7 with t = (8 - 7) / (9 - 7) =
    // 0.5, so 70 + 0.5 * 20 = 80; size 6 takes 5 with t = 1/3, so 50 + 30 / 3 = 60. A base above
    // the size, or one with nothing larger after it, is returned as it is.
    const std::vector<Case> cases = {
        {"exact size", &fiveSevenNine, 7, 3, 70},
        {"tie between 7 and 9: lower 7, t 0.5", &fiveSevenNine, 6, 8, 80},
        {"nearest 5 below, towards 8: t 1/3", &fiveEight, 6, 2, 60},
        {"nearest 8 above: its item unchanged", &fiveEight, 7, 7, 80},
        {"wide board looks up its width", &fiveSevenNine, 12, 4, 90},
        {"tall board looks up its height", &fiveSevenNine, 4, 12, 90},
        {"below every size", &fiveSevenNine, 2, 3, 50},
        {"negative sizes count as 0", &fiveSevenNine, -4, -1, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CameraPreset preset = c.presets->GetPreset(c.gridX, c.gridY);
        // A tolerance is needed because a weight such as 1/3 has no exact float value.
        EXPECT_TRUE(Near(preset.cameraPosition, {c.x, 2 * c.x, 3 * c.x}, 1e-3f));
        EXPECT_TRUE(Near(preset.cameraRotation, {c.x, 0, 0}, 1e-3f));
        EXPECT_NEAR(preset.cameraFov, c.x, 1e-3f);
    }
}

}  // namespace
