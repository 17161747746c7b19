/*
 * Tracks whether a component is effectively enabled and tells it about changes. SyncEnabled
 * compares the wanted state with the last one notified, so repeated calls do not repeat a
 * callback.
 */
#include "engine/component.hpp"

#include "engine/node.hpp"
#include "engine/scene.hpp"

namespace engine {

Scene& Component::scene() const { return node_->scene(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncEnabled();
}

bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }

void Component::SyncEnabled() {
    if (!awake_) return;
    const bool wanted = IsActiveAndEnabled() && !node_->IsDestroying();
    if (wanted == enabledNotified_) return;
    // Stored before the callback runs, so a nested SetEnabled inside it compares against the new
    // state.
    enabledNotified_ = wanted;
    if (wanted) {
        if (!started_) scene().QueueStart(*this);
        scene().GuardComponent(*this, "OnEnable", [this] { OnEnable(); });
    } else
        scene().GuardComponent(*this, "OnDisable", [this] { OnDisable(); });
}

}  // namespace engine
