/*
 * Keeps a newest-first history of passengers sent to waiting slots and reverses the newest on
 * request, for coins or free the first time. An entry names either the board cell or the queue the
 * passenger came from, and Undo picks the way back from that. RenderView recomputes isInactive_
 * from the wallet and the history, and Undo relies on that cached value, so whatever changes the
 * history has to refresh the view afterwards. The free use is tracked by a stored flag that is
 * read again at each level start.
 */
#include "play/undo_manager.hpp"

#include <algorithm>
#include <string>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"

namespace {

constexpr const char* kFirstTimeKey = "Undo_First_Time";
constexpr int kDefaultUnlockLevel = 5;
constexpr int kDefaultPrice = 50;

int RemoteInt(const engine::Platform& platform, const char* key, int defaultValue) {
    return platform.remoteConfig ? platform.remoteConfig->GetInt(key, defaultValue) : defaultValue;
}

int StoredInt(const engine::Platform& platform, const char* key, int defaultValue) {
    return platform.store ? platform.store->GetInt(key, defaultValue) : defaultValue;
}

}  // namespace

void UndoManager::Start() {
    // A stored 0, or no stored value, means the free use is still available.
    isFirstTime_ = StoredInt(scene().platform(), kFirstTimeKey, 0) == 0;
    InitConfig();
    walletAPI_ = Tallowin::Library::DI::ServiceRef<Tallowin::Library::Wallet::IWalletAPI>(
        Tallowin::Library::DI::ServiceLocator::Get<Tallowin::Library::Wallet::IWalletAPI>());
    RenderView();
    // Comes last because InitConfig has just handed the view the normal price.
    if (isFirstTime_ && undoView) undoView->SetPriceOrFree(true, 0);
}

void UndoManager::InitConfig() {
    const engine::Platform& platform = scene().platform();
    const int unlockLevel = RemoteInt(platform, "Undo_Level", kDefaultUnlockLevel);
    // A remote level of zero or less switches the feature off: the view is hidden and RenderView
    // returns at once from then on.
    if (unlockLevel <= 0) {
        isUnlocked = false;
        isEnabled = false;
        if (undoView) undoView->node().SetActive(false);
        return;
    }
    const int level = StoredInt(platform, "LEVEL", 1);
    price_ = RemoteInt(platform, "Undo_Price", kDefaultPrice);
    // With the default of 5, level 4 is locked and level 5 is open.
    isUnlocked = level >= unlockLevel;
    if (undoView) undoView->InitConfig(price_, unlockLevel);
}

void UndoManager::RenderView() {
    if (!isEnabled) return;
    // Entries of vanished passengers go first, or they would make the history look non-empty and
    // keep the button active with nothing to undo.
    ForgetGone();
    const bool canAfford = walletAPI_ && walletAPI_->CanAfford(static_cast<float>(price_));
    isInactive_ = !canAfford || history_.empty();
    // The free first use needs no coins.
    if (!history_.empty() && isFirstTime_) isInactive_ = false;
    if (undoView) undoView->Render(isInactive_, isUnlocked);
}

void UndoManager::Undo() {
    if (!isUnlocked || isInactive_) return;

    // Remembered before the flag is cleared, because the spend further down has to know that this
    // use was free.
    const bool isFreeUse = isFirstTime_;
    if (isFreeUse) {
        if (auto* store = scene().platform().store) store->SetInt(kFirstTimeKey, 1);
        isFirstTime_ = false;
        if (undoView) undoView->SetPriceOrFree(false, price_);
    }

    if (!history_.empty()) {
        // A refused spend does not stop the undo: it was affordable at the last refresh.
        if (!isFreeUse && walletAPI_) walletAPI_->Spend(static_cast<float>(price_));
        // A copy, because erasing the entry destroys the original. It leaves the history before
        // the passenger is sent back, so the closing refresh counts only what remains.
        const Entry newest = history_.front();
        history_.erase(history_.begin());
        if (newest.cell) {
            ReturnToCell(newest);
        } else if (newest.queue) {
            newest.queue->AddCharacterInFirstPosition(newest.character.Get(), *this, newest.slot.Get());
        }
    }

    RenderView();
}

void UndoManager::AddCharacterAndQueue(Character* characterToAdd, Queue* queueToAdd, SlotWaiting* slotToAdd) {
    // Inserted at the front, where Undo takes its entry. The cell stays empty, which is how Undo
    // tells a queue passenger from a board one.
    history_.insert(history_.begin(), Entry{queueToAdd, characterToAdd, slotToAdd, {}, {}});
    RenderView();
}

void UndoManager::AddCharacterFromCell(Character* characterToAdd, Slot* cell, std::vector<engine::Vec3> route,
                                       SlotWaiting* slotToAdd) {
    // The caller has to clear the cell before recording the move, since an occupied cell is
    // refused. The route is expected in walking order from cell to slot, as ReturnToCell reverses
    // it.
    if (!characterToAdd || !cell || !slotToAdd || cell->CharacterInTop() || route.empty()) return;
    history_.insert(history_.begin(), Entry{{}, characterToAdd, slotToAdd, cell, std::move(route)});
    RenderView();
}

void UndoManager::ClearHistory() {
    history_.clear();
    RenderView();
}

void UndoManager::OnLevelStarted() {
    // Dropped before the refresh, so that entries from the previous board cannot keep the button
    // active.
    history_.clear();
    isFirstTime_ = StoredInt(scene().platform(), kFirstTimeKey, 0) == 0;
    InitConfig();
    RenderView();
    if (isFirstTime_ && undoView) undoView->SetPriceOrFree(true, 0);
}

void UndoManager::ReturnToCell(const Entry& entry) {
    Character* character = entry.character.Get();
    Slot* cell = entry.cell.Get();
    if (!character || !cell || cell->CharacterInTop()) return;
    // The slot is freed only while it still names this passenger; one that has since gone to
    // somebody else is left alone.
    if (SlotWaiting* slot = entry.slot.Get(); slot && slot->characterInTop.Get() == character) slot->characterInTop.Reset();
    // The run to the slot stops, and with it the loss its arrival would declare.
    character->KillTweens();
    // The cell counts as occupied before the walk back begins, so the check at the end runs
    // against the restored board.
    cell->SetCharacterInTop(character);
    // A route recorded as A, B, C is walked as C, B, A.
    std::vector<engine::Vec3> back(entry.route.rbegin(), entry.route.rend());
    scene().StartRoutine(character->node(), character->MoveAlongPath(std::move(back), [](Character* walker) {
        if (walker->model) walker->model->SetRotation(engine::kIdentity);
        walker->PlayAnimation(CharacterAnimationType::Idle);
    }));
    if (level) level->CheckIfCharactersCanMove();
}

void UndoManager::ForgetGone() {
    std::erase_if(history_, [](const Entry& e) { return !e.character; });
}

void UndoManager::RemoveLastCharacterIfIsEqual(const Character* characterToCheck) {
    const auto entry = std::find_if(history_.begin(), history_.end(), [characterToCheck](const Entry& e) {
        return e.character.Get() == characterToCheck;
    });
    // Finds the newest match and removes that entry alone. The null test matters because an entry
    // whose passenger is gone also compares equal to null.
    if (characterToCheck && entry != history_.end()) history_.erase(entry);
    RenderView();
}

void UndoManager::SetInactive(bool value) {
    // False does not force the button on; it recomputes the state from coins and history. True
    // holds only until the next RenderView.
    if (!value) {
        RenderView();
        return;
    }
    isInactive_ = true;
    if (undoView) undoView->Render(true, isUnlocked);
}

// Points at the manager's own field, so the result is non-null even for a template that was not
// set; Queue therefore tests the template as well as the pointer.
const CharacterPrefab* UndoManager::GetCharacterPrefabByColorType(ColorEnum color) const {
    switch (color) {
        case ColorEnum::Green: return &Green;
        case ColorEnum::Red: return &Red;
        case ColorEnum::LightBlue: return &LightBlue;
        case ColorEnum::Orange: return &Orange;
        case ColorEnum::Purple: return &Purple;
        case ColorEnum::Cyan: return &Cyan;
        case ColorEnum::Pink: return &Pink;
        case ColorEnum::Yellow: return &Yellow;
        case ColorEnum::Blue: return &Blue;
        case ColorEnum::White: return &White;
        case ColorEnum::None: break;
    }
    return nullptr;
}

void UndoManager::SetCharacterPrefab(const CharacterPrefab& prefab) {
    // Reuses the lookup so that colours map to fields in one place; a template of colour None
    // finds no field and is rejected.
    const CharacterPrefab* field = GetCharacterPrefabByColorType(prefab.ColorType());
    if (!field) {
        engine::Log::Error("Undo: the passenger template '" + prefab.name + "' has no colour");
        return;
    }
    // The field belongs to this non-const manager.
    *const_cast<CharacterPrefab*>(field) = prefab;
}
