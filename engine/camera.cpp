#include "engine/camera.hpp"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace engine {

float Camera::Aspect() const {
    const Vec2 screen = scene().ScreenSize();
    return screen.y > 0 ? screen.x / screen.y : 1.0f;
}

Ray Camera::ScreenPointToRay(const Vec2& screenPoint) const {
    const Vec2 screen = scene().ScreenSize();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const float ndcX = screenPoint.x / screen.x * 2.0f - 1.0f;
    const float ndcY = screenPoint.y / screen.y * 2.0f - 1.0f;
    // The point on the plane one unit in front of the camera, in the camera's space.
    const Vec3 local(ndcX * tanHalf * Aspect(), ndcY * tanHalf, 1.0f);
    const Quat rotation = node().rotation();
    const Vec3 origin = node().position() + rotation * (local * nearClip);
    return {origin, glm::normalize(rotation * local)};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& worldPoint) const {
    const Vec2 screen = scene().ScreenSize();
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local = glm::inverse(node().rotation()) * (worldPoint - node().position());
    const float depth = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
    const float ndcX = local.x / (depth * tanHalf * Aspect());
    const float ndcY = local.y / (depth * tanHalf);
    return {(ndcX + 1.0f) * 0.5f * screen.x, (ndcY + 1.0f) * 0.5f * screen.y, local.z};
}

// The scene is left-handed (x right, y up, the camera looking along +z). OpenGL's eye
// space is right-handed and looks along -z, so the view matrix is the inverse of the
// camera's world position and rotation followed by a flip of z. Projection * View maps a
// world point to GL clip space; x and y land where WorldToScreenPoint puts them. The flip
// mirrors triangle winding: what is counter-clockwise in the scene is clockwise on screen.
Mat4 Camera::ViewMatrix() const {
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), node().position()) * glm::mat4_cast(node().rotation());
    return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

Mat4 Camera::ProjectionMatrix() const {
    return glm::perspectiveRH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
}

}  // namespace engine
