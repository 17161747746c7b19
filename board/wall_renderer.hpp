#pragma once
// Draws the walls around and between the playable cells as tiles: one piece for every
// closed position of a field reaching ten positions beyond the board to the left, the
// right and below, and for every disabled cell. The pieces are the renderer's children.
#include <vector>

#include "board/level_config.hpp"
#include "board/wall_view.hpp"
#include "engine/component.hpp"
#include "engine/prefab.hpp"

class WallRenderer final : public engine::Component {
public:
    // ---- set with the scene: one template for each kind the renderer chooses.
    std::vector<WallViewPrefab> WallViewPrefabs;

    // Removes every child of the renderer (the previous board's pieces) at once, then
    // places the pieces for the level. A kind without a template is logged once per call
    // and its positions stay bare.
    void Render(const Tallowin::Library::LevelBasedGameplay::Config::LevelConfig& levelConfig,
                float distanceBetweenSlots);

    // Closed: absent (outside the board) or disabled.
    static bool IsDisabled(const Tallowin::Library::LevelBasedGameplay::Config::CellConfig* cellConfig);

private:
    // The first template of the kind, or null.
    const WallViewPrefab* FindPrefab(::WallViewType type) const;
};
