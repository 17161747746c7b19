#include "board/pathfinding.hpp"

#include <string>
#include <unordered_set>
#include <vector>

#include <pthread.h>

#include <gtest/gtest.h>

#include "board/slot.hpp"
#include "board/slot_exit.hpp"
#include "board_scene.hpp"
#include "engine/random.hpp"

namespace {

using board_test::BoardScene;
using board_test::MakeLevel;
using Tallowin::Library::LevelBasedGameplay::Config::CellArrayConfig;

std::vector<Vector2Int> Indices(const std::vector<IGridObject*>& route) {
    std::vector<Vector2Int> indices;
    for (const IGridObject* object : route) indices.push_back(object->GridIndex());
    return indices;
}

// Routes from the passenger at grid index `start`, on boards drawn as text (row 0 next to
// the exits, so level row r is grid row r + 1).
TEST(Pathfinding, RouteIsTheFirstTheSearchFindsUpLeftRightDown) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Vector2Int start;
        std::vector<Vector2Int> route;
    };
    const std::vector<Case> cases = {
        {"top row goes straight out", {"0.0", "000"}, {0, 1}, {{0, 0}}},
        {"left before right", {".0.", ".0."}, {1, 2}, {{0, 2}, {0, 1}, {0, 0}}},
        {"right when left is a wall", {".0.", "#0."}, {1, 2}, {{2, 2}, {2, 1}, {2, 0}}},
        // The way out on the right is three steps; the search turns left and takes seven.
        {"not the shortest", {"00.0", ".0.0", "...0"}, {1, 2},
         {{0, 2}, {0, 3}, {1, 3}, {2, 3}, {2, 2}, {2, 1}, {2, 0}}},
        // Left and right are dead ends; the way out leads down and round.
        {"down as the last resort", {"0000.", ".0.#.", "#.##.", "#...."}, {1, 2},
         {{1, 3}, {1, 4}, {2, 4}, {3, 4}, {4, 4}, {4, 3}, {4, 2}, {4, 1}, {4, 0}}},
        {"only dead ends", {"0#0", "#00", "..#"}, {1, 2}, {}},
        {"passengers block the only way", {"000", "000"}, {1, 2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s;
        s.level.RenderLevel(MakeLevel(c.rows));
        Slot* start = s.CellAt(c.start.x, c.start.y - 1);
        ASSERT_NE(start, nullptr);
        EXPECT_EQ(Indices(s.level.FoundShortPath(*start)), c.route);
    }
}

TEST(Pathfinding, TopRowFullLetsOnlyTheTopRowMove) {
    BoardScene s;
    s.level.RenderLevel(MakeLevel({"012", "345", "678"}));
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 3; ++y) {
            SCOPED_TRACE(::testing::Message() << "cell " << x << ", " << y);
            const auto route = s.level.FoundShortPath(*s.CellAt(x, y));
            EXPECT_EQ(s.PassengerAt(x, y)->CanMove(), y == 0);
            if (y == 0) {
                EXPECT_EQ(Indices(route), (std::vector<Vector2Int>{{x, 0}}));
            } else {
                EXPECT_TRUE(route.empty());
            }
        }
    }
}

TEST(Pathfinding, FirstObjectRegisteredForAnIndexStays) {
    BoardScene s;
    engine::Node& holder = s.scene.CreateNode("holder");
    auto& exit = s.scene.CreateNode("exit", &holder).AddComponent<SlotExit>();
    auto& cell = s.scene.CreateNode("cell", &holder).AddComponent<Slot>();
    auto& other = s.scene.CreateNode("other", &holder).AddComponent<Slot>();
    exit.SetGridIndex({4, 0});
    cell.SetGridIndex({4, 0});
    other.SetGridIndex({4, 1});
    Pathfinding& pathfinding = s.board.pathfinding;
    pathfinding.AddGridObjects({&exit, &cell});
    pathfinding.AddGridObjects({&other, &exit});
    EXPECT_EQ(pathfinding.GetGridObject({4, 0}), &exit);
    EXPECT_EQ(pathfinding.GetGridObject({4, 1}), &other);
    EXPECT_EQ(Indices(pathfinding.GetShortPath(other)), (std::vector<Vector2Int>{{4, 0}}));

    s.scene.DestroyImmediate(exit.node());
    EXPECT_EQ(pathfinding.GetGridObject({4, 0}), nullptr);
    EXPECT_TRUE(pathfinding.GetShortPath(other).empty());
    pathfinding.ResetPathfinding();
    EXPECT_EQ(pathfinding.GetGridObject({4, 1}), nullptr);
}

bool Adjacent(const Vector2Int& a, const Vector2Int& b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

// A random board: passengers, walls, tunnels facing any way, and empty cells.
board_test::LevelConfig RandomLevel(engine::Random& random) {
    auto level = MakeLevel({"."});
    level.gridX = random.Range(1, 10);
    level.gridY = random.Range(1, 10);
    level.cellMatrix.assign(static_cast<std::size_t>(level.gridY), CellArrayConfig(level.gridX));
    for (int y = 0; y < level.gridY; ++y) {
        for (int x = 0; x < level.gridX; ++x) {
            const int roll = random.Range(0, 20);
            if (roll < 7) {
                auto passenger = board_test::Passenger(random.Range(0, RealColorCount));
                passenger.isSecret = random.Range(0, 4) == 0;
                level.GetCellConfig(x, y)->AddPassenger(passenger);
            } else if (roll < 10) {
                level.GetCellConfig(x, y)->isDisabled = true;
            } else if (roll < 12) {
                board_test::PutTunnel(level, x, y, static_cast<RotationEnum>(random.Range(0, 4)), {1, 2});
            }
        }
    }
    return level;
}

// The look a refresh leaves on a standing passenger: body, outlines and size follow its
// movable state, and a hidden colour stays hidden while it is blocked.
void ExpectLookOfMovability(const Character& passenger) {
    const bool movable = passenger.CanMove();
    const bool hidden = passenger.IsSecret();
    const engine::Material& body = movable ? passenger.materialOn : hidden ? passenger.materialSecret : passenger.materialOff;
    EXPECT_EQ(passenger.meshRenderer->material(), body);
    EXPECT_EQ(passenger.strokeHighlight->activeSelf(), movable);
    EXPECT_EQ(passenger.stroke->activeSelf(), !movable && !hidden);
    EXPECT_EQ(passenger.model->localScale(), engine::Vec3(movable ? 1.0f : 0.97f));
}

// The flood fill that refreshes movability answers exactly what a search from each
// passenger would, every route the search returns walks through empty neighbouring cells
// to a single exit at its end, and each refresh leaves the look of the movable state, also
// on passengers whose outline something else changed in between.
TEST(Pathfinding, FloodFillFromTheExitsAgreesWithTheSearchOnRandomBoards) {
    for (std::uint64_t seed = 1; seed <= 150; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        engine::Random random(seed);
        BoardScene s;
        s.level.RenderLevel(RandomLevel(random));
        for (int round = 0; round < 3; ++round) {
            const auto waysOut = s.board.pathfinding.FindWaysOut();
            for (const auto& cell : s.level.Slots()) {
                if (cell->CharacterInTop() == nullptr) continue;
                const auto route = s.level.FoundShortPath(*cell);
                ASSERT_EQ(waysOut.HasRoute(cell->GridIndex()), !route.empty());
                ASSERT_EQ(cell->CharacterInTop()->CanMove(), !route.empty());
                ExpectLookOfMovability(*cell->CharacterInTop());
                Vector2Int at = cell->GridIndex();
                for (std::size_t i = 0; i < route.size(); ++i) {
                    ASSERT_TRUE(Adjacent(at, route[i]->GridIndex()));
                    const bool last = i + 1 == route.size();
                    ASSERT_EQ(dynamic_cast<SlotExit*>(route[i]) != nullptr, last);
                    if (!last) {
                        ASSERT_EQ(static_cast<Slot*>(route[i])->CharacterInTop(), nullptr);
                    }
                    at = route[i]->GridIndex();
                }
            }
            // Some passengers walk off; tunnels refill and movability is refreshed.
            for (const auto& cell : s.level.Slots()) {
                Character* passenger = cell->CharacterInTop();
                if (passenger == nullptr) continue;
                const int roll = random.Range(0, 8);
                if (roll < 2) cell->SetCharacterInTop(nullptr);
                if (roll == 2) passenger->SetStroke(!passenger->CanMove());
            }
            s.level.CheckIfTunnelsAreFree();
            s.level.CheckIfCharactersCanMove();
        }
    }
}

// Runs `work` on a thread whose stack is far smaller than a main thread's, so a search
// that used the call stack once per step would overflow on a long route.
void OnSmallStack(void (*work)(void*), void* argument) {
    struct Call {
        void (*work)(void*);
        void* argument;
    } call{work, argument};
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 128 * 1024);
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attributes,
                  [](void* raw) -> void* {
                      auto* c = static_cast<Call*>(raw);
                      c->work(c->argument);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A maze of the largest side the reader takes: one corridor snaking from the bottom row
// up to a single opening in the top row. The passenger at its far end walks all of it.
TEST(Pathfinding, LongestRouteOfTheLargestBoardNeedsNoDeepCallStack) {
    constexpr int side = 50;
    std::vector<std::string> rows(side, std::string(side, '.'));
    rows[0] = "." + std::string(side - 1, '#');
    for (int y = 2; y < side; y += 2) {
        rows[static_cast<std::size_t>(y)] = std::string(side, '#');
        rows[static_cast<std::size_t>(y)][y % 4 == 2 ? side - 1 : 0] = '.';
    }
    rows.back() = std::string(side - 1, '.') + "0";
    BoardScene s;
    s.level.RenderLevel(MakeLevel(rows));
    struct Search {
        BoardScene* scene;
        std::vector<IGridObject*> route;
    } search{&s, {}};
    OnSmallStack(
        [](void* raw) {
            auto* call = static_cast<Search*>(raw);
            call->route = call->scene->level.FoundShortPath(*call->scene->CellAt(side - 1, side - 1));
        },
        &search);

    ASSERT_GT(search.route.size(), 1000U);
    EXPECT_EQ(search.route.back()->GridIndex(), (Vector2Int{0, 0}));
    std::unordered_set<Vector2Int> seen;
    Vector2Int at{side - 1, side};
    for (const IGridObject* step : search.route) {
        ASSERT_TRUE(Adjacent(at, step->GridIndex()));
        ASSERT_TRUE(seen.insert(step->GridIndex()).second);
        at = step->GridIndex();
    }
}

}  // namespace
