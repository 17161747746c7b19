/*
 * Walks the row of waiting slots in order to refresh locks, find a free place or clear occupants,
 * passing over missing entries.
 */
#include "play/slots_manager.hpp"

#include <algorithm>

void SlotsManager::InitConfig() {
    for (const auto& slot : slots)
        if (slot) slot->InitConfig();
}

SlotWaiting* SlotsManager::GetEmptySlot() const {
    for (const auto& slot : slots)
        if (slot && !slot->characterInTop && slot->Unlocked()) return slot.Get();
    return nullptr;
}

void SlotsManager::ResetSlots() {
    for (const auto& slot : slots)
        if (slot) slot->characterInTop.Reset();
}

bool SlotsManager::AreAllSlotFull() const {
    // A missing slot counts as full but a locked empty one does not, so this can be false while
    // GetEmptySlot finds nothing.
    return std::all_of(slots.begin(), slots.end(),
                       [](const engine::Ref<SlotWaiting>& slot) { return !slot || slot->characterInTop; });
}
