#pragma once
// Timed moves, sequences and delayed calls.
//
// Timing rules, which the simulator relies on to see what a 60 fps game sees:
// - A tween or delayed call made at clock time t with length d (plus its delay) comes due
//   at t + d and never completes in the frame that made it.
// - Inside a frame, everything that comes due fires in order of due time; ties go by
//   creation order, never by address.
// - A tween that ends inside a frame hands the rest of the frame's time to the next step
//   of its sequence or loop, and callbacks fired at due time τ see τ as "now": a delayed
//   call or tween made from such a callback starts at τ, not at the end of the frame.
// - A tween starts from the value its property has when it begins (after its delay).
// - Every tween has a target node. Destroying the node kills the tween without completing
//   it; KillTarget kills all tweens of a node. A killed tween never runs OnComplete unless
//   killed with complete = true, which jumps it to its end value and then runs OnComplete.
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.hpp"
#include "engine/math.hpp"

namespace engine {

class Node;
class Scene;
class GroupFader;
class UIRect;

enum class Ease { Linear, OutCubic, InCubic, InOutCubic, OutBack };
// The eased fraction for a linear fraction t in [0, 1].
float Evaluate(Ease ease, float t);

enum class LoopType { Restart, Yoyo };

namespace detail {
struct TweenState;
}

// A handle on a tween or sequence. Copies refer to the same tween; a handle of a finished
// or killed tween is inert.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> state) : state_(std::move(state)) {}

    bool IsActive() const;  // made, not yet finished or killed
    void Kill(bool complete = false);

    // Setters return the handle so that calls chain, as in
    // tweens.MoveTo(node, p, 0.5f).SetEase(Ease::OutCubic).OnComplete(f).
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);  // zero or negative: no delay
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    TweenHandle& SetTimeKind(TimeKind kind);  // tweens count game time unless told
    TweenHandle& OnUpdate(std::function<void()> callback);
    TweenHandle& OnComplete(std::function<void()> callback);

    // Sequences only: add steps. Append runs after everything before it; Join runs with
    // the step appended last; Insert at an absolute time. A tween added to a sequence is
    // taken out of the free-running list and runs as part of the sequence; endless loops
    // of a step play once. A Restart loop of a sequence rewinds its steps to their start
    // values; a Yoyo loop plays them backwards, where callbacks do not run. A sequence's
    // own ease is not used.
    TweenHandle& Append(TweenHandle tween);
    TweenHandle& Join(TweenHandle tween);
    TweenHandle& Insert(float atTime, TweenHandle tween);
    TweenHandle& AppendInterval(float seconds);
    TweenHandle& AppendCallback(std::function<void()> callback);

    const std::shared_ptr<detail::TweenState>& state() const { return state_; }

private:
    std::shared_ptr<detail::TweenState> state_;
};

class Tweens {
public:
    explicit Tweens(Scene& scene);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // Moves and turns. Targets are the node whose property moves. Default easing is linear.
    TweenHandle MoveTo(Node& target, const Vec3& worldPosition, float duration);
    TweenHandle MoveLocalTo(Node& target, const Vec3& localPosition, float duration);
    TweenHandle RotateTo(Node& target, const Quat& worldRotation, float duration);
    TweenHandle RotateLocalTo(Node& target, const Quat& localRotation, float duration);
    TweenHandle ScaleTo(Node& target, const Vec3& localScale, float duration);
    TweenHandle FadeTo(GroupFader& fader, float alpha, float duration);
    TweenHandle AnchorTo(UIRect& rect, const Vec2& anchoredPosition, float duration);
    // A float driven from `from` to `to`; the setter is called on every update.
    TweenHandle Value(Node& target, float from, float to, float duration, std::function<void(float)> setter);

    // A delayed call: runs `callback` after `seconds` of real time. With an owner node,
    // destroying the node cancels the call.
    TweenHandle DelayedCall(float seconds, std::function<void()> callback, Node* owner = nullptr);

    // An empty sequence on the target node (its lifetime is linked to the node).
    TweenHandle Sequence(Node& target);

    // Kills every free-running tween or sequence whose target is the node (not its
    // children, not delayed calls it owns, not steps inside a sequence). Returns how many.
    int KillTarget(const Node& target, bool complete = false);
    // Number of live tweens of the node (for tests).
    int CountTarget(const Node& target) const;

    // Kills, without completing, every tween and delayed call whose target or owner is the
    // node or one of its descendants (the node is being destroyed). Returns how many.
    int KillLinked(const Node& root);

    // The clock time a timer made now starts from: the due time of the callback running at
    // the moment, or the clock's time outside callbacks.
    double Now(TimeKind kind) const;

    // Called by the scene once a frame, after the clock advanced.
    void Advance();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
