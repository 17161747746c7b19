#pragma once
// The first level's finger tutorial: points at one passenger at a time and shows that
// step's tap target; after each walk it blocks clicks for a moment before the next step,
// and after the last step it switches itself off for good.
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "board/level.hpp"

class TutorialController final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<engine::Node> holderTutorialTapCar;  // hint overlay shown during a step
    // One per step: that step's tap target. Its length is the number of steps.
    std::vector<engine::Ref<engine::Node>> collidersTapCar;
    // One per step, at least as many as tap targets: where the finger points.
    std::vector<engine::Ref<engine::Node>> carToPositionFinger;
    engine::Ref<engine::Node> colliderToAvoidClick;  // click blocker shown between steps
    engine::Ref<engine::Canvas> canvas;              // screen-space; its node carries a UIRect
    engine::Ref<engine::UIRect> fingerTapCharacter;
    engine::Ref<engine::Camera> mainCamera;
    // The board being played. When set, each step shows its tap target and finger over the
    // first passenger there that can move (the row next to the exits first, left to right),
    // whatever level file is played, and the tutorial ends when no passenger can move.
    engine::Ref<Level> level;

    // The coordinator and its event raised once per tap that starts a walk, for instance
    // SetCharMovedSource(gameplayManager, &GameplayManager::OnCharMoved). The event is a
    // member of the owner, so the tutorial leaves it alone once the owner is gone. Set it
    // before the tutorial is first switched on.
    template <class Owner>
    void SetCharMovedSource(Owner& owner, engine::Event<> Owner::*onCharMoved) {
        static_assert(std::is_base_of_v<engine::Object, Owner>);
        onCharMoved_ = &(owner.*onCharMoved);
        onCharMovedOwner_ = owner.LifeToken();
    }

    // The set-up, the first time the tutorial is switched on: follow the walks and show
    // the first step.
    void Start() override;
    // Stops following the walks.
    void OnDisable() override;

    // A walk started: hide the step, block clicks, and 0.5 s later show the next step, or
    // end the tutorial after the last one.
    void CharMoved();
    // Puts the rectangle over the point as the main camera shows it; a point behind the
    // camera or off the canvas leaves the rectangle where it was.
    void UpdateFingerPosition(engine::UIRect& rect, const engine::Node& point);

private:
    void ShowCurrentStep();
    // Moves the step's tap target and finger point onto the board's first movable
    // passenger; false when there is none.
    bool PointAtFirstMovablePassenger(std::size_t step);
    void ShowNextStep();
    void EndTutorial();

    std::size_t currentTutorialIndex_ = 0;
    engine::Event<>* onCharMoved_ = nullptr;
    std::weak_ptr<const void> onCharMovedOwner_;
    std::optional<engine::EventToken> subscription_;
};
