/*
 * Makes the sign that pops up over a passenger: BuildAngrySign assembles a hidden node with a
 * tilted canvas and a red image, and RisingSign replays the rise whenever that node is enabled.
 */
#include "app/scene/angry_sign.hpp"

#include "engine/look.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace scene_content {

namespace {

// Above the head (the body's top is at 0.9), rising from just over it.
const engine::Vec3 kRest{0.0f, 2.0f, 0.0f};
constexpr float kRise = 0.6f;
constexpr float kRiseSeconds = 0.2f;
// Scene units across; the canvas faces the camera above the board.
constexpr float kSignSize = 0.9f;
constexpr float kTiltTowardsCamera = 55.0f;

}  // namespace

// A move still running from an earlier showing is dropped first, or two tweens would set the
// position at once. The sign then starts at 2.0 - 0.6 = 1.4 and climbs to 2.0; OutBack carries it
// slightly past the rest height before it settles.
void RisingSign::OnEnable() {
    engine::Tweens& tweens = scene().tweens();
    tweens.KillTarget(node());
    node().SetLocalPosition(rest_ - engine::Vec3(0.0f, kRise, 0.0f));
    tweens.MoveLocalTo(node(), rest_, kRiseSeconds).SetEase(engine::Ease::OutBack);
}

engine::Node& BuildAngrySign(engine::Scene& scene, engine::Node& passengerRoot) {
    engine::Node& sign = scene.CreateNode("angryEmoji", &passengerRoot);
    sign.SetLocalPosition(kRest);
    sign.AddComponent<engine::Animator>();
    sign.AddComponent<RisingSign>(kRest);

    engine::Node& canvasNode = scene.CreateNode("canvas", &sign);
    canvasNode.SetLocalEulerAngles({kTiltTowardsCamera, 0.0f, 0.0f});
    canvasNode.SetLocalScale(engine::Vec3(0.01f));
    canvasNode.AddComponent<engine::Canvas>(engine::Canvas::RenderMode::WorldSpace).drawOnTop = true;
    engine::Node& face = scene.CreateNode("face", &canvasNode);
    // 0.9 * 100 = 90 canvas units, which the canvas scale of 0.01 turns back into 0.9 scene units.
    face.AddComponent<engine::UIRect>().sizeDelta = engine::Vec2(kSignSize * 100.0f);
    engine::Image& image = face.AddComponent<engine::Image>();
    image.sprite = "angry";
    image.color = {0.92f, 0.16f, 0.12f, 1.0f};
    image.raycastTarget = false;
    sign.SetActive(false);
    return sign;
}

}  // namespace scene_content
