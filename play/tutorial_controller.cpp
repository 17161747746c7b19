/*
 * Runs a tap tutorial driven by walk events: Start subscribes and shows the first step, CharMoved
 * hides the current one, and a delayed call shows the next. The index advances only in
 * ShowNextStep, so during the pause it still names the step just finished. The event source has to
 * be set before Start, which otherwise logs an error and leaves the steps without a trigger. With
 * a level set, the target and finger point are moved onto a passenger before they are shown.
 */
#include "play/tutorial_controller.hpp"

#include <string>

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace {

constexpr float kPauseBetweenSteps = 0.5f;

void Show(const engine::Ref<engine::Node>& node, bool visible) {
    if (node) node->SetActive(visible);
}

}  // namespace

void TutorialController::Start() {
    // Three targets with two finger points stop the tutorial here; spare finger points are
    // accepted.
    if (collidersTapCar.empty() || carToPositionFinger.size() < collidersTapCar.size()) {
        engine::Log::Error("Tutorial: " + std::to_string(collidersTapCar.size()) + " tap targets and " +
                           std::to_string(carToPositionFinger.size()) +
                           " finger points; every step needs both, so the tutorial stops");
        node().SetActive(false);
        return;
    }
    if (onCharMoved_ && !onCharMovedOwner_.expired()) {
        // The callback holds a reference that it tests on each event, so a walk reported after the
        // component is gone does nothing.
        subscription_ = onCharMoved_->Subscribe([self = engine::Ref<TutorialController>(this)] {
            if (self) self->CharMoved();
        });
    } else {
        engine::Log::Error("Tutorial: no walk event to follow; the steps will not advance");
    }
    Show(holderTutorialTapCar, true);
    ShowCurrentStep();
}

void TutorialController::OnDisable() {
    // The event lives inside its owner, so the owner's life token is tested before the raw pointer
    // is used.
    if (subscription_ && onCharMoved_ && !onCharMovedOwner_.expired()) onCharMoved_->Unsubscribe(*subscription_);
    subscription_.reset();
}

void TutorialController::CharMoved() {
    Show(colliderToAvoidClick, true);
    if (currentTutorialIndex_ < collidersTapCar.size()) Show(collidersTapCar[currentTutorialIndex_], false);
    Show(holderTutorialTapCar, false);

    // With three targets, walks during steps 0 and 1 schedule a next step, and a walk during step
    // 2 ends the tutorial at once.
    if (currentTutorialIndex_ + 1 < collidersTapCar.size()) {
        scene().tweens().DelayedCall(kPauseBetweenSteps, [self = engine::Ref<TutorialController>(this)] {
            if (self) self->ShowNextStep();
        }, &node());
        return;
    }
    EndTutorial();
}

void TutorialController::UpdateFingerPosition(engine::UIRect& rect, const engine::Node& point) {
    if (!mainCamera || !canvas) return;
    const auto* canvasRect = canvas->node().GetComponent<engine::UIRect>();
    if (!canvasRect) return;
    const engine::Vec3 projected = mainCamera->WorldToScreenPoint(point.position());
    if (projected.z <= 0.0f) return;  // behind the camera
    const engine::Vec2 screenPoint(projected.x, projected.y);
    canvas->Layout();
    if (!canvasRect->ScreenRect().Contains(screenPoint)) return;
    engine::Vec2 localPoint;
    if (canvasRect->ScreenPointToLocalPoint(screenPoint, localPoint)) rect.SetAnchoredPosition(localPoint);
}

void TutorialController::ShowCurrentStep() {
    // This comes first because it moves the tap target and the finger point, and the finger is
    // then placed from the point's new position. Without a level both stay where the scene put
    // them.
    if (level && !PointAtFirstMovablePassenger(currentTutorialIndex_)) {
        EndTutorial();
        return;
    }
    if (currentTutorialIndex_ < collidersTapCar.size()) Show(collidersTapCar[currentTutorialIndex_], true);
    if (currentTutorialIndex_ >= carToPositionFinger.size()) return;
    const engine::Node* point = carToPositionFinger[currentTutorialIndex_].Get();
    if (fingerTapCharacter && point) UpdateFingerPosition(*fingerTapCharacter, *point);
}

void TutorialController::ShowNextStep() {
    // Two walks inside one pause would otherwise step past the last step.
    if (currentTutorialIndex_ + 1 >= collidersTapCar.size()) {
        EndTutorial();
        return;
    }
    // Undoes what CharMoved did for the pause, then advances the index before ShowCurrentStep
    // reads it.
    Show(colliderToAvoidClick, false);
    Show(holderTutorialTapCar, true);
    ++currentTutorialIndex_;
    ShowCurrentStep();
}

void TutorialController::EndTutorial() {
    node().SetActive(false);
    Show(colliderToAvoidClick, false);
}

bool TutorialController::PointAtFirstMovablePassenger(std::size_t step) {
    const Slot* first = nullptr;
    for (const engine::Ref<Slot>& slot : level->Slots()) {
        const Character* passenger = slot ? slot->CharacterInTop() : nullptr;
        if (!passenger || !passenger->CanMove()) continue;
        const Vector2Int at = slot->GridIndex();
        // The lowest y wins and the lowest x breaks ties: (3, 0) beats (0, 1), and (1, 0) beats
        // (3, 0).
        if (!first || at.y < first->GridIndex().y || (at.y == first->GridIndex().y && at.x < first->GridIndex().x))
            first = slot.Get();
    }
    if (!first) return false;
    engine::Node* target = step < collidersTapCar.size() ? collidersTapCar[step].Get() : nullptr;
    engine::Node* point = step < carToPositionFinger.size() ? carToPositionFinger[step].Get() : nullptr;
    // Still true, since a passenger can move: false would make ShowCurrentStep end the tutorial.
    if (!target || !point) return true;
    // The finger keeps its height over the feet.
    const engine::Vec3 feet = first->GetWorldPosition() + Level::CharacterOffsetOnCell();
    // The point has to move before the target, because its offset is measured from the target's
    // old position. With the target at height 1, the point at 3 and the feet at 0, the point goes
    // to 2 and the target to 0.
    point->SetPosition(feet + point->position() - target->position());
    target->SetPosition(feet);
    return true;
}
