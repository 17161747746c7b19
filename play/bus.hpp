#pragma once
// One bus of the line: its colour, its seats in filling order, and the reserved seats
// still owed to reserved passengers.
#include <cstdint>
#include <functional>
#include <vector>

#include "board/level_config.hpp"
#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/prefab.hpp"
#include "engine/routine.hpp"
#include "engine/ui.hpp"

class Character;
class SlotBus;

enum class BusAnimationType : int32_t {
    None = 0,
    Idle = 1,
    Start = 2,
    Stop = 3,
    Doors = 4,
};

enum class FlagAnimationType : int32_t {
    None = 0,
    Idle = 1,
    Start = 2,
    Stop = 3,
    Bounce = 4,
    Green = 5,
};

class Bus final : public engine::Component {
public:
    // ---- set with the template
    ColorEnum colorType = ColorEnum::None;
    std::vector<engine::Ref<SlotBus>> slotsBus;  // in filling order; their number is the capacity
    engine::Ref<engine::Animator> anim;           // optional
    engine::Ref<engine::Animator> flagAnim;
    engine::Ref<engine::Effect> doorRays;
    engine::Ref<engine::Effect> doorSmoke;
    engine::Ref<engine::Node> reservedSlotsHolder;  // hidden when the bus has no reserved seats
    engine::Ref<engine::Label> reservedSlotsText;   // "R " and the reserved seats still to fill
    engine::Ref<engine::Effect> flagParticles;
    engine::Ref<engine::Effect> feelFlagGreen;  // optional
    float timeToCloseDoors = 0;                 // door-closing countdown in seconds

    // ---- set by InitConfig
    engine::Ref<engine::Node> entryPosition;  // the door point passengers run to
    int reservedSlots = 0;                     // reserved seats still to fill

    ColorEnum ColorType() const { return colorType; }
    bool IsBusFull() const { return isBusFull_; }

    void Update(float deltaTime) override;

    // A count above the seat count is clamped to it, with one logged error.
    void InitConfig(int reservedSlotsCount, engine::Node* newEntryPosition);
    void RenderReservedSlots(bool isTheLast);
    // The reserved-seat rule; colour and fullness are the caller's to test.
    bool CanEnterPassengerInBus(bool isReserved) const;
    // Assigns the next seat at once and sends the passenger to the door; true when the
    // bus is now full.
    bool PutCharacterInBus(Character* character, std::function<void()> endCallback);
    // The first empty seat, or null; a reserved passenger's seat lowers the reserved count.
    SlotBus* GetEmptySlotBus(bool reserved);
    bool CheckIfBusFull() const;

    void PlayAnimation(BusAnimationType type);
    void PlayFlagAnimation(FlagAnimationType type);
    // Played after `delay` seconds of game time.
    void PlayAnimation(BusAnimationType type, float delay);
    void PlayFlagAnimation(FlagAnimationType type, float delay);

    // Cancels every timed move of the bus.
    void KillTweens();

private:
    engine::Routine PlayAnimationLater(BusAnimationType type, float delay);
    engine::Routine PlayFlagAnimationLater(FlagAnimationType type, float delay);
    int EmptySeatCount() const;

    bool isBusFull_ = false;
};

// One bus template per colour; the created bus takes its colour from it.
struct BusPrefab : engine::Prefab<Bus> {
    ColorEnum colorType = ColorEnum::None;
    ColorEnum ColorType() const { return colorType; }
};
