#include "app/scene/board_templates.hpp"

#include <string>
#include <utility>

#include "app/scene/colour_looks.hpp"
#include "app/scene/layers.hpp"
#include "app/scene/ui_layout.hpp"
#include "board/event_system.hpp"
#include "board/event_system_clean_up.hpp"
#include "engine/look.hpp"
#include "engine/physics.hpp"
#include "engine/ui.hpp"

namespace scene_content {

namespace {

const engine::Material kCellMaterial{"cell", {0.86f, 0.87f, 0.9f, 1.0f}};
const engine::Material kExitMaterial{"exit", {0.35f, 0.37f, 0.42f, 1.0f}};
const engine::Material kTunnelMaterial{"tunnel", {0.42f, 0.3f, 0.22f, 1.0f}};
const engine::Material kTunnelMouthMaterial{"tunnelMouth", {0.1f, 0.08f, 0.07f, 1.0f}};
const engine::Material kKerbMaterial{"kerb", {0.62f, 0.64f, 0.68f, 1.0f}};
const engine::Material kWallMaterial{"wall", {0.32f, 0.34f, 0.4f, 1.0f}};
const engine::Material kFloorMaterial{"floor", {0.28f, 0.3f, 0.33f, 1.0f}};

engine::Node& Box(engine::Scene& scene, engine::Node& parent, const std::string& name, const engine::Vec3& center,
                  const engine::Vec3& size, const engine::Material& material) {
    engine::Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(center);
    node.SetLocalScale(size);
    node.AddComponent<engine::MeshRenderer>(engine::Mesh::Cube, std::vector<engine::Material>{material});
    return node;
}

// Wall pieces are unit tiles (the renderer scales them by the cell spacing) lying on a
// kerb slab; the top edge is +z, towards the exits. Walls stand along edges, connectors
// are posts in corners.
enum Edge { TopEdge, RightEdge, BottomEdge, LeftEdge };
enum Corner { TopRight, BottomRight };

// The camera looks at the board from its bottom edge, so a wall along a bottom edge is a
// low kerb: a full-height one would cut off the passengers standing just above it.
// The slab under the walls is thin, so that it hides no part of a passenger standing on
// the next cell.
constexpr float kSlabHeight = 0.015f;
constexpr float kWallCentre = kSlabHeight + 0.15f;
constexpr float kKerbHeight = 0.08f;
constexpr float kKerbCentre = kSlabHeight + kKerbHeight * 0.5f;

void WallAlong(engine::Scene& scene, engine::Node& piece, Edge edge) {
    const engine::Vec3 alongX{1.0f, 0.3f, 0.1f};
    const engine::Vec3 kerb{1.0f, kKerbHeight, 0.1f};
    const engine::Vec3 alongZ{0.1f, 0.3f, 1.0f};
    switch (edge) {
        case TopEdge: Box(scene, piece, "wallTop", {0.0f, kWallCentre, 0.45f}, alongX, kWallMaterial); break;
        case RightEdge: Box(scene, piece, "wallRight", {0.45f, kWallCentre, 0.0f}, alongZ, kWallMaterial); break;
        case BottomEdge: Box(scene, piece, "wallBottom", {0.0f, kKerbCentre, -0.45f}, kerb, kWallMaterial); break;
        case LeftEdge: Box(scene, piece, "wallLeft", {-0.45f, kWallCentre, 0.0f}, alongZ, kWallMaterial); break;
    }
}

void PostAt(engine::Scene& scene, engine::Node& piece, Corner corner) {
    if (corner == TopRight) {
        Box(scene, piece, "postTopRight", {0.45f, kWallCentre, 0.45f}, {0.1f, 0.3f, 0.1f}, kWallMaterial);
    } else {
        Box(scene, piece, "postBottomRight", {0.45f, kKerbCentre, -0.45f}, {0.1f, kKerbHeight, 0.1f}, kWallMaterial);
    }
}

WallViewPrefab WallPieceTemplate(WallViewType type, std::string name, std::vector<Edge> edges,
                                 std::vector<Corner> posts) {
    WallViewPrefab prefab;
    prefab.name = "Wall_" + name;
    prefab.Type = type;
    prefab.build = [type, name = prefab.name, edges = std::move(edges), posts = std::move(posts)](
                       engine::Scene& scene, engine::Node* parent) {
        engine::Node& piece = scene.CreateNode(name, parent);
        Box(scene, piece, "kerb", {0.0f, kSlabHeight * 0.5f, 0.0f}, {1.0f, kSlabHeight, 1.0f}, kKerbMaterial);
        for (Edge edge : edges) WallAlong(scene, piece, edge);
        for (Corner corner : posts) PostAt(scene, piece, corner);
        WallView& view = piece.AddComponent<WallView>();
        view.Type = type;
        return &view;
    };
    return prefab;
}

// `pitch` is the camera's downward tilt and `fov` its vertical field of view, in degrees.
CameraPresetItem Preset(int gridSize, const engine::Vec3& position, float pitch, float fov) {
    return {gridSize, {position, {pitch, 0.0f, 0.0f}, fov}};
}

}  // namespace

engine::Vec3 BoardGridStart() { return {0.15f, 0.0f, -1.15f}; }

engine::Prefab<Slot> MakeSlotTemplate() {
    engine::Prefab<Slot> prefab;
    prefab.name = "Cell";
    prefab.build = [](engine::Scene& scene, engine::Node* parent) {
        engine::Node& node = scene.CreateNode("Cell", parent);
        node.SetLayer(scene_layers::Cell);
        // Top at -0.1: below the feet of a passenger standing at the cell's height.
        node.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f, -0.35f, 0.0f), engine::Vec3(1.3f, 0.5f, 1.3f));
        engine::Node& model = Box(scene, node, "model", {0.0f, -0.05f, 0.0f}, {1.2f, 0.1f, 1.2f}, kCellMaterial);
        Slot& slot = node.AddComponent<Slot>();
        slot.model = &model;
        return &slot;
    };
    return prefab;
}

engine::Prefab<SlotExit> MakeSlotExitTemplate() {
    engine::Prefab<SlotExit> prefab;
    prefab.name = "Exit";
    prefab.build = [](engine::Scene& scene, engine::Node* parent) {
        engine::Node& node = scene.CreateNode("Exit", parent);
        // The exits' holder is scaled by the cell spacing, so this is a unit tile.
        Box(scene, node, "model", {0.0f, -0.04f, 0.0f}, {0.9f, 0.04f, 0.9f}, kExitMaterial);
        return &node.AddComponent<SlotExit>();
    };
    return prefab;
}

engine::Prefab<Tunnel> MakeTunnelTemplate() {
    engine::Prefab<Tunnel> prefab;
    prefab.name = "Tunnel";
    prefab.build = [](engine::Scene& scene, engine::Node* parent) {
        engine::Node& node = scene.CreateNode("Tunnel", parent);
        // Unturned, the open side faces -z: the direction Down.
        engine::Node& model = scene.CreateNode("model", &node);
        // Low, so that the passenger standing behind it stays in sight.
        Box(scene, model, "block", {0.0f, 0.2f, 0.0f}, {1.1f, 0.4f, 1.1f}, kTunnelMaterial);
        Box(scene, model, "mouth", {0.0f, 0.15f, -0.53f}, {0.7f, 0.26f, 0.06f}, kTunnelMouthMaterial);

        // The counter lies flat above the block, read from the camera above.
        engine::Node& canvasNode = FlatWorldCanvas(scene, node, "canvas", {0.0f, 0.42f, 0.0f}).node();
        engine::Node& text = scene.CreateNode("textCharactersLeft", &canvasNode);
        text.AddComponent<engine::UIRect>().sizeDelta = {130.0f, 95.0f};
        engine::Label& label = text.AddComponent<engine::Label>();
        label.fontSize = 72.0f;

        Tunnel& tunnel = node.AddComponent<Tunnel>();
        tunnel.model = &model;
        tunnel.textCharactersLeft = &label;
        return &tunnel;
    };
    return prefab;
}

engine::Prefab<Wall> MakeWallTemplate() {
    engine::Prefab<Wall> prefab;
    prefab.name = "Wall";
    prefab.build = [](engine::Scene& scene, engine::Node* parent) {
        return &scene.CreateNode("Wall", parent).AddComponent<Wall>();
    };
    return prefab;
}

std::vector<WallViewPrefab> MakeWallPieceTemplates() {
    return {
        WallPieceTemplate(WallViewType::no_walls, "no_walls", {}, {}),
        WallPieceTemplate(WallViewType::top, "top", {TopEdge}, {}),
        // The connector sits at the far end of the piece's right side: turned by -90 it
        // marks the open corner at the top right.
        WallPieceTemplate(WallViewType::topWithRightConnector, "topWithRightConnector", {TopEdge}, {BottomRight}),
        WallPieceTemplate(WallViewType::top_right, "top_right", {TopEdge, RightEdge}, {}),
        WallPieceTemplate(WallViewType::top_right_bottom, "top_right_bottom", {TopEdge, RightEdge, BottomEdge}, {}),
        WallPieceTemplate(WallViewType::top_bottom, "top_bottom", {TopEdge, BottomEdge}, {}),
        WallPieceTemplate(WallViewType::all_walls, "all_walls", {TopEdge, RightEdge, BottomEdge, LeftEdge}, {}),
        WallPieceTemplate(WallViewType::connector_topright, "connector_topright", {}, {TopRight}),
        WallPieceTemplate(WallViewType::connector_topright_bottomright, "connector_topright_bottomright", {},
                          {TopRight, BottomRight}),
    };
}

CameraPresets MakeCameraPresets() {
    // One preset for every board size, for a portrait screen (9:16; a wider screen shows
    // more at the sides). Each shows the board's cells as large as it can while the bus at
    // the door, its flag and reserved-seat badge, the signs and the whole waiting row with
    // the lock plates at its ends stay between the top bars (the lives row included) and
    // the screen's sides, and the board's front edge stays over the bottom bar. The lock
    // plates are kept at least as large as on the boards the game ships (up to 9 x 9), so
    // their text stays legible. Small boards are limited by the waiting row's width and
    // take a wide lens close in; larger ones by the height between the bars, and a steeper
    // camera gives their rows more of it.
    CameraPresets presets;
    presets.presets = {
        Preset(3, {0.0f, 11.6f, -3.85f}, 55.75f, 65.0f), Preset(4, {0.0f, 12.5f, -7.6f}, 48.0f, 53.5f),
        Preset(5, {0.0f, 19.05f, -7.9f}, 58.25f, 48.0f), Preset(6, {0.0f, 18.4f, -14.2f}, 46.25f, 39.0f),
        Preset(7, {0.0f, 23.45f, -13.15f}, 55.0f, 40.0f), Preset(8, {0.0f, 32.45f, -6.5f}, 73.0f, 39.5f),
        Preset(9, {0.0f, 33.95f, -7.65f}, 72.5f, 39.0f), Preset(10, {0.0f, 34.75f, -8.05f}, 72.75f, 39.5f),
        Preset(11, {0.0f, 43.35f, -7.55f}, 76.5f, 35.0f), Preset(12, {0.0f, 45.7f, -8.1f}, 76.5f, 35.5f),
        Preset(13, {0.0f, 49.45f, -8.55f}, 77.0f, 35.5f), Preset(14, {0.0f, 52.35f, -9.55f}, 77.0f, 36.0f),
        Preset(15, {0.0f, 56.95f, -10.05f}, 77.0f, 35.5f), Preset(16, {0.0f, 60.5f, -11.65f}, 77.0f, 35.5f),
        Preset(17, {0.0f, 64.45f, -11.55f}, 77.0f, 35.5f), Preset(18, {0.0f, 67.25f, -12.05f}, 77.0f, 36.0f),
        Preset(19, {0.0f, 70.8f, -13.55f}, 77.0f, 36.0f), Preset(20, {0.0f, 74.65f, -13.55f}, 77.0f, 36.0f),
    };
    return presets;
}

ColorPalette MakeColorPalette() {
    ColorPalette palette;
    for (const ColourLook& look : ColourLooks()) palette.Colors.push_back(ColourMaterial(look, "palette"));
    return palette;
}

engine::Camera& BuildMainCamera(engine::Scene& scene, engine::Node* parent) {
    engine::Node& node = scene.CreateNode("Main Camera", parent);
    engine::Camera& camera = node.AddComponent<engine::Camera>();
    camera.isMain = true;
    const CameraPreset preset = MakeCameraPresets().presets.front().cameraSettings;
    node.SetPosition(preset.cameraPosition);
    node.SetEulerAngles(preset.cameraRotation);
    camera.fieldOfView = preset.cameraFov;
    return camera;
}

engine::Node& BuildFloor(engine::Scene& scene, engine::Node* parent) {
    engine::Node& floor = scene.CreateNode("Floor", parent);
    floor.SetLayer(scene_layers::Ground);
    floor.SetLocalPosition({0.0f, -0.6f, 0.0f});
    floor.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f, -0.1f, 0.0f), engine::Vec3(400.0f, 0.2f, 400.0f));
    floor.AddComponent<engine::MeshRenderer>(engine::Mesh::Plane, std::vector<engine::Material>{kFloorMaterial});
    floor.SetLocalScale({40.0f, 1.0f, 40.0f});
    return floor;
}

engine::Node& BuildEventSystem(engine::Scene& scene, engine::Node* parent) {
    engine::Node& node = scene.CreateNode("EventSystem", parent);
    node.AddComponent<EventSystem>();
    node.AddComponent<EventSystemCleanUp>();
    return node;
}

BoardScene BuildBoard(engine::Scene& scene, engine::Node* parent, std::vector<CharacterPrefab> passengerTemplates,
                      std::vector<BusPrefab> busTemplates, BusesManager& busesManager) {
    engine::Node& root = scene.CreateNode("Board", parent);
    BuildFloor(scene, &root);

    engine::Node& grid = scene.CreateNode("Grid", &root);
    grid.SetLocalPosition(BoardGridStart());
    engine::Node& slots = scene.CreateNode("Slots", &grid);
    // The walls sit under the wall renderer, so each build's Render clears the previous
    // board's walls along with its pieces.
    engine::Node& walls = scene.CreateNode("Walls", &grid);
    WallRenderer& wallRenderer = walls.AddComponent<WallRenderer>();
    wallRenderer.WallViewPrefabs = MakeWallPieceTemplates();
    // Exit x stands at local (x, 0, 1): scaled by the cell spacing, the row just above row 0.
    engine::Node& exits = scene.CreateNode("Exits", &grid);
    exits.SetLocalScale(engine::Vec3(Level::DISTANCE_BETWEEN_SLOTS));
    engine::Node& passengers = scene.CreateNode("Passengers", &root);

    engine::Node& levelNode = scene.CreateNode("Level", &root);
    Pathfinding& pathfinding = levelNode.AddComponent<Pathfinding>();
    Level& level = levelNode.AddComponent<Level>();
    level.pathfinding = &pathfinding;
    level.busesManager = &busesManager;
    level.charactersPrefabs = std::move(passengerTemplates);
    level.busesPrefabs = std::move(busTemplates);
    level.slotPrefab = MakeSlotTemplate();
    level.slotExitPrefab = MakeSlotExitTemplate();
    level.tunnelPrefab = MakeTunnelTemplate();
    level.wallPrefab = MakeWallTemplate();
    level.SetGridParent(&grid);
    level.slotsParent = &slots;
    level.wallsParent = &walls;
    level.slotsExitParent = &exits;
    level.charsParent = &passengers;
    level.wallRenderer = &wallRenderer;
    level.cameraPresets = MakeCameraPresets();

    auto& input = scene.CreateNode("PlayerInputDetector", &root).AddComponent<Game::Scripts::Gameplay::PlayerInputDetector>();
    input.Passenger = engine::LayerBit(scene_layers::Passenger);
    input.Ground = engine::LayerBit(scene_layers::Ground);

    ColorPicker& colorPicker = scene.CreateNode("ColorPicker", &root).AddComponent<ColorPicker>();
    colorPicker.colorPalette = MakeColorPalette();

    return {level, pathfinding, wallRenderer, input, colorPicker};
}

}  // namespace scene_content
