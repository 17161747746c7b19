#pragma once
// The coin-priced undo: sends the passenger most recently parked in a waiting slot back
// to the head of the queue line it came from and frees the slot. The first use is free;
// the control is locked below a level threshold and hidden when the threshold is 0 or less.
#include <vector>

#include "board/level_config.hpp"
#include "engine/component.hpp"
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

    // The player's level has reached the unlock level (evaluated once, at start).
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
    };

    // Newest first.
    std::vector<Entry> history_;
    bool isInactive_ = true;
    int price_ = 0;
    bool isFirstTime_ = false;
    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Wallet::IWalletAPI> walletAPI_;
};
