#pragma once
// One slot of the multiplier wheel. The slot covers a range of arrow angles, set with the
// scene; the moment the swinging arrow enters that range the slot becomes the wheel's
// active one, as a trigger contact would report it.
#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"

namespace Game::Scripts::UI::Win {

class CircularBonusManager;

class CircularBonusSlot final : public engine::Component {
public:
    // Reports the arrow entering the slot's range to the wheel.
    void Update(float deltaTime) override;
    // A wheel shown again reports the slot the arrow starts in afresh.
    void OnEnable() override { arrowInside_ = false; }

    // Highlights the label (opaque white) and plays the bump, if any.
    void SetActiveMultiplier();
    // Dims the label to white at 75 % opacity.
    void SetDefaultMultiplier();

    int MultiplierValue() const { return multiplierValue; }

    engine::Ref<CircularBonusManager> circularBonusManager;
    engine::Ref<engine::Label> txtMultiplier;
    engine::Ref<engine::Effect> feelBump;  // may be absent
    int multiplierValue = 1;
    // The arrow angles (degrees about the view axis, -180 to 180) over which the arrow
    // touches this slot, both ends included.
    float minAngle = 0.0f;
    float maxAngle = 0.0f;

private:
    bool arrowInside_ = false;
};

}  // namespace Game::Scripts::UI::Win
