#pragma once
// The first level's tutorial overlay. Its root "TutorialController" starts switched off;
// the coordinator switches it on when level 1 starts. Under it:
//   "TutorialCanvas"            screen-space canvas
//     "HolderTutorialTapCar"    hint shown during a step
//       "FingerTapCharacter"    the pulsing finger (lets taps through)
//     "ColliderToAvoidClick"    full-screen blocker shown between steps
//   "TutorialShield"            a collider over the board: taps on it reach no cell
//   "TapTarget_<i>"             step i's tap target, over step i's passenger
//   "FingerPoint_<i>"           where the finger points in step i
// During a step the shield stops taps on every passenger but the one under the target.
#include <vector>

#include "engine/camera.hpp"
#include "engine/math.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "play/tutorial_controller.hpp"

namespace scene_content {

struct TutorialOverlay {
    engine::Node& root;
    TutorialController& controller;
};

// `stepPoints` are the world positions (at the feet) of the passengers to tap, in step
// order. Before the overlay is first switched on, give the controller the coordinator's
// walk event (TutorialController::SetCharMovedSource).
TutorialOverlay BuildTutorialOverlay(engine::Scene& scene, engine::Camera& mainCamera,
                                     const std::vector<engine::Vec3>& stepPoints);

}  // namespace scene_content
