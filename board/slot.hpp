#pragma once
// A plain board cell. It holds at most one standing passenger and is walkable while empty.
#include "board/grid_object.hpp"
#include "board/level_config.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "play/character.hpp"

class Slot final : public IGridObject {
public:
    engine::Ref<engine::Node> model;  // the cell's visual

    // The passenger standing here, or null. Set the moment a passenger is assigned to the
    // cell and cleared the moment it is sent away.
    Character* CharacterInTop() const { return _characterInTop.Get(); }
    void SetCharacterInTop(Character* character) {
        _characterInTop = character;
        if (boardCopy_ != nullptr) *boardCopy_ = _characterInTop;
    }
    // Where the board keeps a copy of the occupant, kept in step by SetCharacterInTop: the
    // refresh after every move then reads one dense list instead of every cell object.
    // Null stops it; the board does so before the copy goes.
    void KeepCopyOfCharacterInTop(engine::Ref<Character>* copy) {
        boardCopy_ = copy;
        if (copy != nullptr) *copy = _characterInTop;
    }

    // The cell's record, kept as a copy so that it lives as long as the cell.
    const Tallowin::Library::LevelBasedGameplay::Config::CellConfig& CellConfig() const { return cellConfig; }
    void InitConfig(const Tallowin::Library::LevelBasedGameplay::Config::CellConfig& cellConfigValue,
                    const Vector2Int& gridIndex) {
        cellConfig = cellConfigValue;
        SetGridIndex(gridIndex);
    }

private:
    engine::Ref<Character> _characterInTop;
    engine::Ref<Character>* boardCopy_ = nullptr;
    Tallowin::Library::LevelBasedGameplay::Config::CellConfig cellConfig;
};
