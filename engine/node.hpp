#pragma once
// A node of the scene graph: name, active flag, layer, transform, parent and children,
// and the components it owns. Nodes are created and destroyed through the Scene.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace engine {

class Scene;

class Node final : public Object {
public:
    Node(Scene& scene, std::string name);
    ~Node() override;

    Scene& scene() const { return *scene_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Physics layer, 0 to 31 (see engine/physics.hpp for the mask helpers).
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    // Active flag of this node, and whether it and every ancestor are active.
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Grows whenever any node's local transform or parent changes: a frame that leaves it
    // as it was moved nothing.
    static std::uint64_t TransformEpoch() { return transformEpoch_; }
    // Switching a node runs OnEnable / OnDisable of the components that change state.
    void SetActive(bool active);

    // True from the moment Destroy was asked for this node or an ancestor.
    bool IsDestroying() const;

    // ---- hierarchy
    Node* parent() const { return parent_; }
    // Re-parents at once. With worldPositionStays the world transform is kept.
    void SetParent(Node* parent, bool worldPositionStays = true);
    const std::vector<std::unique_ptr<Node>>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* GetChild(std::size_t index) const { return children_.at(index).get(); }
    // First descendant (depth first) with the name, or null.
    Node* FindChild(const std::string& name) const;

    // ---- transform (local values relative to the parent; world values computed)
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p) {
        localPosition_ = p;
        TransformChanged();
    }
    void SetLocalRotation(const Quat& q) {
        localRotation_ = q;
        TransformChanged();
    }
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 localEulerAngles() const;
    void SetLocalScale(const Vec3& s) {
        localScale_ = s;
        TransformChanged();
    }

    Vec3 position() const;
    void SetPosition(const Vec3& worldPosition);
    Quat rotation() const;
    void SetRotation(const Quat& worldRotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEulerDegrees(degrees)); }
    Vec3 lossyScale() const;

    Mat4 localToWorld() const;
    Mat4 worldToLocal() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 forward() const;  // world +z of this node
    // Turns the node so that its +z points at the world point.
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

    // ---- components
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        // A class whose Update is the base one is never updated at all.
        if constexpr (std::is_same_v<decltype(&T::Update), void (Component::*)(float)>) ref.updates_ = false;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }

    // Depth first, this node first; inactive descendants included when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->template GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& child : children_) child->template CollectInChildren<T>(out, includeInactive);
    }

    void Attach(std::unique_ptr<Component> component);
    // Any change of a local transform or a parent anywhere makes every kept world matrix
    // stale; a frame's drawing and ray casts, which change nothing, reuse them.
    static void TransformChanged() { ++transformEpoch_; }
    static inline std::uint64_t transformEpoch_ = 1;
    mutable Mat4 worldMatrix_{1.0f};
    mutable std::uint64_t worldMatrixEpoch_ = 0;
    // Its inverse, kept the same way: every ray cast of a tap asks each box collider for it.
    mutable Mat4 inverseWorldMatrix_{1.0f};
    mutable std::uint64_t inverseWorldMatrixEpoch_ = 0;
    // Runs OnEnable / OnDisable for components whose enabled-and-active state changed.
    void RefreshEnabledState();

    Scene* scene_;
    std::string name_;
    int layer_ = 0;
    bool active_ = true;
    bool destroying_ = false;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_{0.0f};
    Quat localRotation_ = kIdentity;
    Vec3 localScale_{1.0f};
};

}  // namespace engine
