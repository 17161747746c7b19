#include "app/scene/tutorial_ui.hpp"

#include <cstddef>
#include <string>

#include "engine/physics.hpp"
#include "engine/ui.hpp"
#include "play/tutorial_panel_view.hpp"

namespace scene_content {

namespace {

constexpr int kCanvasSortingOrder = 10;
constexpr engine::Vec2 kFingerSize{160.0f, 160.0f};
// The shield lies this high over the passengers' feet; a tap target reaches above it.
constexpr float kShieldHeight = 2.0f;
constexpr float kShieldSide = 200.0f;
// The shield's origin lies this far below the board, so that the tap test's cast down
// from it finds nothing.
constexpr float kShieldOriginDepth = 10.0f;
constexpr engine::Vec3 kTargetSize{1.2f, 2.7f, 1.2f};

engine::UIRect& Stretch(engine::Node& node) {
    engine::UIRect& rect = node.AddComponent<engine::UIRect>();
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

engine::Vec3 Centre(const std::vector<engine::Vec3>& points) {
    engine::Vec3 sum(0.0f);
    for (const engine::Vec3& p : points) sum += p;
    return points.empty() ? sum : sum / static_cast<float>(points.size());
}

void BuildShield(engine::Scene& scene, engine::Node& root, const engine::Vec3& centre) {
    engine::Node& shield = scene.CreateNode("TutorialShield", &root);
    shield.SetPosition(centre - engine::Vec3(0.0f, kShieldOriginDepth, 0.0f));
    shield.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f, kShieldOriginDepth + kShieldHeight, 0.0f),
                                             engine::Vec3(kShieldSide, 0.2f, kShieldSide));
}

// A box around the passenger from just below its feet to above the shield; its origin
// at the feet lies inside the passenger, so the tap test's cast down finds the cell.
engine::Node& BuildTapTarget(engine::Scene& scene, engine::Node& root, std::size_t step, const engine::Vec3& feet) {
    engine::Node& target = scene.CreateNode("TapTarget_" + std::to_string(step), &root);
    target.SetPosition(feet);
    target.AddComponent<engine::BoxCollider>(engine::Vec3(0.0f, kTargetSize.y * 0.5f - 0.1f, 0.0f), kTargetSize);
    target.SetActive(false);
    return target;
}

}  // namespace

TutorialOverlay BuildTutorialOverlay(engine::Scene& scene, engine::Camera& mainCamera,
                                     const std::vector<engine::Vec3>& stepPoints) {
    engine::Node& root = scene.CreateNode("TutorialController");
    root.SetActive(false);

    engine::Node& canvasNode = scene.CreateNode("TutorialCanvas", &root);
    engine::Canvas& canvas = canvasNode.AddComponent<engine::Canvas>();
    canvas.sortingOrder = kCanvasSortingOrder;
    canvasNode.AddComponent<engine::UIRect>();

    engine::Node& holder = scene.CreateNode("HolderTutorialTapCar", &canvasNode);
    Stretch(holder);
    holder.SetActive(false);

    engine::Node& fingerNode = scene.CreateNode("FingerTapCharacter", &holder);
    engine::UIRect& finger = fingerNode.AddComponent<engine::UIRect>();
    finger.sizeDelta = kFingerSize;
    engine::Image& fingerImage = fingerNode.AddComponent<engine::Image>();
    fingerImage.sprite = "finger_press";
    fingerImage.raycastTarget = false;
    TutorialPanelView& panel = fingerNode.AddComponent<TutorialPanelView>();
    panel.Finger = &fingerImage;
    panel.FingerHover = "finger_hover";
    panel.FingerPress = "finger_press";

    engine::Node& blocker = scene.CreateNode("ColliderToAvoidClick", &canvasNode);
    Stretch(blocker);
    blocker.AddComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.0f};
    blocker.SetActive(false);

    BuildShield(scene, root, Centre(stepPoints));

    TutorialController& controller = root.AddComponent<TutorialController>();
    controller.holderTutorialTapCar = &holder;
    controller.colliderToAvoidClick = &blocker;
    controller.canvas = &canvas;
    controller.fingerTapCharacter = &finger;
    controller.mainCamera = &mainCamera;
    for (std::size_t step = 0; step < stepPoints.size(); ++step) {
        controller.collidersTapCar.emplace_back(&BuildTapTarget(scene, root, step, stepPoints[step]));
        engine::Node& point = scene.CreateNode("FingerPoint_" + std::to_string(step), &root);
        point.SetPosition(stepPoints[step]);
        controller.carToPositionFinger.emplace_back(&point);
    }
    return {root, controller};
}

}  // namespace scene_content
