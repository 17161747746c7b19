#pragma once
// Turns a tap on the screen into the board cell that was tapped: the object under the
// finger, then the cell beneath that object's origin.
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"

class Slot;

namespace Game::Scripts::Gameplay {

class PlayerInputDetector final : public engine::Component {
public:
    // ---- set with the scene
    int Passenger = 0;  // the passengers' layer mask; no tap rule consults it
    int Ground = 0;     // the floor's layer mask; both ray casts ignore it

    // Raised once per accepted tap with the cell under the tapped object.
    engine::Event<Slot&> OnTapped;

    bool IsInteractable() const { return isInteractable; }
    void SetIsInteractable(bool interactable) { isInteractable = interactable; }

    void Start() override;
    void Update(float deltaTime) override;

private:
    static constexpr float RayLength = 1000.0f;

    engine::Ref<engine::Camera> _camera;
    bool isInteractable = false;
    // The remote "TOUCH_AREA"; kept, though no tap rule uses it.
    float _touchArea = 2.0f;
};

}  // namespace Game::Scripts::Gameplay
