/*
 * Builds the wall pieces in a real scene and reads them back from the nodes under the renderer.
 * One helper maps each piece to its column and row by undoing the spacing, another simply counts
 * them. The tests call Render directly or go through RenderLevel, then check placement, the
 * replacement of one build by the next, and what happens when a piece kind has no template.
 */
#include "board/wall_renderer.hpp"

#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "board/wall.hpp"
#include "board_scene.hpp"
#include "engine/log.hpp"

namespace {

using board_test::BoardScene;
using board_test::MakeLevel;
using board_test::Near;

struct Placed {
    WallViewType type;
    engine::Quat rotation;
    engine::Vec3 scale;
    float height;
};

// The pieces under the renderer by (column, row), read back from their local positions.
std::map<std::pair<int, int>, Placed> Pieces(const WallRenderer& renderer, float spacing) {
    std::map<std::pair<int, int>, Placed> pieces;
    for (const WallView* view : renderer.node().GetComponentsInChildren<WallView>(true)) {
        const engine::Node& tile = view->node();
        // Undoes the placement: x grows with the column and z falls with the row. The spacing must
        // be the one given to Render; rounding absorbs the float error.
        const int i = static_cast<int>(std::lround(tile.localPosition().x / spacing));
        const int j = static_cast<int>(std::lround(-tile.localPosition().z / spacing));
        // Two pieces at one position would overwrite each other here, so the tests take totals
        // from PieceCount.
        pieces[{i, j}] = {view->WallViewType(), tile.localRotation(), tile.localScale(), tile.localPosition().y};
    }
    return pieces;
}

int PieceCount(const WallRenderer& renderer) {
    return static_cast<int>(renderer.node().GetComponentsInChildren<WallView>(true).size());
}

TEST(WallRenderer, OneCellBoardPlacesTheExpectedPieces) {
    BoardScene s;
    const float spacing = 2.0f;  // the caller's spacing places the pieces; the scale stays 1.3
    s.board.wallRenderer.Render(MakeLevel({"."}), spacing);
    const auto pieces = Pieces(s.board.wallRenderer, spacing);
    EXPECT_EQ(pieces.count({0, 0}), 0u);
    struct Case {
        int i;
        int j;
        WallViewType type;
        float angle;
    };
    const std::vector<Case> cases = {
        {-1, 0, WallViewType::top_right, 0.0f},          {1, 0, WallViewType::top_right, -90.0f},
        {0, 1, WallViewType::top, 0.0f},                 {-1, 1, WallViewType::connector_topright, 0.0f},
        {1, 1, WallViewType::connector_topright, -90.0f}, {-3, 0, WallViewType::top, 0.0f},
        {-3, 3, WallViewType::no_walls, 0.0f},           {11, 11, WallViewType::no_walls, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "position " << c.i << ", " << c.j);
        ASSERT_EQ(pieces.count({c.i, c.j}), 1u);
        const Placed& piece = pieces.at({c.i, c.j});
        EXPECT_EQ(piece.type, c.type);
        // The absolute value accepts both signs of the quaternion, which stand for the same
        // rotation.
        EXPECT_GT(std::abs(glm::dot(piece.rotation, engine::FromEulerDegrees({0.0f, c.angle, 0.0f}))), 0.9999f);
        EXPECT_TRUE(Near(piece.scale, engine::Vec3(1.3f)));
        EXPECT_FLOAT_EQ(piece.height, -0.3f);
    }
    // On a 1 by 1 board the field ends at column -10 on the left and row 11 at the bottom, so
    // these lie just outside.
    EXPECT_EQ(pieces.count({-11, 0}), 0u);
    EXPECT_EQ(pieces.count({0, 12}), 0u);
}

TEST(WallRenderer, EachBuildReplacesThePiecesAndWallsOfTheLastOne) {
    BoardScene s;
    // The whole field minus the enabled cells: 24 * 13 - 4 = 308 for the first level and 25 * 14 -
    // 11 = 339 for the second.
    const auto count = [](int gridX, int gridY, int enabled) { return (gridX + 21) * (gridY + 11) - enabled; };

    s.level.RenderLevel(MakeLevel({"0.#", "#.."}));
    EXPECT_EQ(PieceCount(s.board.wallRenderer), count(3, 2, 4));
    // One Wall per disabled cell of the board itself; the pieces around the board do not add any.
    EXPECT_EQ(s.scene.FindObjectsOfType<Wall>().size(), 2u);

    s.level.ResetLevel();
    s.Run(board_test::kFrame);
    s.level.RenderLevel(MakeLevel({"....", "#...", "...."}));
    EXPECT_EQ(PieceCount(s.board.wallRenderer), count(4, 3, 11));
    EXPECT_EQ(s.scene.FindObjectsOfType<Wall>().size(), 1u);
    s.Run(board_test::kFrame);
    // Counts over the whole scene, so pieces of the first build that were merely detached from the
    // renderer would show up.
    EXPECT_EQ(s.scene.FindObjectsOfType<WallView>(true).size(), static_cast<std::size_t>(count(4, 3, 11)));
}

TEST(WallRenderer, KindWithoutATemplateIsLoggedOnceAndLeftBare) {
    BoardScene s;
    auto& templates = s.board.wallRenderer.WallViewPrefabs;
    // Takes away the template of the plain top piece, which the one-cell board needs at 20
    // positions.
    std::erase_if(templates, [](const WallViewPrefab& p) { return p.Type == WallViewType::top; });
    engine::LogCapture log;
    s.board.wallRenderer.Render(MakeLevel({"."}), Level::DISTANCE_BETWEEN_SLOTS);
    // One message for the kind, not one per position.
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "no wall piece template of kind 10"), 1);
    const auto pieces = Pieces(s.board.wallRenderer, Level::DISTANCE_BETWEEN_SLOTS);
    EXPECT_EQ(pieces.count({0, 1}), 0u);
    // Other kinds are still placed after the missing one was met.
    EXPECT_EQ(pieces.count({-1, 0}), 1u);
    // Row 0 away from the cell (19 positions) and the position below it would be plain tops.
    EXPECT_EQ(PieceCount(s.board.wallRenderer), (1 + 21) * (1 + 11) - 1 - 20);
}

}  // namespace
