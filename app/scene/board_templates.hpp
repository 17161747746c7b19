#pragma once
// The board's scene content: templates of a cell, an exit, a tunnel, a wall and the nine
// wall pieces, the camera presets for board sizes, the floor, the colour palette, and
// BuildBoard, which assembles the board's holders and components.
//
// Layout. The grid holder starts at BoardGridStart(), which centres every board on the
// world origin: a board of n rows spans z from -0.65 n to +0.65 n, and its exit row lies
// at z = 0.65 n + 0.65 (7.15 for 10 rows). The camera presets keep the ground up to
// z = kFramedTopZ in view above the board for every size from 3 to 10; the waiting slots
// and the bus line belong between the largest board's exit row and there.
#include <vector>

#include "board/camera_presets.hpp"
#include "board/color_palette.hpp"
#include "board/color_picker.hpp"
#include "board/level.hpp"
#include "board/pathfinding.hpp"
#include "board/player_input_detector.hpp"
#include "board/slot.hpp"
#include "board/slot_exit.hpp"
#include "board/tunnel.hpp"
#include "board/wall.hpp"
#include "board/wall_renderer.hpp"
#include "board/wall_view.hpp"
#include "engine/camera.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/prefab.hpp"
#include "engine/scene.hpp"
#include "play/bus.hpp"
#include "play/buses_manager.hpp"
#include "play/character.hpp"

namespace scene_content {

inline constexpr float kFramedTopZ = 13.5f;

engine::Vec3 BoardGridStart();

// A cell: a flat tile and a box collider on the Cell layer whose top lies below the
// origin of a passenger standing on it, so the tap test's downward cast finds the cell.
engine::Prefab<Slot> MakeSlotTemplate();
engine::Prefab<SlotExit> MakeSlotExitTemplate();
// A tunnel: a block whose open side faces its direction, and the counter label on a
// world-space canvas above it.
engine::Prefab<Tunnel> MakeTunnelTemplate();
// A wall object carries no look of its own: the wall pieces draw it.
engine::Prefab<Wall> MakeWallTemplate();
// One template for each kind the wall renderer chooses.
std::vector<WallViewPrefab> MakeWallPieceTemplates();
// One preset for each board size from 3 to 10, for a portrait 1080 x 1920 screen, seen
// from above and behind the bottom edge, looking towards the exits.
CameraPresets MakeCameraPresets();
// The ten colours' materials, in colour order.
ColorPalette MakeColorPalette();

// The main camera, placed for each board by the presets.
engine::Camera& BuildMainCamera(engine::Scene& scene, engine::Node* parent);
// A wide floor on the Ground layer under the board, which the tap test ignores.
engine::Node& BuildFloor(engine::Scene& scene, engine::Node* parent);
// The user-interface input dispatcher, with the clean-up that keeps a single one.
engine::Node& BuildEventSystem(engine::Scene& scene, engine::Node* parent);

struct BoardScene {
    Level& level;
    Pathfinding& pathfinding;
    WallRenderer& wallRenderer;
    Game::Scripts::Gameplay::PlayerInputDetector& playerInputDetector;
    ColorPicker& colorPicker;
};

// The board under `parent`: the level with its holders, templates, path finding, wall
// renderer and camera presets, the given passenger and bus templates and bus line; the
// tap detector; the colour picker; the floor. Build the main camera as well before the
// scene starts (the tap detector fetches it then).
BoardScene BuildBoard(engine::Scene& scene, engine::Node* parent, std::vector<CharacterPrefab> passengerTemplates,
                      std::vector<BusPrefab> busTemplates, BusesManager& busesManager);

}  // namespace scene_content
