#pragma once
// The first level's tutorial overlay. Its root "TutorialController" starts switched off;
// the coordinator switches it on when level 1 starts. Under it:
//   "TutorialCanvas"                screen-space canvas
//     "HolderTutorialTapCar"        hint shown during a step
//       "FingerTapCharacter"        placed over the step's passenger by the controller
//         "TutorialDim_<side>"      four dimming panels around a clear square over the
//                                   passenger: taps on them reach no passenger
//         "TutorialFinger"          the pulsing finger (lets taps through)
//     "ColliderToAvoidClick"        full-screen blocker shown between steps
//   "TapTarget_<i>"                 step i's tap target: a box around step i's passenger
//                                   that passes a tap beside the body on to its cell
//   "FingerPoint_<i>"               where the finger points in step i (the body's middle)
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
