#pragma once
// A hand picture that follows the pointer and shows presses, for screen recordings.
// Space shows or hides it.
#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/object.hpp"
#include "engine/tween.hpp"
#include "engine/ui.hpp"

namespace Game::Creative {

class CursorFollowerHand final : public engine::Component {
public:
    // ---- set with the scene
    engine::Ref<engine::Image> Hand;
    std::string Hover;  // sprite names
    std::string Tap;
    engine::Vec3 Delta{0.0f};  // offset from the pointer, screen pixels

    void Update(float deltaTime) override;

private:
    engine::TweenHandle press_;
};

}  // namespace Game::Creative
