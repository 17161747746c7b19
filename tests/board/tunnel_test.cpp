/*
 * Renders small boards with tunnels and follows the queued passengers as they come out. PutTunnel
 * turns a config cell into a tunnel with a queue of colour numbers, and RenderLevel already makes
 * the first release where the front cell is free. Later releases happen when a test empties the
 * front slot and calls CheckIfTunnelsAreFree. The results are read from the slot, the level's
 * character list and the number shown on the tunnel. The remaining cases settle which of two
 * tunnels goes first, which ones never release and how the model is turned.
 */
#include "board/tunnel.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_scene.hpp"

namespace {

using board_test::BoardScene;
using board_test::MakeLevel;
using board_test::Near;
using board_test::PutTunnel;

// The tunnel at the level's column x and row y.
Tunnel* TunnelAt(const Level& level, int x, int y) {
    for (const auto& tunnel : level.Tunnels()) {
        // A tunnel's grid index counts the exit row above the board as row 0, so config cell (1,
        // 2) is found at (1, 3). The result is null if no tunnel stands there, and the tests
        // dereference it directly, so they must ask for a cell they gave to PutTunnel.
        if (tunnel->GridIndex() == Vector2Int{x, y + 1}) return tunnel.Get();
    }
    return nullptr;
}

std::string Counter(const Tunnel& tunnel) { return tunnel.textCharactersLeft->Text(); }

// A quaternion and its negative describe the same rotation, hence the absolute value. The limit
// allows a difference of about 1.6 degrees.
bool SameRotation(const engine::Quat& a, const engine::Quat& b) { return std::abs(glm::dot(a, b)) > 0.9999f; }

TEST(Tunnel, ReleasedPassengerTakesTheFrontCellAtOnceAndGrowsOntoIt) {
    BoardScene s;
    auto level = MakeLevel({"#.#", "0..", "#.#"});
    PutTunnel(level, 1, 2, RotationEnum::Up, {4, 5, 6});
    // Reserves just the first in the queue, to see that the flag reaches the released character.
    level.GetCellConfig(1, 2)->passengers[0].isReserved = true;
    s.level.RenderLevel(level);

    Tunnel& tunnel = *TunnelAt(s.level, 1, 2);
    Slot& front = *s.CellAt(1, 1);
    Character* released = front.CharacterInTop();
    ASSERT_NE(released, nullptr);
    EXPECT_EQ(released->ColorType(), ColorEnum::Red);
    EXPECT_TRUE(released->isReserved);
    EXPECT_EQ(Counter(tunnel), "2");
    ASSERT_EQ(s.level.Characters().size(), 2u);
    // The list holds the passenger from the board and the released one, which is appended at the
    // end.
    EXPECT_EQ(s.level.Characters().back(), released);

    // Before any motion it already blocks the neighbour's only way out and has its own.
    EXPECT_TRUE(released->CanMove());
    // The passenger at (0, 1) has walls above and below, so the front cell at (1, 1) is its one
    // way out.
    EXPECT_FALSE(s.PassengerAt(0, 1)->CanMove());
    EXPECT_EQ(s.level.FoundShortPath(front).size(), 2u);

    engine::Node& body = released->node();
    EXPECT_EQ(body.parent(), nullptr);
    // The slot is taken at once, but the body starts inside the tunnel at scale zero and still has
    // to travel.
    EXPECT_TRUE(Near(body.position(), tunnel.GetWorldPosition()));
    EXPECT_TRUE(Near(body.localScale(), engine::Vec3(0.0f)));
    EXPECT_TRUE(Near(body.forward(), engine::Vec3(0.0f, 0.0f, 1.0f)));

    // After 0.3 seconds the body is still on its way; after 0.65 in total it must have arrived at
    // full size.
    s.Run(0.3f);
    EXPECT_FALSE(Near(body.position(), front.GetWorldPosition(), 0.01f));
    s.Run(0.35f);
    EXPECT_TRUE(Near(body.position(), front.GetWorldPosition()));
    EXPECT_TRUE(Near(body.localScale(), engine::Vec3(1.0f)));
    EXPECT_TRUE(SameRotation(body.rotation(), engine::kIdentity));
}

TEST(Tunnel, WaitsForAnEmptyFrontCellAndReleasesOneAtATime) {
    BoardScene s;
    auto level = MakeLevel({"0..", "...", "..."});
    PutTunnel(level, 0, 1, RotationEnum::Up, {1, 2, 3});
    s.level.RenderLevel(level);
    Tunnel& tunnel = *TunnelAt(s.level, 0, 1);
    Slot& front = *s.CellAt(0, 0);
    // The passenger at (0, 0) occupies the front cell, so rendering released nothing and all three
    // are still queued.
    EXPECT_EQ(Counter(tunnel), "3");
    ASSERT_EQ(s.level.Characters().size(), 1u);

    // The colours of queue entries 1, 2 and 3: passengers come out in the order they were queued.
    const std::vector<ColorEnum> order{ColorEnum::Orange, ColorEnum::LightBlue, ColorEnum::Purple};
    for (std::size_t i = 0; i < order.size(); ++i) {
        front.SetCharacterInTop(nullptr);  // the occupant walks off
        s.level.CheckIfTunnelsAreFree();
        ASSERT_NE(front.CharacterInTop(), nullptr);
        EXPECT_EQ(front.CharacterInTop()->ColorType(), order[i]);
        EXPECT_EQ(Counter(tunnel), std::to_string(order.size() - 1 - i));
        s.level.CheckIfTunnelsAreFree();  // the cell is taken again
        // Clearing the slot does not take the old occupant off the list, so it grows by one per
        // release: 2, 3, then 4.
        EXPECT_EQ(s.level.Characters().size(), 2 + i);
    }
    // With the queue used up, a free front cell changes nothing and the counter stays at 0.
    front.SetCharacterInTop(nullptr);
    s.level.CheckIfTunnelsAreFree();
    EXPECT_EQ(front.CharacterInTop(), nullptr);
    EXPECT_EQ(Counter(tunnel), "0");
    EXPECT_EQ(s.level.Characters().size(), 4u);
}

TEST(Tunnel, OfTwoTunnelsFacingOneCellTheFirstCreatedReleases) {
    struct Case {
        const char* name;
        Vector2Int first;
        RotationEnum firstFacing;
        Vector2Int second;
        RotationEnum secondFacing;
    };
    // Tunnels are created column by column, top row first within a column.
    const std::vector<Case> cases = {
        {"left column before right", {0, 1}, RotationEnum::Right, {2, 1}, RotationEnum::Left},
        {"upper row before lower", {1, 0}, RotationEnum::Down, {1, 2}, RotationEnum::Up},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s;
        auto level = MakeLevel({"...", "...", "..."});
        // The tunnel expected to lose is put in first, so the order of these calls cannot explain
        // the result.
        PutTunnel(level, c.second.x, c.second.y, c.secondFacing, {2, 2});
        PutTunnel(level, c.first.x, c.first.y, c.firstFacing, {1, 1});
        s.level.RenderLevel(level);
        ASSERT_NE(s.PassengerAt(1, 1), nullptr);
        // Orange is colour 1, which only the first tunnel's queue holds.
        EXPECT_EQ(s.PassengerAt(1, 1)->ColorType(), ColorEnum::Orange);
        EXPECT_EQ(Counter(*TunnelAt(s.level, c.first.x, c.first.y)), "1");
        EXPECT_EQ(Counter(*TunnelAt(s.level, c.second.x, c.second.y)), "2");
    }
}

TEST(Tunnel, WithoutAPlainFrontCellNeverReleases) {
    struct Case {
        const char* name;
        Vector2Int at;
        RotationEnum facing;
    };
    const std::vector<Case> cases = {
        {"top row facing the exits", {1, 0}, RotationEnum::Up},
        {"facing off the board", {0, 1}, RotationEnum::Left},
        {"facing a wall", {2, 1}, RotationEnum::Down},
        {"facing another tunnel", {1, 1}, RotationEnum::Right},
        {"no direction", {1, 1}, RotationEnum::None},
        // (0, 0) exactly, an exit, whatever the tunnel's own position.
        {"a value outside the four", {0, 1}, static_cast<RotationEnum>(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardScene s;
        auto level = MakeLevel({"...", "...", "..#"});
        // This tunnel is on the board in every case, and it is also the one that the "facing
        // another tunnel" case looks at from (1, 1).
        PutTunnel(level, 2, 1, RotationEnum::Down, {3, 3});  // faces the wall below it
        // For the "facing a wall" case the tunnel above is already the one under test.
        if (c.at != Vector2Int{2, 1}) PutTunnel(level, c.at.x, c.at.y, c.facing, {3, 3});
        s.level.RenderLevel(level);
        s.level.CheckIfTunnelsAreFree();
        EXPECT_EQ(Counter(*TunnelAt(s.level, c.at.x, c.at.y)), "2");
        EXPECT_TRUE(s.level.Characters().empty());
        // Searching the scene as well catches a passenger that was created but never entered in
        // the level's list.
        EXPECT_TRUE(s.scene.FindObjectsOfType<Character>(true).empty());
    }
}

TEST(Tunnel, ModelFacesTheTunnelsDirection) {
    struct Case {
        RotationEnum facing;
        float yaw;
    };
    // Unturned, the model faces down; left, up and right follow in steps of 90 degrees. Other
    // values leave it unturned.
    const std::vector<Case> cases = {{RotationEnum::Up, 180.0f},   {RotationEnum::Right, 270.0f},
                                     {RotationEnum::Down, 0.0f},   {RotationEnum::Left, 90.0f},
                                     {RotationEnum::None, 0.0f},   {static_cast<RotationEnum>(9), 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.facing));
        EXPECT_EQ(Level::GetRotationTunnel(c.facing), engine::Vec3(0.0f, c.yaw, 0.0f));
        BoardScene s;
        auto level = MakeLevel({"...", "...", "..."});
        PutTunnel(level, 1, 1, c.facing, {0, 0});
        s.level.RenderLevel(level);
        const Tunnel& tunnel = *TunnelAt(s.level, 1, 1);
        EXPECT_TRUE(SameRotation(tunnel.Model()->localRotation(), engine::FromEulerDegrees({0.0f, c.yaw, 0.0f})));
        // The turn is applied to the model alone, and the tunnel's own node stays unrotated.
        EXPECT_TRUE(SameRotation(tunnel.node().localRotation(), engine::kIdentity));
    }
}

}  // namespace
