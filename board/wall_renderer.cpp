/*
 * Rebuilds the renderer's child tiles from a level's wall layout. Render clears the old children,
 * takes each placed piece from WallRendererRules, finds a template of its kind and instantiates it
 * under this node. The rules decide which piece stands where and at what angle; the code here
 * turns that into scene positions.
 */
#include "board/wall_renderer.hpp"

#include <set>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"

using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

void WallRenderer::Render(const LevelConfig& levelConfig, float distanceBetweenSlots) {
    // The pointers are gathered first, so the destroying loop does not walk the node's own child
    // list while removing from it.
    std::vector<engine::Node*> previous;
    for (const auto& child : node().children()) previous.push_back(child.get());
    for (engine::Node* child : previous) scene().DestroyImmediate(*child);

    std::set<::WallViewType> missing;
    for (const auto& placed : WallRendererRules::WallPieces(levelConfig)) {
        const WallViewPrefab* prefab = FindPrefab(placed.piece.type);
        if (prefab == nullptr) {
            if (missing.insert(placed.piece.type).second) {
                engine::Log::Error(fmt::format("Wall renderer: no wall piece template of kind {}; its positions stay bare",
                                               static_cast<int>(placed.piece.type)));
            }
            continue;
        }
        WallView* piece = scene().Instantiate(*prefab, &node());
        if (piece == nullptr) continue;
        engine::Node& tile = piece->node();
        const float d = distanceBetweenSlots;
        tile.SetLocalScale(engine::Vec3(1.3f));
        // Columns run along +x and rows along -z: with a spacing of 2, column 3, row 1 lands at
        // (6, -0.3, -2).
        tile.SetLocalPosition({static_cast<float>(placed.column) * d, -0.3f, -(d * static_cast<float>(placed.row))});
        tile.SetLocalEulerAngles({0.0f, static_cast<float>(placed.piece.angle), 0.0f});
    }
}

bool WallRenderer::IsDisabled(const CellConfig* cellConfig) { return WallRendererRules::IsDisabled(cellConfig); }

const WallViewPrefab* WallRenderer::FindPrefab(::WallViewType type) const {
    for (const auto& prefab : WallViewPrefabs) {
        if (prefab.Type == type) return &prefab;
    }
    return nullptr;
}
