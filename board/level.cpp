/*
 * Builds a board's scene objects from a level configuration, refreshes them during play and takes
 * them down again. RenderLevel fills the lists of slots, exits, tunnels and passengers, and the
 * path search, the movability refresh and the tunnels work from those lists. The create methods
 * append without clearing, so ResetLevel must run between two renders. List entries read as null
 * once their object is destroyed, hence the Get tests in the loops. A passenger or bus without a
 * template is logged and left out, and the rest is still built.
 */
#include "board/level.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/camera.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "play/bus.hpp"

using Tallowin::Library::LevelBasedGameplay::Config::BusConfig;

// Keeps the holder's starting position, since CreateLevel moves the holder by an offset from it.
// Setting the holder again after a render would take the moved position as the start.
void Level::SetGridParent(engine::Node* gridParent) {
    gridParent_ = gridParent;
    if (gridParent != nullptr) initialGridParentPosition = gridParent->position();
}

// The name is stored first because ReportError puts it before each message. Tunnels release
// passengers before the movability pass, so that pass judges the board with them on it.
void Level::RenderLevel(const LevelConfig& levelConfig, std::string_view levelName) {
    levelName_ = levelName.empty() ? fmt::format("Level ({} x {})", levelConfig.gridX, levelConfig.gridY)
                                   : std::string(levelName);
    CreateLevel(levelConfig);
    AdjustCamera(levelConfig);
    CheckIfTunnelsAreFree();
    CheckIfCharactersCanMove();
}

// The order matters. Cells and exits must exist before the path search is given them, and all
// cells before the tunnels are configured, because a tunnel's front slot can be created after the
// tunnel itself. pathfinding and busesManager are used without a null test, so both must be set.
void Level::CreateLevel(const LevelConfig& level) {
    if (auto* holder = gridParent_.Get()) holder->SetPosition(CalculateGridPosition(level));
    if (auto* walls = wallRenderer.Get()) walls->Render(level, DISTANCE_BETWEEN_SLOTS);
    ReportMatrixShape(level);
    CreateCells(level);
    CreateExitSlots(level);
    InitializePathfinding();
    ListCellsForRefresh();
    ConfigureTunnels();
    CreateBuses(level);
    busesManager->InitConfig();
}

// Works out where the holder stands for a board size. With a spacing of 1 and four columns, x = -4
// * 0.5 + 0.5 = -1.5, so the columns stand at -1.5, -0.5, 0.5 and 1.5 from the start, centred on
// it.
engine::Vec3 Level::GridPosition(const engine::Vec3& initialPosition, int gridX, int gridY) {
    const float x = -static_cast<float>(gridX) * DISTANCE_BETWEEN_SLOTS * 0.5f + 0.5f;
    const float z = static_cast<float>(gridY) * DISTANCE_BETWEEN_SLOTS * 0.5f + 0.5f;
    return initialPosition + engine::Vec3(x, 0.0f, z);
}

engine::Vec3 Level::CellLocalPosition(int x, int y) {
    return {static_cast<float>(x) * DISTANCE_BETWEEN_SLOTS, 0.0f, -(static_cast<float>(y) * DISTANCE_BETWEEN_SLOTS)};
}

engine::Vec3 Level::CalculateGridPosition(const LevelConfig& level) const {
    return GridPosition(initialGridParentPosition, level.gridX, level.gridY);
}

// Only logs; CreateCells does the leaving out. With 4 rows and gridY 6 the message names rows 4 to
// 5, and the loop checks the widths of rows 0 to 3.
void Level::ReportMatrixShape(const LevelConfig& level) const {
    const auto rows = static_cast<int>(level.cellMatrix.size());
    if (rows < level.gridY) {
        ReportError(fmt::format("cellMatrix has {} rows but gridY is {}; rows {} to {} are left out", rows,
                                level.gridY, rows, level.gridY - 1));
    }
    for (int y = 0; y < std::min(rows, level.gridY); ++y) {
        const auto cells = static_cast<int>(level.cellMatrix[static_cast<std::size_t>(y)].cellArray.size());
        if (cells < level.gridX) {
            ReportError(fmt::format("row {} has {} cells but gridX is {}; cells {} to {} of that row are left out", y,
                                    cells, level.gridX, cells, level.gridX - 1));
        } else if (cells > level.gridX) {
            ReportError(fmt::format("row {} has {} cells but gridX is {}; the cells from {} on are ignored", y, cells,
                                    level.gridX, level.gridX));
        }
    }
}

void Level::CreateCells(const LevelConfig& level) {
    for (int x = 0; x < level.gridX; ++x) {
        for (int y = 0; y < level.gridY; ++y) {
            const CellRecord* cell = level.GetCellConfig(x, y);
            if (cell == nullptr) continue;  // reported with the matrix shape
            const engine::Vec3 localPosition = CellLocalPosition(x, y);
            const Vector2Int gridIndex{x, y + 1};
            // The disabled test comes first, so a cell that is both disabled and a tunnel becomes
            // a wall.
            if (cell->isDisabled) {
                CreateWall(localPosition, gridIndex);
            } else if (cell->IsTunnel()) {
                CreateTunnel(*cell, localPosition, gridIndex);
            } else {
                CreateSlot(*cell, localPosition, gridIndex);
            }
        }
    }
}

void Level::CreateWall(const engine::Vec3& localPosition, const Vector2Int& gridIndex) {
    Wall* wall = scene().Instantiate(wallPrefab, wallsParent.Get());
    if (wall == nullptr) return;
    wall->node().SetLocalPosition(localPosition);
    wall->SetGridIndex(gridIndex);
}

void Level::CreateTunnel(const CellRecord& cell, const engine::Vec3& localPosition, const Vector2Int& gridIndex) {
    Tunnel* tunnel = scene().Instantiate(tunnelPrefab, slotsParent.Get());
    if (tunnel == nullptr) return;
    tunnel->node().SetLocalPosition(localPosition);
    tunnel->SetGridIndex(gridIndex);
    tunnel->SetCellConfig(cell);
    tunnels.emplace_back(tunnel);
}

void Level::CreateSlot(const CellRecord& cell, const engine::Vec3& localPosition, const Vector2Int& gridIndex) {
    Slot* slot = scene().Instantiate(slotPrefab, slotsParent.Get());
    if (slot == nullptr) return;
    slot->node().SetLocalPosition(localPosition);
    slot->InitConfig(cell, gridIndex);
    // The slot is listed before its passenger is tried, so a passenger that can't be created
    // leaves an empty cell that is still walkable.
    slots.emplace_back(slot);
    if (const PassengerConfig* entry = cell.TopPassengerInfo()) {
        if (Character* character = CreateCharacter(*slot, *entry)) characters.emplace_back(character);
    }
}

Character* Level::CreateCharacter(Slot& slot, const PassengerConfig& entry) {
    const CharacterPrefab* characterPrefab = GetCharacterPrefabByColor(entry.color);
    if (characterPrefab == nullptr) {
        const Vector2Int index = slot.GridIndex();
        // The message takes off the row added for the exits: grid index (2, 1) is reported as cell
        // (2, 0), as in the level file.
        ReportError(fmt::format("cell ({}, {}) has a passenger of colour {}, which has no passenger template; the "
                                "passenger is left out",
                                index.x, index.y - 1, static_cast<int>(entry.color)));
        return nullptr;
    }
    Character* character = scene().Instantiate(*characterPrefab, charsParent.Get());
    if (character == nullptr) return nullptr;
    character->node().SetPosition(slot.GetWorldPosition() + CharacterOffsetOnCell());
    character->InitConfig(entry);
    slot.SetCharacterInTop(character);
    return character;
}

void Level::CreateExitSlots(const LevelConfig& level) {
    for (int x = 0; x < level.gridX; ++x) {
        SlotExit* exit = scene().Instantiate(slotExitPrefab, slotsExitParent.Get());
        if (exit == nullptr) continue;
        exit->node().SetLocalPosition({static_cast<float>(x), 0.0f, 1.0f});
        exit->SetGridIndex({x, 0});
        slotsExit.emplace_back(exit);
    }
}

// Only slots and exits are handed over, so the cells of walls and tunnels take no part in a route.
void Level::InitializePathfinding() {
    std::vector<IGridObject*> walkable;
    walkable.reserve(slots.size() + slotsExit.size());
    for (const auto& slot : slots) walkable.push_back(slot.Get());
    for (const auto& exit : slotsExit) walkable.push_back(exit.Get());
    pathfinding->AddGridObjects(walkable);
}

void Level::ListCellsForRefresh() {
    ForgetCellsForRefresh();
    // Room for all at once, so the copies handed to the cells never move.
    cellsForRefresh_.reserve(slots.size());
    for (const auto& slot : slots) {
        Slot* s = slot.Get();
        if (s == nullptr) continue;
        cellsForRefresh_.push_back({s->GridIndex(), {}});
        // The slot gets the address of this record's copy, so CheckIfCharactersCanMove can walk
        // one compact list instead of asking each slot.
        s->KeepCopyOfCharacterInTop(&cellsForRefresh_.back().characterInTop);
    }
}

// Each slot drops its address before the records go, since it would otherwise point at a dead
// record. This walks slots, so it must run before that list is cleared.
void Level::ForgetCellsForRefresh() {
    for (const auto& slot : slots)
        if (Slot* s = slot.Get()) s->KeepCopyOfCharacterInTop(nullptr);
    cellsForRefresh_.clear();
}

void Level::ConfigureTunnels() {
    for (const auto& tunnel : tunnels) {
        if (Tunnel* t = tunnel.Get()) ConfigureTunnel(*t);
    }
}

void Level::ConfigureTunnel(Tunnel& tunnel) {
    const RotationEnum direction = tunnel.CellConfig().cellOrientation;
    if (engine::Node* model = tunnel.Model()) model->SetLocalEulerAngles(GetRotationTunnel(direction));
    // A tunnel at (3, 2) facing Up has (3, 1) in front. The result is null when the facing cell is
    // a wall, a tunnel, an exit or off the board.
    Slot* front = GetSlotByGridIndex(GetNextSlotByDirection(tunnel.GridIndex(), direction));
    std::vector<CharacterPrefab> templates;
    const auto& entries = tunnel.CellConfig().passengers;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const CharacterPrefab* characterPrefab = GetCharacterPrefabByColor(entries[i].color);
        if (characterPrefab == nullptr) {
            const Vector2Int index = tunnel.GridIndex();
            ReportError(fmt::format("tunnel cell ({}, {}) has a passenger of colour {} (entry {}), which has no "
                                    "passenger template; that entry is left out",
                                    index.x, index.y - 1, static_cast<int>(entries[i].color), i));
            // An empty template holds the place, so that templates[i] still belongs to
            // passengers[i].
            templates.emplace_back();
            continue;
        }
        templates.push_back(*characterPrefab);
    }
    tunnel.InitConfig(front, templates);
}

void Level::CreateBuses(const LevelConfig& level) {
    for (std::size_t i = 0; i < level.busConfigs.size(); ++i) {
        const BusConfig& entry = level.busConfigs[i];
        const BusPrefab* busPrefab = GetBusPrefabByColor(entry.color);
        if (busPrefab == nullptr) {
            ReportError(fmt::format("bus {} has colour {}, which has no bus template; the bus is left out", i,
                                    static_cast<int>(entry.color)));
            continue;
        }
        busesManager->AddBusPrefabToList(*busPrefab, entry);
    }
}

void Level::AdjustCamera(const LevelConfig& level) {
    engine::Camera* camera = scene().MainCamera();
    if (camera == nullptr) {
        ReportError("there is no main camera to place");
        return;
    }
    const CameraPreset preset = cameraPresets.GetPreset(level.gridX, level.gridY);
    camera->node().SetPosition(preset.cameraPosition);
    camera->node().SetEulerAngles(preset.cameraRotation);
    camera->fieldOfView = preset.cameraFov;
}

// The path search, the buses and the refresh list are reset while the slots are still listed. The
// lists are cleared last because the loops above read them.
void Level::ResetLevel() {
    for (const auto& character : characters) {
        if (Character* c = character.Get()) scene().Destroy(c->node());
    }
    pathfinding->ResetPathfinding();
    busesManager->ResetBuses();
    ForgetCellsForRefresh();
    for (const auto& slot : slots) {
        if (Slot* s = slot.Get()) scene().Destroy(s->node());
    }
    for (const auto& exit : slotsExit) {
        if (SlotExit* e = exit.Get()) scene().Destroy(e->node());
    }
    for (const auto& tunnel : tunnels) {
        if (Tunnel* t = tunnel.Get()) scene().Destroy(t->node());
    }
    // Passengers in waiting slots, queues and buses, and the buses themselves, go at once.
    for (Character* character : scene().FindObjectsOfType<Character>(true)) scene().DestroyImmediate(character->node());
    for (Bus* bus : scene().FindObjectsOfType<Bus>(true)) scene().DestroyImmediate(bus->node());
    slots.clear();
    slotsExit.clear();
    tunnels.clear();
    characters.clear();
}

// Reaches only passengers still in the list, and stops both the tweens registered on the node and
// those the passenger ends itself.
void Level::KillBusesAndPassengersTweens() {
    busesManager->KillBusesTweens();
    for (const auto& character : characters) {
        if (Character* c = character.Get()) {
            scene().tweens().KillTarget(c->node());
            c->KillTweens();
        }
    }
}

// Compares by address and only drops the reference. The passenger itself lives on, and ResetLevel
// still finds it through its scene-wide search.
void Level::RemoveCharacter(Character& character) {
    std::erase_if(characters, [&character](const engine::Ref<Character>& c) { return c.Get() == &character; });
}

std::vector<IGridObject*> Level::FoundShortPath(Slot& slot) const { return pathfinding->GetShortPath(slot); }

void Level::CheckIfCharactersCanMove() {
    // One flood fill answers for every passenger what a search from each would: whether
    // a route out exists. The tapped passenger's route itself comes from the search.
    const Pathfinding::WaysOut waysOut = pathfinding->FindWaysOut();
    for (const CellForRefresh& cell : cellsForRefresh_) {
        if (Character* character = cell.characterInTop.Get())
            character->SetCharacterOnOff(waysOut.HasRoute(cell.gridIndex));
    }
}

// None gives (0, 0), which lies in the exit row. Slots start at y = 1, so GetSlotByGridIndex finds
// nothing there.
Vector2Int Level::GetNextSlotByDirection(const Vector2Int& gridIndex, RotationEnum direction) {
    const auto step = DirectionStep(direction);
    return step ? gridIndex + *step : Vector2Int{0, 0};
}

Slot* Level::GetSlotByGridIndex(const Vector2Int& gridIndex) const {
    for (const auto& slot : slots) {
        Slot* s = slot.Get();
        if (s != nullptr && s->GridIndex() == gridIndex) return s;
    }
    return nullptr;
}

// Only passengers on cells or still inside tunnels count; one that has moved on to a waiting slot
// or a bus doesn't.
bool Level::NeedsMoreTaps() const {
    for (const auto& slot : slots)
        if (slot && slot->CharacterInTop()) return true;
    for (const auto& tunnel : tunnels)
        if (tunnel && tunnel->CharactersLeft() > 0) return true;
    return false;
}

// A released passenger joins the list, so that tween stopping and ResetLevel reach it like those
// created with the cells. A null result adds nothing.
void Level::CheckIfTunnelsAreFree() {
    for (const auto& tunnel : tunnels) {
        Tunnel* t = tunnel.Get();
        if (t == nullptr) continue;
        if (Character* released = t->AddCharacterToSlot()) characters.emplace_back(released);
    }
}

// If two templates share a colour, the first wins. The pointer refers into charactersPrefabs, so
// it holds only until that list changes; ConfigureTunnel copies the templates it passes on.
const CharacterPrefab* Level::GetCharacterPrefabByColor(ColorEnum color) const {
    const auto found = std::find_if(charactersPrefabs.begin(), charactersPrefabs.end(),
                                    [color](const CharacterPrefab& p) { return p.ColorType() == color; });
    return found != charactersPrefabs.end() ? &*found : nullptr;
}

const BusPrefab* Level::GetBusPrefabByColor(ColorEnum color) const {
    const auto found = std::find_if(busesPrefabs.begin(), busesPrefabs.end(),
                                    [color](const BusPrefab& p) { return p.ColorType() == color; });
    return found != busesPrefabs.end() ? &*found : nullptr;
}

// For an unnamed level of 5 x 6 cells each message begins with "Level (5 x 6): ".
void Level::ReportError(std::string_view problem) const {
    engine::Log::Error(fmt::format("{}: {}", levelName_, problem));
}
