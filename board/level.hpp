#pragma once
// The playable board: turns a level record into cells, walls, tunnels, passengers and
// exits on a grid with a fixed spacing, registers the walkable ones with path finding,
// fills the tunnels, has the walls drawn, hands the buses to the bus line and places the
// camera. It keeps what it created for the gameplay coordinator and tears it down again.
#include <string>
#include <string_view>
#include <vector>

#include "board/camera_presets.hpp"
#include "board/grid_object.hpp"
#include "board/level_config.hpp"
#include "board/pathfinding.hpp"
#include "board/slot.hpp"
#include "board/slot_exit.hpp"
#include "board/tunnel.hpp"
#include "board/wall.hpp"
#include "board/wall_renderer.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "play/buses_manager.hpp"
#include "play/character.hpp"

class Level final : public engine::Component {
public:
    // The cell spacing in scene units.
    static constexpr float DISTANCE_BETWEEN_SLOTS = 1.3f;

    // ---- set with the scene
    engine::Ref<Pathfinding> pathfinding;
    engine::Ref<BusesManager> busesManager;
    std::vector<CharacterPrefab> charactersPrefabs;  // one per colour
    std::vector<BusPrefab> busesPrefabs;             // one per colour
    engine::Prefab<Slot> slotPrefab;
    engine::Prefab<SlotExit> slotExitPrefab;
    engine::Prefab<Tunnel> tunnelPrefab;
    engine::Prefab<Wall> wallPrefab;
    engine::Ref<engine::Node> slotsParent;      // cells and tunnels
    engine::Ref<engine::Node> wallsParent;      // walls
    engine::Ref<engine::Node> slotsExitParent;  // exits
    engine::Ref<engine::Node> charsParent;      // passengers placed at build time
    engine::Ref<WallRenderer> wallRenderer;
    CameraPresets cameraPresets;

    // Where a build puts things: the grid holder for a board of that size, when the holder
    // started at `initialPosition`; the centre of cell (x, y) in the cell holder, which
    // sits unmoved on the grid holder; and a standing passenger's feet from its cell's
    // centre.
    static engine::Vec3 GridPosition(const engine::Vec3& initialPosition, int gridX, int gridY);
    static engine::Vec3 CellLocalPosition(int x, int y);
    static engine::Vec3 CharacterOffsetOnCell() { return {0.0f, 0.0f, -0.3f}; }

    // The holder moved to centre the board. Its world position at this call is the one
    // every build is placed relative to.
    void SetGridParent(engine::Node* gridParent);
    engine::Node* GridParent() const { return gridParent_.Get(); }
    engine::Vec3 InitialGridParentPosition() const { return initialGridParentPosition; }

    // Builds the board and its initial state: cells, walls, tunnels, passengers, exits,
    // path finding, the bus line, the camera; then tunnels release and every standing
    // passenger gets its movable or blocked look. `levelName` names the level in the
    // errors logged for malformed records (rows of the wrong length, missing rows,
    // colours without a template); the faulty entries are left out and the rest is built.
    void RenderLevel(const Tallowin::Library::LevelBasedGameplay::Config::LevelConfig& levelConfig,
                     std::string_view levelName = {});
    // Removes every passenger, cell, exit, tunnel and bus of the board and clears path
    // finding. The wall pieces and walls stay until the next build replaces them.
    void ResetLevel();
    // Stops every timed move of the buses and of the passengers not yet seated.
    void KillBusesAndPassengersTweens();
    // Forgets a passenger that has boarded a bus.
    void RemoveCharacter(Character& character);
    // True when every passenger has been given a seat: the win test.
    bool IsAllCharactersInBus() const { return characters.empty(); }
    // True while a passenger still stands on a cell or waits in a tunnel: the board
    // cannot be cleared without more taps.
    bool NeedsMoreTaps() const;
    std::vector<IGridObject*> FoundShortPath(Slot& slot) const;
    // Gives every passenger standing on a cell its movable or blocked look.
    void CheckIfCharactersCanMove();

    void OnDestroy() override { ForgetCellsForRefresh(); }

    // The neighbour in that direction; (0, 0) for None or any value outside the four.
    static Vector2Int GetNextSlotByDirection(const Vector2Int& gridIndex, RotationEnum direction);
    // The first cell, in creation order, with the index; walls, tunnels and exits are not
    // cells.
    Slot* GetSlotByGridIndex(const Vector2Int& gridIndex) const;

    void ConfigureTunnels();
    void ConfigureTunnel(Tunnel& tunnel);
    // Every tunnel whose front cell is empty releases one passenger.
    void CheckIfTunnelsAreFree();
    static engine::Vec3 GetRotationTunnel(RotationEnum direction) { return Tunnel::ModelRotation(direction); }

    // The first template of the colour, or null.
    const CharacterPrefab* GetCharacterPrefabByColor(ColorEnum color) const;
    const BusPrefab* GetBusPrefabByColor(ColorEnum color) const;

    // What the board holds: the plain cells and the tunnels, each in creation order (column
    // by column, top row first within a column); the exits from column 0; and every
    // passenger not yet given a seat, wherever it stands or walks.
    const std::vector<engine::Ref<Slot>>& Slots() const { return slots; }
    const std::vector<engine::Ref<SlotExit>>& SlotsExit() const { return slotsExit; }
    const std::vector<engine::Ref<Character>>& Characters() const { return characters; }
    const std::vector<engine::Ref<Tunnel>>& Tunnels() const { return tunnels; }

private:
    using LevelConfig = Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;
    using CellRecord = Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
    using PassengerConfig = Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

    void CreateLevel(const LevelConfig& level);
    engine::Vec3 CalculateGridPosition(const LevelConfig& level) const;
    void CreateCells(const LevelConfig& level);
    void CreateWall(const engine::Vec3& localPosition, const Vector2Int& gridIndex);
    void CreateTunnel(const CellRecord& cell, const engine::Vec3& localPosition, const Vector2Int& gridIndex);
    void CreateSlot(const CellRecord& cell, const engine::Vec3& localPosition, const Vector2Int& gridIndex);
    Character* CreateCharacter(Slot& slot, const PassengerConfig& entry);
    void CreateExitSlots(const LevelConfig& level);
    void InitializePathfinding();
    // Lists every cell of `slots` for the refresh; the cells keep their copies in step from
    // now on, until ForgetCellsForRefresh.
    void ListCellsForRefresh();
    void ForgetCellsForRefresh();
    void CreateBuses(const LevelConfig& level);
    void AdjustCamera(const LevelConfig& level);

    // Logs one error for each row that is missing or of the wrong length.
    void ReportMatrixShape(const LevelConfig& level) const;
    void ReportError(std::string_view problem) const;

    engine::Ref<engine::Node> gridParent_;
    engine::Vec3 initialGridParentPosition{0.0f};
    std::string levelName_;  // of the build under way, for its error messages

    std::vector<engine::Ref<Slot>> slots;
    // For the refresh after every move, which reads them all: each cell's grid index and a
    // copy of its occupant that the cell keeps in step (Slot::KeepCopyOfCharacterInTop).
    struct CellForRefresh {
        Vector2Int gridIndex;
        engine::Ref<Character> characterInTop;
    };
    std::vector<CellForRefresh> cellsForRefresh_;
    std::vector<engine::Ref<SlotExit>> slotsExit;
    std::vector<engine::Ref<Character>> characters;
    std::vector<engine::Ref<Tunnel>> tunnels;
};
