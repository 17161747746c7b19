#pragma once
// The row of waiting slots, in the order passengers take them and leave them for a bus.
#include <vector>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "play/slot_waiting.hpp"

class SlotsManager final : public engine::Component {
public:
    std::vector<engine::Ref<SlotWaiting>> slots;

    const std::vector<engine::Ref<SlotWaiting>>& Slots() const { return slots; }

    // Re-evaluates every slot's lock, in order.
    void InitConfig();
    // The first free, unlocked slot, or null.
    SlotWaiting* GetEmptySlot() const;
    // Clears every occupant (the passengers themselves go with the board).
    void ResetSlots();
    // True when every slot, locked or not, has an occupant.
    bool AreAllSlotFull() const;
};
