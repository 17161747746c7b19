#pragma once
// A cell that holds a queue of passengers. It faces one direction; whenever the plain cell
// in front of it is empty it sends out its next passenger, which grows out of the tunnel
// and slides onto that cell. A counter shows how many passengers are still inside.
// For routes a tunnel is like a wall: it is never registered with path finding.
#include <vector>

#include "board/grid_object.hpp"
#include "board/level_config.hpp"
#include "board/slot.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "play/character.hpp"

class Tunnel final : public IGridObject {
public:
    // ---- set with the template
    engine::Ref<engine::Label> textCharactersLeft;  // passengers still inside, in decimal
    engine::Ref<engine::Node> model;                 // turned to face the tunnel's direction

    engine::Node* Model() const { return model.Get(); }

    // The tunnel's cell record, kept as a copy; set by the board builder.
    const Tallowin::Library::LevelBasedGameplay::Config::CellConfig& CellConfig() const { return cellConfig; }
    void SetCellConfig(const Tallowin::Library::LevelBasedGameplay::Config::CellConfig& cellConfigValue) {
        cellConfig = cellConfigValue;
    }

    // Stores the front cell (null when there is none) and one template per passenger entry
    // of the cell, in file order. An entry whose template is empty is left out of the
    // queue together with its template; the builder has reported it.
    void InitConfig(Slot* slot, const std::vector<CharacterPrefab>& templates);

    // Releases the next passenger onto the front cell when there is a front cell, the
    // queue is not empty and the cell holds nobody; else null.
    Character* AddCharacterToSlot();

    // Creates one released passenger at the tunnel, makes it the front cell's occupant at
    // once and starts its entry motion towards the cell.
    Character* MoveCharacterFromTunnelToSlot(const CharacterPrefab& characterPrefab,
                                             const Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig& entry);

    // The model's Euler angles for a direction, about the vertical axis only: Up 180,
    // Right 270, Down 0, Left 90; any other value 0.
    static engine::Vec3 ModelRotation(RotationEnum direction);

    // Passengers still inside.
    int CharactersLeft() const { return static_cast<int>(charactersInTunnel.size()); }

private:
    void ShowCount();

    std::vector<CharacterPrefab> charactersInTunnel;
    std::vector<Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig> charactersConfigInTunnel;
    Tallowin::Library::LevelBasedGameplay::Config::CellConfig cellConfig;
    engine::Ref<Slot> slotToPlaceCharacters;
};
