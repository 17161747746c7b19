/*
 * Casts rays against box and sphere colliders and reports the nearest hit. Raycast scales the
 * direction to unit length, visits the scene's colliders, and asks those that pass the enabled and
 * layer tests for a distance. Boxes are tested in the node's local space, spheres in world space.
 * Both give no hit when the ray starts strictly inside them, so an origin on the surface still
 * counts.
 */
#include "engine/physics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace {

// The ray in the node's local space. The direction keeps its length there, so a ray
// parameter is the same distance in both spaces.
Ray ToLocal(const Node& node, const Ray& ray) {
    // The origin is a point, so w is 1 and translation applies; the direction has w 0 and takes
    // only rotation and scale.
    const Mat4 toLocal = node.worldToLocal();
    return {Vec3(toLocal * Vec4(ray.origin, 1.0f)), Vec3(toLocal * Vec4(ray.direction, 0.0f))};
}

}  // namespace

// Clips the ray against the three pairs of faces and keeps the overlap of the intervals. For a
// unit box at the origin and a ray from (0, 0, -5) along +z, x and y are parallel and pass, z
// gives 4.5 to 5.5, and the result is 4.5.
std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    const Ray local = ToLocal(node(), ray);
    if (ContainsLocal(local.origin)) return std::nullopt;
    const Vec3 lo = center - size * 0.5f;
    const Vec3 hi = center + size * 0.5f;
    // Starting at 0 rather than minus infinity makes a box wholly behind the origin miss, since
    // its tFar is negative.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these faces would divide by nearly zero; it stays between them for its
        // whole length or never enters.
        if (std::abs(local.direction[i]) < 1e-12f) {
            if (local.origin[i] < lo[i] || local.origin[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - local.origin[i]) / local.direction[i];
        float t2 = (hi[i] - local.origin[i]) / local.direction[i];
        // With a negative direction the ray reaches the hi face first.
        if (t1 > t2) std::swap(t1, t2);
        tNear = std::max(tNear, t1);
        tFar = std::min(tFar, t2);
        if (tNear > tFar) return std::nullopt;
    }
    return tNear;
}

bool BoxCollider::Contains(const Vec3& worldPoint) const { return ContainsLocal(node().InverseTransformPoint(worldPoint)); }

bool BoxCollider::ContainsLocal(const Vec3& p) const {
    const Vec3 half = size * 0.5f;
    // Strictly inside: a ray that starts on the surface still meets the collider.
    for (int i = 0; i < 3; ++i)
        if (p[i] <= center[i] - half[i] || p[i] >= center[i] + half[i]) return false;
    return true;
}

namespace {

float WorldRadius(const Node& node, float radius) {
    // Mirrored nodes have negative scale, so sizes are compared: scale (1, -3, 2) turns radius 0.5
    // into 1.5.
    const Vec3 s = glm::abs(node.lossyScale());
    return radius * std::max({s.x, s.y, s.z});
}

}  // namespace

std::optional<float> SphereCollider::Intersect(const Ray& ray) const {
    if (Contains(ray.origin)) return std::nullopt;
    const Vec3 c = node().TransformPoint(center);
    const float r = WorldRadius(node(), radius);
    const Vec3 toCenter = c - ray.origin;
    const float along = glm::dot(toCenter, ray.direction);
    // Pythagoras gives the squared distance from the centre to the ray's line, which holds only
    // for a unit direction.
    const float distanceSq = glm::dot(toCenter, toCenter) - along * along;
    if (distanceSq > r * r) return std::nullopt;
    // The minus picks the nearer of the two crossings; as the origin is not inside, a negative
    // value means the sphere lies behind.
    const float t = along - std::sqrt(r * r - distanceSq);
    if (t < 0) return std::nullopt;
    return t;
}

bool SphereCollider::Contains(const Vec3& worldPoint) const {
    const Vec3 c = node().TransformPoint(center);
    const float r = WorldRadius(node(), radius);
    const Vec3 d = worldPoint - c;
    return glm::dot(d, d) < r * r;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) const {
    const float length = glm::length(ray.direction);
    if (length <= 0) return std::nullopt;
    const Ray unit{ray.origin, ray.direction / length};
    std::optional<RaycastHit> best;
    scene_.ForEachObjectOfType<Collider>([&](Collider& collider) {
        if (!collider.IsEnabled() || (LayerBit(collider.node().layer()) & layerMask) == 0) return;
        const auto distance = collider.Intersect(unit);
        if (!distance || *distance > maxDistance) return;
        // On equal distances the collider visited first is kept.
        if (!best || *distance < best->distance)
            best = RaycastHit{&collider, unit.origin + unit.direction * *distance, *distance};
    });
    return best;
}

}  // namespace engine
