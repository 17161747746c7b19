#include "board/player_input_detector.hpp"

#include "board/slot.hpp"
#include "engine/node.hpp"
#include "engine/physics.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"

namespace Game::Scripts::Gameplay {

void PlayerInputDetector::Start() {
    _camera = scene().MainCamera();
    if (const auto* remote = scene().platform().remoteConfig) _touchArea = remote->GetFloat("TOUCH_AREA", 2.0f);
}

void PlayerInputDetector::Update(float /*deltaTime*/) {
    const engine::Input& input = scene().input();
    if (!input.GetPointerDown() || !isInteractable) return;
    const engine::Camera* camera = _camera.Get();
    if (camera == nullptr) return;
    const engine::Vec2 pointer = input.PointerPosition();
    const engine::Ray ray = camera->ScreenPointToRay(pointer);
    if (scene().ui().IsPointerOverUIElement(pointer)) return;

    const int mask = ~Ground;
    const auto touched = scene().physics().Raycast(ray, RayLength, mask);
    if (!touched) return;
    // From the touched object's origin straight down: a ray that starts inside a collider
    // does not report it, so a passenger standing on a cell yields the cell below it.
    const engine::Ray down{touched->collider->node().position(), engine::Vec3(0.0f, -1.0f, 0.0f)};
    const auto below = scene().physics().Raycast(down, RayLength, mask);
    if (!below) return;
    if (Slot* slot = below->collider->node().GetComponent<Slot>()) OnTapped.Raise(*slot);
}

}  // namespace Game::Scripts::Gameplay
