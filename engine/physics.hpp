#pragma once
// Box and sphere colliders on layers, and ray casts against them.
#include <optional>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Scene;

inline constexpr int LayerBit(int layer) { return 1 << layer; }
inline constexpr int kAllLayers = ~0;

struct Ray {
    Vec3 origin;
    Vec3 direction;  // normalised
};

class Collider : public Component {
public:
    // Distance along the ray to the collider's surface, if the ray meets it. A ray whose
    // origin lies inside the collider does not meet it.
    virtual std::optional<float> Intersect(const Ray& ray) const = 0;
    virtual bool Contains(const Vec3& worldPoint) const = 0;
};

// An oriented box: centre and size in the node's local space (scaled with the node).
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const Vec3& c, const Vec3& s) : center(c), size(s) {}
    std::optional<float> Intersect(const Ray& ray) const override;
    bool Contains(const Vec3& worldPoint) const override;

    Vec3 center{0.0f};
    Vec3 size{1.0f};

private:
    bool ContainsLocal(const Vec3& localPoint) const;
};

// A sphere: centre in local space, radius scaled by the node's largest world scale axis.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const Vec3& c, float r) : center(c), radius(r) {}
    std::optional<float> Intersect(const Ray& ray) const override;
    bool Contains(const Vec3& worldPoint) const override;

    Vec3 center{0.0f};
    float radius = 0.5f;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.0f};
    float distance = 0;
};

class Physics {
public:
    explicit Physics(Scene& scene) : scene_(scene) {}
    // The nearest hit within maxDistance among enabled colliders of active nodes whose
    // layer is in the mask; colliders that contain the ray's origin are skipped.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask = kAllLayers) const;

private:
    Scene& scene_;
};

}  // namespace engine
