#pragma once
// Which wall piece a closed board position gets, from which of its eight neighbours are
// open. The field runs ten positions beyond the board to the left, the right and below;
// the row above the board is the open exit row. Enabled cells are open and get no piece.
#include <cstdint>
#include <optional>
#include <vector>

#include "board/level_config.hpp"

// The name says on which edges of the unrotated piece the walls stand, the top edge being
// the one towards the exits.
enum class WallViewType : int32_t {
    no_walls = 0,
    top = 10,
    topWith2Connectors = 11,
    topWithLeftConnector = 12,
    topWithRightConnector = 13,
    top_right = 20,
    top_right_bottom = 30,
    top_bottom = 40,
    all_walls = 50,
    connector_all = 60,
    connector_topright = 70,
    connector_topright_bottomright = 80,
    connectorB_topright = 81,
    connectorB_topleft = 82,
    connectorB_top = 83,
    nothing = 90,
};

namespace WallRendererRules {

// Open neighbours of a position; top is towards the exits.
struct OpenNeighbours {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    bool topLeft = false;
    bool topRight = false;
    bool bottomLeft = false;
    bool bottomRight = false;
};

// A piece and its angle in degrees about the vertical axis: 90 turns the piece's top edge
// to the right edge, 180 to the bottom edge, -90 to the left edge.
struct WallPiece {
    WallViewType type = WallViewType::nothing;
    int angle = 0;

    bool operator==(const WallPiece&) const = default;
};

// A piece at column i, row j of the level (j = 0 is the row next to the exits).
struct PlacedWallPiece {
    int column = 0;
    int row = 0;
    WallPiece piece;

    bool operator==(const PlacedWallPiece&) const = default;
};

// Closed: outside the board (nullptr) or a disabled cell.
bool IsDisabled(const Tallowin::Library::LevelBasedGameplay::Config::CellConfig* cell);

// The piece for a closed position.
WallPiece ChooseWallPiece(const OpenNeighbours& open);

// The piece at (i, j), or nothing when the position is an enabled cell.
std::optional<WallPiece> WallPieceAt(const Tallowin::Library::LevelBasedGameplay::Config::LevelConfig& level, int i,
                                     int j);

// Every piece of the field, column by column from -10 to gridX + 10, and within a column
// row by row from 0 to gridY + 10.
std::vector<PlacedWallPiece> WallPieces(const Tallowin::Library::LevelBasedGameplay::Config::LevelConfig& level);

}  // namespace WallRendererRules
