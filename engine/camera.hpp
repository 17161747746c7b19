#pragma once
// A perspective camera looking along its node's +z. Screen points are pixels with the
// origin at the bottom-left corner of the scene's screen.
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "engine/physics.hpp"

namespace engine {

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // The scene's main camera is the first one marked main.
    bool isMain = true;

    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    // x, y in pixels; z the depth in front of the camera (negative behind it).
    Vec3 WorldToScreenPoint(const Vec3& worldPoint) const;
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;  // right-handed clip space, for the renderer
    float Aspect() const;
};

}  // namespace engine
