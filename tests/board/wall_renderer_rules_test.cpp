/*
 * Checks the rules that pick a wall piece and its angle for a position from which of its eight
 * neighbours are open. Some tests go through a level config with WallPieceAt or WallPieces, others
 * hand the open neighbours straight to ChooseWallPiece. Fixed tables pin exact pieces, including
 * cases where several would fit. A sweep over all neighbour combinations uses a small model of
 * each piece's sides, turned by its angle, to check that walls face the open edges. The last test
 * checks the extent and order of the whole field around a board.
 */
#include "board/wall_renderer_rules.hpp"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using namespace WallRendererRules;
using Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

// A board drawn as text, row 0 first: '.' an enabled cell, '#' a disabled one.
LevelConfig Board(const std::vector<std::string>& rows) {
    // The first row sets the width, so the list must not be empty and no later row may be shorter.
    auto level = LevelConfig::EmptyConfig(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < level.gridY; ++y) {
        for (int x = 0; x < level.gridX; ++x) level.GetCellConfig(x, y)->isDisabled = rows[y][x] == '#';
    }
    return level;
}

TEST(WallRendererRules, OneCellBoard) {
    const auto level = Board({"."});
    struct Case {
        int i;
        int j;
        std::optional<WallPiece> piece;
    };
    // Column first, then row. The enabled cell has no piece. Left of it, (-1, 0) is open to the
    // exit row above and to the cell on its right, which gives top_right; (1, 0) mirrors that, and
    // a turn of -90 moves the walls to left and top. Diagonal positions get a connector, and (-3,
    // 3) touches nothing open.
    const std::vector<Case> cases = {
        {0, 0, std::nullopt},
        {-1, 0, WallPiece{WallViewType::top_right, 0}},
        {1, 0, WallPiece{WallViewType::top_right, -90}},
        {0, 1, WallPiece{WallViewType::top, 0}},
        {-1, 1, WallPiece{WallViewType::connector_topright, 0}},
        {1, 1, WallPiece{WallViewType::connector_topright, -90}},
        {-3, 0, WallPiece{WallViewType::top, 0}},
        {-3, 3, WallPiece{WallViewType::no_walls, 0}},
    };
    for (const auto& c : cases) EXPECT_EQ(WallPieceAt(level, c.i, c.j), c.piece) << c.i << ", " << c.j;
}

TEST(WallRendererRules, DisabledCellsInsideTheBoard) {
    struct Case {
        std::vector<std::string> board;
        int i;
        int j;
        WallPiece piece;
    };
    // The angle is compared exactly, even where another would look the same: open top and bottom
    // must give 180, not 0. Open left and right give the same piece at 90.
    const std::vector<Case> cases = {
        {{"...", ".#.", "..."}, 1, 1, {WallViewType::all_walls, 0}},
        {{"###", ".#.", "###"}, 1, 1, {WallViewType::top_bottom, 90}},
        {{"#.#", "###", "#.#"}, 1, 1, {WallViewType::top_bottom, 180}},
        {{"#.#", "##.", "###"}, 1, 1, {WallViewType::top_right, 0}},
        {{"###", "###", "###"}, 1, 1, {WallViewType::no_walls, 0}},
        {{"##.", ".##", "###"}, 1, 1, {WallViewType::topWithRightConnector, -90}},
        {{"#.", "##"}, 0, 1, {WallViewType::connector_topright, 0}},
        // Row 0 has the open exit row above it, so a disabled cell there faces it.
        {{"#", "."}, 0, 0, {WallViewType::top_bottom, 180}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WallPieceAt(Board(c.board), c.i, c.j), c.piece) << c.board[0] << " / " << c.board[1];
    }
}

TEST(WallRendererRules, TopRowOutsideTheBoardFacesTheExitRow) {
    const auto level = Board({"..", ".."});
    // Columns -1 and 2 are left out because they border the cells of row 0 and get a side wall
    // too. Column 12 is the last of the field, gridX + 10.
    for (const int i : {-10, -5, -2, 3, 6, 12}) {
        EXPECT_EQ(WallPieceAt(level, i, 0), (WallPiece{WallViewType::top, 0})) << i;
    }
}

// Edges clockwise from the top, corners clockwise from the top right; turning a piece by
// 90 degrees moves each one place on.
enum Edge { T, R, B, L };
// The values matter: Turned adds steps to them modulo 4, and the mask test uses them as bit
// numbers, with corners shifted by 4.
enum Corner { TR, BR, BL, TL };

std::set<int> Turned(const std::set<int>& sides, int angle) {
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // modulo. An angle of -90 gives -1, then 3 steps, which takes the top edge to the left.
    const int steps = ((angle / 90) % 4 + 4) % 4;
    std::set<int> turned;
    for (const int side : sides) turned.insert((side + steps) % 4);
    return turned;
}

std::set<int> WallEdges(WallViewType type) {
    switch (type) {
        case WallViewType::top:
        // The connector of this piece is not modelled, as corners are compared only when no edge
        // is open.
        case WallViewType::topWithRightConnector: return {T};
        case WallViewType::top_right: return {T, R};
        case WallViewType::top_bottom: return {T, B};
        case WallViewType::top_right_bottom: return {T, R, B};
        case WallViewType::all_walls: return {T, R, B, L};
        // Pieces made of connectors alone, and no_walls, have no wall edge.
        default: return {};
    }
}

std::set<int> ConnectorCorners(WallViewType type) {
    switch (type) {
        case WallViewType::connector_topright: return {TR};
        case WallViewType::connector_topright_bottomright: return {TR, BR};
        default: return {};
    }
}

// Over every combination of open neighbours: the turned piece has a wall on exactly the
// open edges, and with no open edge its connectors sit only at open corners (none at all
// when every corner is closed).
TEST(WallRendererRules, TurnedPieceFacesExactlyTheOpenSides) {
    for (int mask = 0; mask < 256; ++mask) {
        const auto bit = [mask](int n) { return (mask >> n & 1) == 1; };
        // Bits 0 to 3 are the edges and 4 to 7 the corners, both in enum order. Mask 9 has bits 0
        // and 3 set, so top and left are open, and top_right turned by -90 covers them.
        const OpenNeighbours open{.top = bit(0),
                                  .bottom = bit(2),
                                  .left = bit(3),
                                  .right = bit(1),
                                  .topLeft = bit(7),
                                  .topRight = bit(4),
                                  .bottomLeft = bit(6),
                                  .bottomRight = bit(5)};
        std::set<int> openEdges;
        std::set<int> openCorners;
        for (int n = 0; n < 4; ++n) {
            if (bit(n)) openEdges.insert(n);
            if (bit(n + 4)) openCorners.insert(n);
        }
        const auto piece = ChooseWallPiece(open);
        EXPECT_EQ(Turned(WallEdges(piece.type), piece.angle), openEdges) << "mask " << mask;
        if (!openEdges.empty()) continue;
        const auto corners = Turned(ConnectorCorners(piece.type), piece.angle);
        // Connectors may cover fewer corners than are open: with all four open, the chosen piece
        // has two. They must not be missing altogether, though, nor sit at a closed corner.
        EXPECT_EQ(corners.empty(), openCorners.empty()) << "mask " << mask;
        for (const int corner : corners) EXPECT_TRUE(openCorners.contains(corner)) << "mask " << mask;
    }
}

// Where several pieces would fit, the first matching rule decides.
TEST(WallRendererRules, FirstMatchingRuleDecidesBetweenFittingPieces) {
    struct Case {
        OpenNeighbours open;
        WallPiece piece;
    };
    // Some results leave an open corner bare. With both bottom corners open, the single connector
    // at 90 covers the bottom right only, although the double one turned by 90 would cover both.
    // Reordering the rules would change such results while the sweep over all masks could still
    // pass.
    const std::vector<Case> cases = {
        {{.topLeft = true, .topRight = true, .bottomLeft = true, .bottomRight = true},
         {WallViewType::connector_topright_bottomright, 0}},
        {{.topRight = true, .bottomLeft = true}, {WallViewType::connector_topright, 0}},
        {{.topLeft = true, .topRight = true, .bottomLeft = true}, {WallViewType::connector_topright_bottomright, -90}},
        {{.topLeft = true, .bottomRight = true}, {WallViewType::connector_topright, -90}},
        {{.bottomLeft = true, .bottomRight = true}, {WallViewType::connector_topright, 90}},
        {{.left = true, .topRight = true}, {WallViewType::topWithRightConnector, -90}},
        {{.left = true, .topLeft = true, .bottomLeft = true, .bottomRight = true}, {WallViewType::top, -90}},
        {{.right = true, .topLeft = true}, {WallViewType::top, 90}},
    };
    for (std::size_t n = 0; n < cases.size(); ++n) EXPECT_EQ(ChooseWallPiece(cases[n].open), cases[n].piece) << n;
}

TEST(WallRendererRules, FieldHasOnePiecePerClosedPosition) {
    const std::vector<std::vector<std::string>> boards = {{"."}, {"#"}, {".#.", "..."}, {"....", ".##.", "#..#"}};
    for (const auto& rows : boards) {
        const auto level = Board(rows);
        int enabled = 0;
        for (const auto& row : rows) enabled += static_cast<int>(std::count(row.begin(), row.end(), '.'));
        const auto pieces = WallPieces(level);
        // Columns run from -10 to gridX + 10 and rows from 0 to gridY + 10. For the one-cell board
        // that is 22 * 12 - 1 = 263 pieces.
        EXPECT_EQ(static_cast<int>(pieces.size()), (level.gridX + 21) * (level.gridY + 11) - enabled) << rows[0];

        // Column by column, row by row within a column, never on an enabled cell.
        std::pair<int, int> previous{-11, 0};
        for (const auto& placed : pieces) {
            EXPECT_GE(placed.column, -10);
            EXPECT_LE(placed.column, level.gridX + 10);
            EXPECT_GE(placed.row, 0);
            EXPECT_LE(placed.row, level.gridY + 10);
            // Pairs compare by column, then row, so a strict increase proves the order and rules
            // out duplicates. The start value lies one column before the field, which lets the
            // first piece pass.
            EXPECT_LT(previous, std::make_pair(placed.column, placed.row));
            previous = {placed.column, placed.row};
            // Most positions lie outside the grid, and those must count as disabled too.
            EXPECT_TRUE(IsDisabled(level.GetCellConfig(placed.column, placed.row)));
            EXPECT_EQ(WallPieceAt(level, placed.column, placed.row), placed.piece);
        }
    }
}

}  // namespace
