/*
 * Builds the tutorial overlay as a tree of nodes that starts hidden, and connects it to a
 * TutorialController. BuildTutorialOverlay makes the canvas first, with the finger hint and the
 * full-screen blocker on it, then adds a tap target and a finger point for each step. One loop
 * fills both of the controller's step lists, so the same index in each belongs to the same step.
 */
#include "app/scene/tutorial_ui.hpp"
#include "app/scene/ui_layout.hpp"

#include <cstddef>
#include <string>

#include "engine/physics.hpp"
#include "engine/ui.hpp"
#include "play/tutorial_panel_view.hpp"

namespace scene_content {

namespace {

constexpr int kCanvasSortingOrder = 10;
// The clear square over the passenger, canvas units: about one cell as the game's
// camera shows it, so the neighbours stay under the dim.
constexpr float kClearSide = 160.0f;
constexpr float kDimReach = 10000.0f;
constexpr engine::Color kDim{0.0f, 0.0f, 0.0f, 0.35f};
constexpr engine::Vec2 kFingerSize{140.0f, 140.0f};
// The finger sits below the passenger, pointing up at it.
constexpr engine::Vec2 kFingerOffset{30.0f, -110.0f};
// The middle of a standing passenger's body above its feet.
constexpr float kBodyMiddle = 0.45f;
// Measured from the feet, the box spans y from 0.5 - 0.65 = -0.15 to 1.15, so the feet lie inside
// it. Keep the centre's height below half the box's height, or the feet end up outside.
constexpr engine::Vec3 kTargetCentre{0.0f, 0.5f, 0.0f};
constexpr engine::Vec3 kTargetSize{1.2f, 1.3f, 1.2f};

// One dimming panel on a side of the clear square, reaching far off the screen.
void BuildDim(engine::Scene& scene, engine::Node& square, const char* side, const engine::Vec2& pivot,
              const engine::Vec2& anchoredPosition, const engine::Vec2& size) {
    engine::Node& node = scene.CreateNode(std::string("TutorialDim_") + side, &square);
    engine::UIRect& rect = node.AddComponent<engine::UIRect>();
    rect.pivot = pivot;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(anchoredPosition);
    // Unlike the finger's image, this one does not clear raycastTarget, because the panel has to
    // stop taps.
    node.AddComponent<engine::Image>().color = kDim;
}

// Returns the rectangle of the clear square, not of the finger: the panels and the finger are its
// children, so moving the square over a passenger carries all of them along.
engine::UIRect& BuildFinger(engine::Scene& scene, engine::Node& holder) {
    engine::Node& square = scene.CreateNode("FingerTapCharacter", &holder);
    engine::UIRect& squareRect = square.AddComponent<engine::UIRect>();
    squareRect.sizeDelta = {kClearSide, kClearSide};
    const float half = kClearSide * 0.5f;
    // Each panel's pivot is on the edge that touches the square, so it grows outwards from there:
    // Top starts at y = 160 * 0.5 = 80 and extends upwards. Top and Bottom also cover the corners,
    // while Left and Right are only as high as the square, so no two panels overlap and darken the
    // screen twice.
    BuildDim(scene, square, "Top", {0.5f, 0.0f}, {0.0f, half}, {kDimReach, kDimReach});
    BuildDim(scene, square, "Bottom", {0.5f, 1.0f}, {0.0f, -half}, {kDimReach, kDimReach});
    BuildDim(scene, square, "Left", {1.0f, 0.5f}, {-half, 0.0f}, {kDimReach, kClearSide});
    BuildDim(scene, square, "Right", {0.0f, 0.5f}, {half, 0.0f}, {kDimReach, kClearSide});

    engine::Node& finger = scene.CreateNode("TutorialFinger", &square);
    engine::UIRect& fingerRect = finger.AddComponent<engine::UIRect>();
    fingerRect.sizeDelta = kFingerSize;
    fingerRect.SetAnchoredPosition(kFingerOffset);
    engine::Image& image = finger.AddComponent<engine::Image>();
    image.sprite = "finger_press";
    image.raycastTarget = false;
    TutorialPanelView& panel = finger.AddComponent<TutorialPanelView>();
    panel.Finger = &image;
    panel.FingerHover = "finger_hover";
    panel.FingerPress = "finger_press";
    return squareRect;
}

engine::Node& BuildTapTarget(engine::Scene& scene, engine::Node& root, std::size_t step, const engine::Vec3& feet) {
    engine::Node& target = scene.CreateNode("TapTarget_" + std::to_string(step), &root);
    target.SetPosition(feet);
    // The box holds the feet, so the tap test's cast down from there skips it (and the
    // passenger) and finds the cell.
    target.AddComponent<engine::BoxCollider>(kTargetCentre, kTargetSize);
    // Each target starts off, separately from the root, so switching the root on does not enable
    // every step's target at once.
    target.SetActive(false);
    return target;
}

}  // namespace

TutorialOverlay BuildTutorialOverlay(engine::Scene& scene, engine::Camera& mainCamera,
                                     const std::vector<engine::Vec3>& stepPoints) {
    engine::Node& root = scene.CreateNode("TutorialController");
    // Switched off before anything is added under it, so the controller does not go live while its
    // fields are still being filled in.
    root.SetActive(false);

    engine::Node& canvasNode = scene.CreateNode("TutorialCanvas", &root);
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kCanvasSortingOrder;
    canvasNode.AddComponent<engine::UIRect>();

    engine::Node& holder = scene.CreateNode("HolderTutorialTapCar", &canvasNode);
    Stretch(holder);
    engine::UIRect& finger = BuildFinger(scene, holder);
    holder.SetActive(false);

    engine::Node& blocker = scene.CreateNode("ColliderToAvoidClick", &canvasNode);
    Stretch(blocker);
    // The same colour as the four panels, so the dimming keeps its strength when the blocker takes
    // the hint's place.
    blocker.AddComponent<engine::Image>().color = kDim;
    blocker.SetActive(false);

    TutorialController& controller = root.AddComponent<TutorialController>();
    controller.holderTutorialTapCar = &holder;
    controller.colliderToAvoidClick = &blocker;
    controller.canvas = &canvas;
    controller.fingerTapCharacter = &finger;
    controller.mainCamera = &mainCamera;
    for (std::size_t step = 0; step < stepPoints.size(); ++step) {
        controller.collidersTapCar.emplace_back(&BuildTapTarget(scene, root, step, stepPoints[step]));
        engine::Node& point = scene.CreateNode("FingerPoint_" + std::to_string(step), &root);
        // Raised from the feet to the body, so a passenger standing at y = 0 gets its finger point
        // at y = 0.45.
        point.SetPosition(stepPoints[step] + engine::Vec3(0.0f, kBodyMiddle, 0.0f));
        controller.carToPositionFinger.emplace_back(&point);
    }
    return {root, controller};
}

}  // namespace scene_content
