#pragma once
// The coin-priced undo: sends the passenger most recently parked in a waiting slot back
// where it came from (its board cell, or the head of its queue line) and frees the slot.
// The first use is free; the control is locked below a level threshold and hidden when the
// threshold is 0 or less.
#include <vector>

#include "board/level.hpp"
#include "board/level_config.hpp"
#include "board/slot.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"
#include "play/character.hpp"
#include "play/queue.hpp"
#include "play/slot_waiting.hpp"
#include "play/undo_view.hpp"

class UndoManager final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<UndoView> undoView;
    // The board: its movable looks are refreshed when a passenger is back on its cell.
    engine::Ref<Level> level;
    // One passenger template per colour.
    CharacterPrefab Green;
    CharacterPrefab Red;
    CharacterPrefab LightBlue;
    CharacterPrefab Orange;
    CharacterPrefab Purple;
    CharacterPrefab Cyan;
    CharacterPrefab Pink;
    CharacterPrefab Yellow;
    CharacterPrefab Blue;
    CharacterPrefab White;

    // The player's level has reached the unlock level (evaluated at start and at every
    // level start).
    bool isUnlocked = false;
    // The control exists at all.
    bool isEnabled = true;

    bool IsInactive() const { return isInactive_; }

    void Start() override;

    // The scene's undo button calls it.
    void Undo();
    // Records a passenger taken from the head of `queueToAdd` and now parked in
    // `slotToAdd` as the newest entry.
    void AddCharacterAndQueue(Character* characterToAdd, Queue* queueToAdd, SlotWaiting* slotToAdd);
    // Records a passenger that left board cell `cell` along `route` (the world points from
    // where it stood to the exit) and is now sent to `slotToAdd` as the newest entry; its
    // undo walks the route back to the cell. A cell that a tunnel has filled again has no
    // room for it, so such a passenger is not recorded.
    void AddCharacterFromCell(Character* characterToAdd, Slot* cell, std::vector<engine::Vec3> route,
                              SlotWaiting* slotToAdd);
    // Forgets every entry: the level was lost, or a new one starts.
    void ClearHistory();
    // A level starts: the history is empty again and the unlock is checked anew, so
    // reaching the unlock level shows the usable control at once.
    void OnLevelStarted();
    std::size_t HistorySize() const { return history_.size(); }
    // Forgets the passenger's entry, if it has one.
    void RemoveLastCharacterIfIsEqual(const Character* characterToCheck);
    void SetInactive(bool value);
    void RenderView();
    void InitConfig();

    // The template field of the colour; null for a value that is not a colour.
    const CharacterPrefab* GetCharacterPrefabByColorType(ColorEnum color) const;
    // Puts the template into the field of its own colour; a template without a colour is
    // logged and ignored.
    void SetCharacterPrefab(const CharacterPrefab& prefab);

private:
    struct Entry {
        engine::Ref<Queue> queue;
        engine::Ref<Character> character;
        engine::Ref<SlotWaiting> slot;
        engine::Ref<Slot> cell;           // for a passenger from the board
        std::vector<engine::Vec3> route;  // from its cell to the exit
    };

    // Frees the waiting slot and walks the passenger back along its route to its cell.
    void ReturnToCell(const Entry& entry);
    // Drops entries whose passenger is gone (destroyed with its board).
    void ForgetGone();

    // Newest first.
    std::vector<Entry> history_;
    bool isInactive_ = true;
    int price_ = 0;
    bool isFirstTime_ = false;
    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Wallet::IWalletAPI> walletAPI_;
};
