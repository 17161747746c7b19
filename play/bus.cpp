/*
 * Seats passengers on a bus, tracks the seats owed to reserved ones, and plays the bus, flag and
 * door animations. InitConfig sets the reserved count; after that CanEnterPassengerInBus should be
 * asked before PutCharacterInBus. A seat counts as taken once its characterInTop is set, which
 * happens before the passenger starts running, so the capacity checks run ahead of what is seen on
 * screen.
 */
#include "play/bus.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "play/character.hpp"
#include "play/slot_bus.hpp"

namespace {

constexpr float kDoorsDelay = 0.23f;
constexpr float kFlagBounceDelay = 0.1f;
constexpr float kGreenFlagDelay = 0.1f;

}  // namespace

void Bus::Update(float deltaTime) {
    // Only a template sets the countdown, so once it has run out there is nothing to count.
    if (timeToCloseDoors <= 0) {
        StopUpdates();
        return;
    }
    timeToCloseDoors -= deltaTime;
    // Reached with a value at or below zero only in the frame that crosses it; the next Update
    // takes the early exit above.
    if (timeToCloseDoors <= 0 && anim) anim->SetBool("OpenDoors", false);
}

void Bus::InitConfig(int reservedSlotsCount, engine::Node* newEntryPosition) {
    entryPosition = newEntryPosition;
    const int seats = static_cast<int>(slotsBus.size());
    // With 10 seats, 12 becomes 10 and -1 becomes 0. The marking loop below relies on this, as it
    // indexes slotsBus up to the reserved count.
    const int fitting = std::clamp(reservedSlotsCount, 0, seats);
    if (fitting != reservedSlotsCount) {
        engine::Log::Error(fmt::format("Bus \"{}\": reservedCount {} does not fit its {} seats; using {}",
                                       node().name(), reservedSlotsCount, seats, fitting));
    }
    reservedSlots = fitting;
    RenderReservedSlots(false);
    if (reservedSlots == 0) {
        if (reservedSlotsHolder) reservedSlotsHolder->SetActive(false);
        return;
    }
    // Marks the first seats in filling order. GetEmptySlotBus does not read the mark; it picks by
    // order and occupancy alone.
    for (int i = 0; i < reservedSlots; ++i)
        if (slotsBus[static_cast<std::size_t>(i)]) slotsBus[static_cast<std::size_t>(i)]->isReserved = true;
}

void Bus::RenderReservedSlots(bool isTheLast) {
    if (reservedSlotsText) reservedSlotsText->SetText(engine::LocalText{"bus.reserved_seats", {std::to_string(reservedSlots)}});
    if (isTheLast && feelFlagGreen) {
        // The callback holds a reference to the effect rather than to the bus, and tests it again
        // when it fires, since the effect may be gone by then.
        scene().tweens().DelayedCall(
            kGreenFlagDelay,
            [feel = feelFlagGreen] {
                if (feel) feel->Play();
            },
            &node());
    }
}

bool Bus::CanEnterPassengerInBus(bool isReserved) const {
    // With 3 empty seats and 2 still owed, an ordinary passenger may enter because 3 > 2. Then 2 >
    // 2 fails, and only reserved passengers are let in.
    const int empty = EmptySeatCount();
    if (empty < 1) return false;
    // A reserved passenger never takes an ordinary seat, and the seats still owed to
    // reserved passengers stay free for them.
    return isReserved ? reservedSlots >= 1 : empty > reservedSlots;
}

bool Bus::PutCharacterInBus(Character* character, std::function<void()> endCallback) {
    // Without a passenger no seat is claimed and isBusFull_ stays as it was; the caller just
    // learns the current fullness.
    if (!character) return CheckIfBusFull();
    SlotBus* seat = GetEmptySlotBus(character->isReserved);
    // Claimed before the run begins, so the next passenger cannot be given the same seat and the
    // fullness check below already counts this one.
    if (seat) seat->characterInTop = character;
    scene().tweens().DelayedCall(kDoorsDelay, [this] { PlayAnimation(BusAnimationType::Doors); }, &node());
    const engine::Vec3 door = entryPosition ? entryPosition->position() : node().position();
    // With no free seat the pointer is null: the passenger still runs to the door and endCallback
    // still runs, but nobody sits down.
    character->MoveToSlotBus(door, seat, std::move(endCallback));
    const bool full = CheckIfBusFull();
    // Nothing resets this flag, so a bus that has once filled up keeps reporting full.
    if (full) isBusFull_ = true;
    return full;
}

SlotBus* Bus::GetEmptySlotBus(bool reserved) {
    const auto found = std::find_if(slotsBus.begin(), slotsBus.end(),
                                    [](const engine::Ref<SlotBus>& seat) { return seat && !seat->characterInTop; });
    if (found == slotsBus.end()) return nullptr;
    if (reserved) {
        // The count has no lower bound here, so CanEnterPassengerInBus(true), which requires at
        // least 1, must come first. Ask for a seat once per passenger, as each successful reserved
        // request lowers the count.
        --reservedSlots;
        if (flagParticles) flagParticles->Play();
        PlayFlagAnimation(FlagAnimationType::Bounce, kFlagBounceDelay);
        RenderReservedSlots(reservedSlots == 0);
    }
    return found->Get();
}

bool Bus::CheckIfBusFull() const { return EmptySeatCount() == 0; }

void Bus::PlayAnimation(BusAnimationType type) {
    if (!anim) return;
    switch (type) {
        case BusAnimationType::Idle:
            anim->Play("Bus_Idle");
            break;
        case BusAnimationType::Start:
            anim->Play("Bus_Start");
            break;
        case BusAnimationType::Stop:
            anim->Play("Bus_Stop");
            break;
        case BusAnimationType::Doors:
            anim->SetTrigger("OpenDoors");
            if (doorRays) doorRays->Play();
            if (doorSmoke) doorSmoke->Play();
            break;
        case BusAnimationType::None:
            break;
    }
}

void Bus::PlayFlagAnimation(FlagAnimationType type) {
    if (!flagAnim) return;
    switch (type) {
        case FlagAnimationType::Idle:
            flagAnim->Play("Idle");
            break;
        case FlagAnimationType::Start:
            flagAnim->Play("Start");
            break;
        case FlagAnimationType::Stop:
            flagAnim->Play("Stop");
            break;
        case FlagAnimationType::Bounce:
            flagAnim->Play("Bounce");
            break;
        case FlagAnimationType::Green:
            flagAnim->Play("Green");
            break;
        case FlagAnimationType::None:
            break;
    }
}

void Bus::PlayAnimation(BusAnimationType type, float delay) {
    scene().StartRoutine(node(), PlayAnimationLater(type, delay));
}

void Bus::PlayFlagAnimation(FlagAnimationType type, float delay) {
    scene().StartRoutine(node(), PlayFlagAnimationLater(type, delay));
}

void Bus::KillTweens() { scene().tweens().KillTarget(node()); }

// The arguments are taken by value, so the coroutine keeps its own copies across the wait. The
// animator is tested after the wait, when PlayAnimation runs.
engine::Routine Bus::PlayAnimationLater(BusAnimationType type, float delay) {
    co_await engine::WaitSeconds{delay};
    PlayAnimation(type);
}

engine::Routine Bus::PlayFlagAnimationLater(FlagAnimationType type, float delay) {
    co_await engine::WaitSeconds{delay};
    PlayFlagAnimation(type);
}

// Null entries count as neither empty nor taken, so a bus without a single usable seat reads as
// full.
int Bus::EmptySeatCount() const {
    return static_cast<int>(std::count_if(slotsBus.begin(), slotsBus.end(), [](const engine::Ref<SlotBus>& seat) {
        return seat && !seat->characterInTop;
    }));
}
