/*
 * Turns a level's open and closed cells into a list of wall pieces with angles. WallPieces scans
 * the field, WallPieceAt skips open cells and gathers the eight neighbours of closed ones, and
 * ChooseWallPiece maps them to a kind and a rotation. Diagonal neighbours decide the piece when
 * all four sides are closed, through ChooseCornerPiece, and otherwise matter just for a lone open
 * left side.
 */
#include "board/wall_renderer_rules.hpp"

namespace WallRendererRules {

using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

namespace {

// How far the field reaches beyond the left, right and bottom edges of the board.
constexpr int FieldMargin = 10;

// Reached with all four sides closed. Pairs are tested before single corners, because a
// single-corner test placed first would hide them. With topLeft and topRight open the right-hand
// pair is turned by -90, which brings its right edge to the top. With no corner open the result is
// still a piece, no_walls, so closed ground gets a tile too.
WallPiece ChooseCornerPiece(const OpenNeighbours& open) {
    if (open.topRight) {
        if (open.bottomRight) return {WallViewType::connector_topright_bottomright, 0};
        if (open.topLeft) return {WallViewType::connector_topright_bottomright, -90};
        return {WallViewType::connector_topright, 0};
    }
    if (open.topLeft) {
        if (open.bottomLeft) return {WallViewType::connector_topright_bottomright, 180};
        return {WallViewType::connector_topright, -90};
    }
    if (open.bottomRight) return {WallViewType::connector_topright, 90};
    if (open.bottomLeft) return {WallViewType::connector_topright, 180};
    return {WallViewType::no_walls, 0};
}

}  // namespace

bool IsDisabled(const CellConfig* cell) { return cell == nullptr || cell->isDisabled; }

WallPiece ChooseWallPiece(const OpenNeighbours& open) {
    const bool t = open.top;
    const bool b = open.bottom;
    const bool l = open.left;
    const bool r = open.right;
    if (t && b && l && r) return {WallViewType::all_walls, 0};
    if (!t && !b && !l && !r) return ChooseCornerPiece(open);
    // All four sides open was handled above, so top and bottom here imply a closed right side.
    // Order matters: three-sided cases come before the two-sided ones they contain. Left and top
    // open gives top_right at -90: its top wall turns to the left and its right wall to the top.
    if (l) {
        if (t && b) return {WallViewType::top_right_bottom, 180};
        if (t && r) return {WallViewType::top_right_bottom, -90};
        if (t) return {WallViewType::top_right, -90};
        if (b && r) return {WallViewType::top_right_bottom, 90};
        if (b) return {WallViewType::top_right, 180};
        if (r) return {WallViewType::top_bottom, 90};
        if (open.topRight) return {WallViewType::topWithRightConnector, -90};
        return {WallViewType::top, -90};
    }
    if (r) {
        if (t && b) return {WallViewType::top_right_bottom, 0};
        if (t) return {WallViewType::top_right, 0};
        if (b) return {WallViewType::top_right, 90};
        return {WallViewType::top, 90};
    }
    if (t && b) return {WallViewType::top_bottom, 180};
    if (t) return {WallViewType::top, 0};
    return {WallViewType::top, 180};
}

std::optional<WallPiece> WallPieceAt(const LevelConfig& level, int i, int j) {
    const auto open = [&level](int x, int y) { return !IsDisabled(level.GetCellConfig(x, y)); };
    if (open(i, j)) return std::nullopt;
    // The row above the board is the exit row, open along its whole length.
    const bool exitRowAbove = j == 0;
    // In row 0 the three upper neighbours count as open without asking the level, also for columns
    // beside the board. A closed position there with no other open neighbour gets top at angle 0.
    return ChooseWallPiece({
        .top = exitRowAbove || open(i, j - 1),
        .bottom = open(i, j + 1),
        .left = open(i - 1, j),
        .right = open(i + 1, j),
        .topLeft = exitRowAbove || open(i - 1, j - 1),
        .topRight = exitRowAbove || open(i + 1, j - 1),
        .bottomLeft = open(i - 1, j + 1),
        .bottomRight = open(i + 1, j + 1),
    });
}

std::vector<PlacedWallPiece> WallPieces(const LevelConfig& level) {
    std::vector<PlacedWallPiece> pieces;
    // Both bounds are inclusive: gridX = 5 scans columns -10 to 15.
    for (int i = -FieldMargin; i <= level.gridX + FieldMargin; ++i) {
        for (int j = 0; j <= level.gridY + FieldMargin; ++j) {
            if (const auto piece = WallPieceAt(level, i, j)) pieces.push_back({i, j, *piece});
        }
    }
    return pieces;
}

}  // namespace WallRendererRules
