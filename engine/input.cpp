#include "engine/input.hpp"

namespace engine {

void Input::SetPointer(const Vec2& screenPosition, bool held) {
    position_ = screenPosition;
    SetPointerHeld(held);
}

void Input::SetPointerHeld(bool held) {
    // Edges are remembered, so a press and release between two frames still count.
    if (held && !held_) pendingDown_ = true;
    if (!held && held_) pendingUp_ = true;
    held_ = held;
}

void Input::BeginFrame() {
    down_ = pendingDown_;
    up_ = pendingUp_;
    pendingDown_ = false;
    pendingUp_ = false;
    keys_ = std::move(pendingKeys_);
    pendingKeys_.clear();
}

}  // namespace engine
