#pragma once
// Vectors, quaternions and the rotation conventions of the scene.
// Coordinates: x right, y up, z towards the exits and the bus road. An object looks
// along its local +z. Euler angles are degrees, applied about z, then x, then y.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA in 0..1.
using Color = glm::vec4;

inline constexpr Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

Quat FromEulerDegrees(const Vec3& degrees);
// Euler angles in degrees, each in [0, 360), of a rotation.
Vec3 ToEulerDegrees(const Quat& rotation);
// The rotation whose +z is `forward` and whose +y leans towards `up`. A forward vector
// of length 1e-5 or less gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
// Moves `current` straight towards `target` by at most `maxDistance`, never beyond it.
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDistance);

}  // namespace engine
