/*
 * Swings an arrow with an endless tween and keeps track of the slot it last entered. Slots report
 * themselves through SetSlotActive, which updates the labels given to StartBonusMovement; stopping
 * kills the tween and hands back the last slot reported.
 */
#include "library/progression/circular_bonus_manager.hpp"

#include <cstdint>
#include <string>

#include "engine/math.hpp"
#include "engine/scene.hpp"
#include "library/progression/circular_bonus_slot.hpp"

namespace Game::Scripts::UI::Win {

void CircularBonusManager::StartBonusMovement(int rewardValue, engine::Label* textPriceToUpdate,
                                              engine::Label* textMultiplierToUpdate) {
    txtPrice = textPriceToUpdate;
    txtMultiplier = textMultiplierToUpdate;
    reward = rewardValue;
    rotation_.Kill();
    if (!pivotArrow) return;
    // Sets one end of the swing; the tween goes to the other, -40, and the yoyo loop returns here.
    pivotArrow->SetLocalEulerAngles({0.0f, 0.0f, kSwingDegrees});
    rotation_ = scene()
                    .tweens()
                    .RotateLocalTo(*pivotArrow, engine::FromEulerDegrees({0.0f, 0.0f, -kSwingDegrees}), rotationTime)
                    .SetEase(engine::Ease::InOutCubic)
                    .SetLoops(-1, engine::LoopType::Yoyo);
}

CircularBonusSlot* CircularBonusManager::StopBonusMovement() {
    rotation_.Kill();
    return slotActive.Get();
}

void CircularBonusManager::SetSlotActive(CircularBonusSlot& slot) {
    // Dimmed before the new slot is lit, so that a slot entered twice in a row ends up lit.
    if (slotActive) slotActive->SetDefaultMultiplier();
    slotActive = &slot;
    slot.SetActiveMultiplier();
    const int multiplier = slot.MultiplierValue();
    // Wide enough for any reward times any multiplier the scene sets.
    const std::int64_t price = static_cast<std::int64_t>(reward) * multiplier;
    if (txtPrice) txtPrice->SetText(std::to_string(price) + "  <sprite=0>");
    if (txtMultiplier) txtMultiplier->SetText("X" + std::to_string(multiplier));
}

int CircularBonusManager::CurrentMultiplier() const { return slotActive ? slotActive->MultiplierValue() : 1; }

float CircularBonusManager::ArrowAngle() const {
    if (!pivotArrow) return 0.0f;
    // Angles above 180 are turned into negative ones: 320 becomes -40, while 40 stays.
    const float degrees = pivotArrow->localEulerAngles().z;
    return degrees > 180.0f ? degrees - 360.0f : degrees;
}

}  // namespace Game::Scripts::UI::Win
