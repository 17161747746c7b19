#pragma once
// The tutorial's finger: pulses smaller and back, switching between its two pictures.
#include <string>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

class TutorialPanelView final : public engine::Component {
public:
    // ---- set with the scene
    float FingerAnimationDuration = 1.0f;  // one pulse, seconds
    engine::Ref<engine::Image> Finger;
    std::string FingerHover;  // sprite names
    std::string FingerPress;

    // Starts the pulse: 100 rounds, each from its beginning.
    void Start() override;
    void OnDestroy() override;

private:
    engine::TweenHandle sequence_;
};
