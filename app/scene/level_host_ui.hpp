#pragma once
// The host of the level being played, in the gameplay scene: the LevelHost on the
// coordinator's node, wired as its level flow, and "MovesLabel" on the HUD canvas under
// the level label ("33 MOVES"), shown while a move limit applies.
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "game/host/level_host.hpp"
#include "play/gameplay_manager.hpp"

namespace scene_content {

Game::Scripts::Gameplay::LevelHost& AddLevelHost(engine::Scene& scene, GameplayManager& manager, engine::Node& hud);

}  // namespace scene_content
