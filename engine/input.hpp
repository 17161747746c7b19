#pragma once
// Pointer and keyboard state for the current frame. The front end (the desktop window or
// the simulator) sets the raw state before each frame; the scene works out what went down
// in this frame.
#include <set>

#include "engine/math.hpp"

namespace engine {

enum class Key { Space, Escape, Z, R, Enter, Up, Down, Left, Right };

class Input {
public:
    // Raw state, set by the front end at any time before the frame.
    void SetPointer(const Vec2& screenPosition, bool held);
    void SetPointerPosition(const Vec2& screenPosition) { position_ = screenPosition; }
    void SetPointerHeld(bool held);
    void PressKey(Key key) { pendingKeys_.insert(key); }

    // Per-frame state, valid during the frame.
    bool GetPointerDown() const { return down_; }  // went down in this frame
    bool GetPointer() const { return held_; }      // held
    bool GetPointerUp() const { return up_; }
    Vec2 PointerPosition() const { return position_; }
    bool GetKeyDown(Key key) const { return keys_.count(key) > 0; }

    // Called by the scene at the start of each frame.
    void BeginFrame();

private:
    Vec2 position_{0.0f};
    bool held_ = false;
    bool pendingDown_ = false;  // went down since the last frame began
    bool pendingUp_ = false;
    bool down_ = false;
    bool up_ = false;
    std::set<Key> pendingKeys_;
    std::set<Key> keys_;
};

}  // namespace engine
