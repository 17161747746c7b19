#pragma once
// A component is behaviour attached to a node. Lifecycle, in the order the engine calls it:
//   Awake()      once, right after the component is added (services register here);
//   OnEnable()   when it becomes enabled in an active hierarchy (also right after Awake);
//   Start()      once, before its first Update, in the frame's start phase (look-ups here);
//   Update(dt)   every frame while enabled in an active hierarchy, in creation order;
//   OnDisable()  when it stops being enabled-and-active;
//   OnDestroy()  when its node is destroyed (or the component is removed).
#include <type_traits>
#include <typeinfo>

#include "engine/object.hpp"

namespace engine {

class Node;
class Scene;

// The component as a T, or null. A final class has no subclasses, so its exact type
// answers, which is much quicker to ask than a cast through the class hierarchy.
template <class T, class C>
T* ComponentAs(C* component) {
    if constexpr (std::is_final_v<T>)
        return component && typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    else
        return dynamic_cast<T*>(component);
}

class Component : public Object {
public:
    ~Component() override = default;

    Node& node() const { return *node_; }
    Scene& scene() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and its node active in the hierarchy.
    bool IsActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override Update is not updated.
    virtual void Update(float /*deltaTime*/) { updates_ = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

protected:
    // For an Update with nothing left to do, ever: the component is not updated again.
    void StopUpdates() { updates_ = false; }

private:
    friend class Node;
    friend class Scene;
    // Runs OnEnable or OnDisable when enabled-and-active no longer matches what the
    // component was last told.
    void SyncEnabled();

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool awake_ = false;
    bool enabledNotified_ = false;  // OnEnable has run without a matching OnDisable
    bool updates_ = true;           // cleared for a class without an Update of its own, and by StopUpdates
};

}  // namespace engine
