/*
 * Compares the arrow's angle with the slot's range on every update and reports to the wheel only
 * on the change from outside to inside.
 */
#include "library/progression/circular_bonus_slot.hpp"

#include "library/progression/circular_bonus_manager.hpp"

namespace Game::Scripts::UI::Win {

void CircularBonusSlot::Update(float /*deltaTime*/) {
    if (!circularBonusManager) return;
    const float angle = circularBonusManager->ArrowAngle();
    const bool inside = angle >= minAngle && angle <= maxAngle;
    // Reporting on every frame inside would replay the bump each time.
    if (inside && !arrowInside_) circularBonusManager->SetSlotActive(*this);
    arrowInside_ = inside;
}

void CircularBonusSlot::SetActiveMultiplier() {
    if (txtMultiplier) txtMultiplier->color = engine::Color(1.0f, 1.0f, 1.0f, 1.0f);
    if (feelBump) feelBump->Play();
}

void CircularBonusSlot::SetDefaultMultiplier() {
    if (txtMultiplier) txtMultiplier->color = engine::Color(1.0f, 1.0f, 1.0f, 0.75f);
}

}  // namespace Game::Scripts::UI::Win
