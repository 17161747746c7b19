#pragma once
// The multiplier wheel: an arrow swings back and forth between 40° and -40° over the
// slots; the slot it last entered is the active one, and the wheel's two labels show the
// reward times that slot's multiplier and the multiplier itself.
#include "engine/component.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::UI::Win {

class CircularBonusSlot;

class CircularBonusManager final : public engine::Component {
public:
    static constexpr float kSwingDegrees = 40.0f;

    // Puts the arrow at 40° and swings it endlessly to -40° and back, one swing per
    // rotationTime. The labels may be null.
    void StartBonusMovement(int rewardValue, engine::Label* textPriceToUpdate, engine::Label* textMultiplierToUpdate);
    // Stops the arrow where it is; returns the active slot, or null when none was touched.
    CircularBonusSlot* StopBonusMovement();
    // Dims the slot that was active, highlights `slot` and shows its reward and multiplier.
    void SetSlotActive(CircularBonusSlot& slot);

    CircularBonusSlot* SlotActive() const { return slotActive.Get(); }
    // The active slot's multiplier; 1 (the plain reward) while no slot is active.
    int CurrentMultiplier() const;
    // The arrow's angle about the view axis, in degrees from -180 to 180.
    float ArrowAngle() const;

    engine::Ref<engine::Node> pivotArrow;
    float rotationTime = 1.0f;

private:
    engine::Ref<CircularBonusSlot> slotActive;
    engine::TweenHandle rotation_;
    engine::Ref<engine::Label> txtPrice;
    engine::Ref<engine::Label> txtMultiplier;
    int reward = 0;
};

}  // namespace Game::Scripts::UI::Win
