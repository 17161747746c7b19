/*
 * Moves node properties over time, alone or in sequences, and runs delayed calls, driven by one
 * Advance per frame. The factory methods of Tweens put a TweenState into a shared list and return
 * a TweenHandle whose setters write into that same state. Advance asks the listed states for their
 * next due time through NextEvent, moves the earliest there with Goto, repeats until nothing is
 * due, then carries the rest to the end of the frame. A sequence passes Goto on to its steps
 * through Move; a property tween hands an eased fraction to its `apply` closure. Callbacks run in
 * the middle of this and may make or kill tweens.
 */
#include "engine/tween.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/node.hpp"
#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"

namespace engine {

// Input outside [0, 1] is clamped, and the ends come back as exactly 0 and 1, which Lerp and Slerp
// rely on to land on the target itself.
float Evaluate(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InCubic: return t * t * t;
        // Two cubic halves that meet at 0.5: t = 0.25 gives 4 * 0.015625 = 0.0625, and t = 0.75
        // gives u = 0.5 and 1 - 0.0625 = 0.9375.
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            const float u = 2.0f - 2.0f * t;
            return 1.0f - u * u * u / 2.0f;
        }
        // Runs past the target and comes back: at t = 0.5, u is -0.5 and the result is 1 - 0.338 +
        // 0.425, about 1.088. Setters driven by this ease therefore see values beyond the end
        // value.
        case Ease::OutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace detail {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Float durations and float frame times never add up exactly; an event this close to the
// end of the frame still fires in it, so that 60 frames of 1/60 s end a one-second tween.
constexpr double kTimeEpsilon = 1e-6;
// Local times are sums and differences of doubles; two moments this close are one.
constexpr double kSnap = 1e-9;

template <class T>
T Lerp(const T& from, const T& to, float e) {
    // from + (to - from) can miss `to` by a rounding error, so the end value is returned as given.
    return e == 1.0f ? to : from + (to - from) * e;
}

Quat Slerp(const Quat& from, const Quat& to, float e) {
    return e == 1.0f ? to : glm::normalize(glm::slerp(from, to, e));
}

// The root counts as being under itself, and a null node is under nothing, so KillLinked can pass
// references that are empty.
bool IsUnder(const Node* node, const Node& root) {
    for (; node; node = node->parent())
        if (node == &root) return true;
    return false;
}

}  // namespace

// One tween, sequence step or delayed call. Time is local: 0 is the moment it was made
// (or, inside a sequence, the moment its step starts), `delay` comes first, then the
// loops. Goto moves it to a local time and fires what lies on the way.
struct TweenState {
    enum class Kind { Property, Sequence, Callback };
    // `at` counts from the start of a sequence loop, without the sequence's own delay. The step
    // owns its tween, while the tween points back through a weak `parent`, so the two don't keep
    // each other alive.
    struct Step {
        double at;
        std::shared_ptr<TweenState> tween;
    };

    Kind kind = Kind::Property;
    Scene* scene = nullptr;

    Ref<Node> target;
    // Tells "never had a target" from "the target is gone"; an empty Ref alone looks the same in
    // both cases. `hasOwner` does the same for the owner.
    bool hasTarget = false;
    Ref<Node> owner;
    bool hasOwner = false;
    std::weak_ptr<TweenState> parent;
    bool nested = false;

    TimeKind timeKind = TimeKind::Game;
    Ease ease = Ease::Linear;
    double delay = 0;
    double duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    std::function<void()> begin;       // property: captures the start value
    std::function<void(float)> apply;  // property: sets the value at an eased fraction
    std::function<void()> callback;    // callback step

    std::vector<Step> steps;  // sequence
    double lastAt = 0;        // where the step added last starts (Join joins it)

    // Both clocks are recorded because SetTimeKind may be called after the tween is made; Advance
    // then just picks the other origin.
    double startTime[2] = {0, 0};  // game and real clock when made
    long frameMade = 0;

    // Rewind clears `touched` but leaves `begun` set, so a step replayed by a looping sequence
    // starts over without taking its start value again.
    bool touched = false;   // Goto ran since it was made or rewound
    bool begun = false;     // the delay is over and the start value taken
    bool killed = false;
    bool finished = false;  // a free-running tween that reached its end
    // `pos` includes the delay and all loops; `played` is the place inside one loop, and falls
    // from the loop length to 0 while a yoyo loop runs backwards.
    double pos = 0;         // local time reached
    long iteration = 0;     // sequence: current loop
    double played = 0;      // sequence: position inside the current loop
    // Lets the first forward Move of a loop reach zero-length steps that sit exactly where the
    // loop starts.
    bool atIterationStart = true;

    void Call(const std::function<void()>& f, std::string_view what) const {
        if (f) scene->Guard(f, what);
    }

    bool LinksAlive() const {
        if (hasTarget && (!target || target->IsDestroying())) return false;
        if (hasOwner && (!owner || owner->IsDestroying())) return false;
        return true;
    }

    // A step is as alive as the sequence around it, up to the outermost one, whose links decide. A
    // step whose sequence no longer exists is inactive.
    bool Active() const {
        if (killed || finished) return false;
        if (nested) {
            auto p = parent.lock();
            return p && p->Active();
        }
        return LinksAlive();
    }

    // Length of one loop without the tween's own delay. For a sequence it is the latest step end,
    // delays and loops of the steps included: a step at 1 with delay 0.2, duration 0.5 and two
    // loops ends at 1 + 0.2 + 1.0 = 2.2. Killed steps still count, so killing one doesn't shift
    // the steps after it.
    double IterationLength() const {
        switch (kind) {
            case Kind::Property: return std::max(duration, 0.0);
            case Kind::Callback: return 0;
            case Kind::Sequence: {
                double length = 0;
                for (const auto& step : steps) length = std::max(length, step.at + step.tween->FullLength());
                return length;
            }
        }
        return 0;
    }

    // Endless loops only run free; inside a sequence a tween plays its loops once through.
    bool Endless() const { return loops < 0 && !nested && IterationLength() > 0; }
    // Zero and negative counts play one loop; for endless tweens the callers test Endless() first.
    long LoopCount() const { return loops < 1 ? 1 : loops; }
    double FullLength() const { return Endless() ? kInfinity : delay + IterationLength() * static_cast<double>(LoopCount()); }
    bool Forward(long k) const { return loopType == LoopType::Restart || k % 2 == 0; }

    void Completed() {
        // Set before the callback runs, so a handle asked inside OnComplete already reads
        // inactive. Steps aren't marked, because a looping sequence has to be able to play them
        // again.
        if (!nested) finished = true;
        Call(onComplete, "tween OnComplete");
    }

    // With `fire` false the state and property values still move, but no user callback or update
    // runs.
    void Goto(double u, bool fire) {
        switch (kind) {
            case Kind::Property: GotoProperty(u, fire); break;
            case Kind::Sequence: GotoSequence(u, fire); break;
            case Kind::Callback:
                // Runs once per pass: later Gotos in the same loop find `touched` set, until
                // StartIteration or Rewind clears it. A quiet pass uses it up as well.
                if (!touched) {
                    touched = true;
                    if (fire) Call(callback, "sequence callback");
                }
                pos = u;
                break;
        }
    }

    // With delay 0.5, duration 1 and two yoyo loops, u = 1.75 gives w = 1.25, so k = 1 and frac =
    // 0.25, which the backward loop turns into 0.75.
    float Fraction(double u) const {
        const double w = std::max(0.0, u - delay);
        const double d = IterationLength();
        const long n = LoopCount();
        long k;
        double frac;
        if (d <= 0 || (!Endless() && w + kSnap >= d * static_cast<double>(n))) {
            // The end belongs to the last loop, not to the start of one more. For two yoyo loops
            // that gives k = 1 and frac = 1, turned to 0, so the tween ends on its start value.
            k = n - 1;
            frac = 1;
        } else {
            const double q = w / d;
            k = static_cast<long>(std::floor(q));
            frac = q - static_cast<double>(k);
        }
        if (!Forward(k)) frac = 1 - frac;
        return Evaluate(ease, static_cast<float>(frac));
    }

    void GotoProperty(double u, bool fire) {
        const bool first = !touched;
        touched = true;
        // Still waiting: the start value isn't taken yet, so other code may change the property
        // until the delay is over. After a Rewind `begun` is still true, and the replayed delay
        // holds the known start value instead.
        if (u + kSnap < delay && !begun) {
            pos = u;
            return;
        }
        if (!begun) {
            begun = true;
            if (begin) begin();
        }
        if (apply) apply(Fraction(u));
        if (fire) Call(onUpdate, "tween OnUpdate");
        const double full = FullLength();
        // True just on the move that crosses the end, so completion isn't repeated by later Gotos
        // to the same place. `first` covers zero-length tweens, where `pos` starts out equal to
        // `full`.
        const bool reachedEnd = u + kSnap >= full && (first || pos + kSnap < full);
        pos = u;
        if (reachedEnd && fire) Completed();
    }

    // Loop index and position inside it for a local time.
    std::pair<long, double> Locate(double u, double length) const {
        const double w = std::max(0.0, u - delay);
        const long n = LoopCount();
        if (length <= 0) return {n - 1, 0.0};
        if (!Endless() && w + kSnap >= length * static_cast<double>(n)) return {n - 1, length};
        long k = static_cast<long>(std::floor(w / length));
        double v = std::max(0.0, w - static_cast<double>(k) * length);
        // Rounding can leave a loop's end just short of it; that moment starts the next.
        if (v + kSnap >= length && (Endless() || k + 1 < n)) {
            ++k;
            v = 0;
        }
        return {k, v};
    }

    void GotoSequence(double u, bool fire) {
        if (touched && u < pos) {
            // Played backwards by a yoyo sequence around it: replay from the start, quietly.
            Rewind();
            fire = false;
        }
        const bool first = !touched;
        touched = true;
        if (u + kSnap < delay && !begun) {
            pos = u;
            return;
        }
        begun = true;
        const double length = IterationLength();
        const auto [k, v] = Locate(u, length);
        // Loops passed on the way are played to their end one by one, so a long frame doesn't skip
        // their steps or callbacks. A callback may kill the sequence, hence the check after each
        // Move.
        while (iteration < k) {
            const bool forward = Forward(iteration);
            Move(forward ? length : 0, forward, fire);
            if (killed) return;
            ++iteration;
            StartIteration();
        }
        const bool forward = Forward(iteration);
        // In a backward loop the position is mirrored: with length 2, being 0.5 into the loop
        // means position 1.5.
        Move(forward ? v : length - v, forward, fire);
        if (killed) return;
        if (fire) Call(onUpdate, "tween OnUpdate");
        const double full = FullLength();
        const bool reachedEnd = u + kSnap >= full && (first || pos + kSnap < full);
        pos = u;
        if (reachedEnd && fire) Completed();
    }

    // Re-arms the callbacks for the new loop. A yoyo loop leaves `played` and the step values
    // where the last loop ended and walks back from there; a restart loop puts both back to the
    // beginning.
    void StartIteration() {
        atIterationStart = true;
        for (auto& step : steps)
            if (step.tween->kind == Kind::Callback) step.tween->touched = false;
        if (loopType == LoopType::Restart) {
            RewindSteps();
            played = 0;
        }
    }

    // Moves the steps from `played` to `to` inside the current loop. Forwards, a step is
    // touched when its span meets (played, to]; backwards, when it meets [to, played).
    void Move(double to, bool forward, bool fire) {
        const double from = played;
        if (forward) {
            for (std::size_t i = 0; i < steps.size(); ++i) {
                // A copy, because a callback fired by Goto may add steps and reallocate the
                // vector; it also keeps the tween alive during the call.
                const Step step = steps[i];
                if (step.tween->killed) continue;
                const double length = step.tween->FullLength();
                // The strict test stops a callback at 1 from being touched again when the next
                // Move starts from 1. A callback at 0 in a fresh loop has 0 + 0 > 0 false, and
                // gets through by the `atIterationStart` test.
                const bool touch = step.at <= to + kSnap &&
                                   (step.at + length > from || (atIterationStart && step.at + length >= from));
                if (touch) step.tween->Goto(std::clamp(to - step.at, 0.0, length), fire);
                if (killed) return;
            }
            atIterationStart = false;
        } else {
            // Last step first, so that where steps drive the same property, the earliest one
            // touched writes last. A step lying wholly after `to` is clamped to local time 0 and
            // so returns to its start value.
            for (std::size_t i = steps.size(); i-- > 0;) {
                const Step step = steps[i];
                if (step.tween->killed || step.tween->kind == Kind::Callback) continue;
                const double length = step.tween->FullLength();
                if (step.at < from && step.at + length >= to) step.tween->Goto(std::clamp(to - step.at, 0.0, length), fire);
                if (killed) return;
            }
        }
        played = to;
    }

    // Order matters when steps share a property. If one step goes from 0 to 5 and the next from 5
    // to 9, going backwards writes 5 and then 0; going forwards would leave 5 as the start of the
    // loop.
    void RewindSteps() {
        for (std::size_t i = steps.size(); i-- > 0;)
            if (!steps[i].tween->killed) steps[i].tween->Rewind();
    }

    // Back to local time 0: values to their start (start values are taken only once).
    void Rewind() {
        // Before `begun` the closure holds a placeholder instead of the real start value, so
        // applying it would overwrite the property.
        if (kind == Kind::Property && begun && apply) apply(Evaluate(ease, 0.0f));
        if (kind == Kind::Sequence) RewindSteps();
        touched = false;
        pos = 0;
        iteration = 0;
        played = 0;
        atIterationStart = true;
    }

    // Local time of the next moment something happens: the start, the end of the delay,
    // a step starting, ending or calling back, a loop ending, the end.
    double NextEvent() const {
        if (!touched) return 0;
        switch (kind) {
            case Kind::Callback: return kInfinity;
            case Kind::Property: {
                if (!begun) return delay;
                const double full = FullLength();
                return pos < full ? full : kInfinity;
            }
            case Kind::Sequence: {
                if (!begun) return delay;
                if (pos >= FullLength()) return kInfinity;
                const double length = IterationLength();
                const double base = delay + static_cast<double>(iteration) * length;
                // Callbacks don't run backwards, so the end of the loop is the next moment that
                // matters.
                if (!Forward(iteration)) return base + length;
                // With steps at 0 (one second) and 1 (half a second) and `played` at 0.3, the
                // candidates are the loop end 1.5, the running step's end 1 and the next step's
                // start 1, so the result is 1.
                double next = length;
                for (const auto& step : steps) {
                    if (step.tween->killed) continue;
                    if (step.at > played + kSnap)
                        next = std::min(next, step.at);
                    else if (step.at + step.tween->FullLength() > played)
                        next = std::min(next, step.at + step.tween->NextEvent());
                }
                return base + next;
            }
        }
        return kInfinity;
    }

    // Jumps to the end and completes; an endless tween ends its current loop.
    void Complete() {
        if (!Endless()) {
            Goto(std::max(pos, FullLength()), true);
            return;
        }
        // Takes the start value or readies the steps first, so that the jump below works from a
        // begun tween.
        if (!begun) Goto(delay, true);
        if (kind == Kind::Property) {
            if (apply) apply(1.0f);
        } else {
            const bool forward = Forward(iteration);
            Move(forward ? IterationLength() : 0, forward, true);
        }
        Completed();
    }
};

std::shared_ptr<TweenState> MakeStep(const std::shared_ptr<TweenState>& sequence, TweenState::Kind kind) {
    auto step = std::make_shared<TweenState>();
    step->kind = kind;
    step->scene = sequence->scene;
    step->nested = true;
    step->parent = sequence;
    return step;
}

}  // namespace detail

using detail::TweenState;

// ---- handle

bool TweenHandle::IsActive() const { return state_ && state_->Active(); }

void TweenHandle::Kill(bool complete) {
    if (!IsActive()) return;
    // Completing runs user code that may overwrite or destroy this handle; the copy keeps the
    // state valid until it is marked.
    auto keep = state_;
    if (complete) keep->Complete();
    keep->killed = true;
}

// Like the other setters, does nothing on an empty handle and still returns it, so a chain needs
// no check. The state is shared, so copies of the handle see the change.
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (state_) state_->delay = std::max(0.0f, seconds);
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (state_) {
        state_->loops = loops;
        state_->loopType = type;
    }
    return *this;
}

// Matters for the outermost tween alone: steps get their time from the sequence and their own kind
// isn't read.
TweenHandle& TweenHandle::SetTimeKind(TimeKind kind) {
    if (state_) state_->timeKind = kind;
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

namespace {

bool IsSequence(const std::shared_ptr<TweenState>& s) { return s && s->kind == TweenState::Kind::Sequence; }

// Setting `nested` is what takes the tween out of the free list: Runs skips it at once, and the
// end of Advance drops the entry while the sequence keeps the state.
void AddStep(const std::shared_ptr<TweenState>& sequence, double at, std::shared_ptr<TweenState> step) {
    step->nested = true;
    step->parent = sequence;
    sequence->steps.push_back({at, std::move(step)});
    sequence->lastAt = at;
}

// A refused tween leaves the sequence as it was and, if it was running by itself, goes on doing
// so.
bool CanAdd(const std::shared_ptr<TweenState>& sequence, const std::shared_ptr<TweenState>& step) {
    return IsSequence(sequence) && step && step != sequence && !step->nested && !step->killed && !step->finished;
}

}  // namespace

TweenHandle& TweenHandle::Append(TweenHandle tween) {
    // The start is fixed here from the present length, so set the delay, loops and duration of
    // earlier steps before appending; later changes don't move this step.
    if (CanAdd(state_, tween.state_)) AddStep(state_, state_->IterationLength(), tween.state_);
    return *this;
}

TweenHandle& TweenHandle::Join(TweenHandle tween) {
    // `lastAt` is set by every kind of add. After Append of a one-second step at 0, Join also
    // starts at 0 and the next Append at 1 or later; after Insert at 3, Join starts at 3.
    if (CanAdd(state_, tween.state_)) AddStep(state_, state_->lastAt, tween.state_);
    return *this;
}

TweenHandle& TweenHandle::Insert(float atTime, TweenHandle tween) {
    if (CanAdd(state_, tween.state_)) AddStep(state_, std::max(0.0f, atTime), tween.state_);
    return *this;
}

TweenHandle& TweenHandle::AppendInterval(float seconds) {
    if (IsSequence(state_)) {
        // A property step without closures changes nothing; it just takes up time.
        auto step = detail::MakeStep(state_, TweenState::Kind::Property);
        step->duration = std::max(0.0f, seconds);
        AddStep(state_, state_->IterationLength(), std::move(step));
    }
    return *this;
}

TweenHandle& TweenHandle::AppendCallback(std::function<void()> callback) {
    if (IsSequence(state_)) {
        auto step = detail::MakeStep(state_, TweenState::Kind::Callback);
        step->callback = std::move(callback);
        AddStep(state_, state_->IterationLength(), std::move(step));
    }
    return *this;
}

// ---- the list of free-running tweens

struct Tweens::Impl {
    explicit Impl(Scene& s) : scene(s) {}

    Scene& scene;
    std::vector<std::shared_ptr<TweenState>> items;  // creation order
    double frameStart[2] = {0, 0};
    double frameEnd[2] = {0, 0};
    // While a due event fires: its clock, its time, and its place in the frame (0..1).
    bool firing = false;
    int firingKind = 0;
    double firingTime = 0;
    double firingFraction = 0;

    double Now(TimeKind kind) const {
        const int k = static_cast<int>(kind);
        if (!firing) return kind == TimeKind::Game ? scene.clock().time() : scene.clock().realTime();
        if (k == firingKind) return firingTime;
        // Places the event on the other clock at the same share of the frame. If an event fires at
        // real time 20.004 in a frame from 20 to 20.016, the share is 0.25, and a game clock going
        // from 10 to 10.008 reads 10.002.
        return frameStart[k] + firingFraction * (frameEnd[k] - frameStart[k]);
    }

    std::shared_ptr<TweenState> Make(TweenState::Kind kind, Node* target) {
        auto s = std::make_shared<TweenState>();
        s->kind = kind;
        s->scene = &scene;
        if (target) {
            s->target = Ref<Node>(target);
            s->hasTarget = true;
        }
        s->startTime[0] = Now(TimeKind::Game);
        s->startTime[1] = Now(TimeKind::Real);
        s->frameMade = scene.clock().frameCount();
        items.push_back(s);
        return s;
    }

    // Free-running, alive, and not made in this frame.
    static bool Runs(TweenState& s, long frame) {
        if (s.killed || s.finished || s.nested) return false;
        if (!s.LinksAlive()) {
            s.killed = true;
            return false;
        }
        return s.frameMade < frame;
    }

    void Advance() {
        const Clock& clock = scene.clock();
        const long frame = clock.frameCount();
        frameEnd[0] = clock.time();
        frameEnd[1] = clock.realTime();

        // Fire due events one at a time, earliest first (by their place in the frame, so
        // that game-time and real-time tweens interleave), ties by creation order.
        // Plain pointers: the list only drops its entries after the frame, so they hold.
        std::vector<const TweenState*> stalled;
        // The search starts afresh after each event, because a callback may have killed, added or
        // changed others. Tweens made by these callbacks carry this frame's number and wait for
        // the next frame.
        for (;;) {
            TweenState* best = nullptr;
            double bestLocal = 0;
            double bestDue = 0;
            double bestFraction = 0;
            for (std::size_t i = 0; i < items.size(); ++i) {
                auto& s = *items[i];
                if (!Runs(s, frame) || std::find(stalled.begin(), stalled.end(), &s) != stalled.end()) continue;
                const int k = static_cast<int>(s.timeKind);
                const double local = s.NextEvent();
                const double due = s.startTime[k] + local;
                if (!(due <= frameEnd[k] + detail::kTimeEpsilon)) continue;
                const double span = frameEnd[k] - frameStart[k];
                // Negative for an event due before this frame began, such as the start of a tween
                // made by a callback in the last frame, so it sorts first. A clock that stands
                // still has no span and counts as 0.
                const double fraction = span > 0 ? (due - frameStart[k]) / span : 0.0;
                // The strict comparison keeps the entry created first when two are due together.
                if (!best || fraction < bestFraction) {
                    best = items[i].get();
                    bestLocal = local;
                    bestDue = due;
                    bestFraction = fraction;
                }
            }
            if (!best) break;
            const int k = static_cast<int>(best->timeKind);
            firing = true;
            firingKind = k;
            firingTime = bestDue;
            firingFraction = bestFraction;
            // Going below `pos` would make a sequence rewind and replay, so the move is held at
            // the time already reached.
            best->Goto(std::max(bestLocal, best->pos), true);
            firing = false;
            // Guards against a tween whose next event does not move on (rounding).
            if (Runs(*best, frame) && best->NextEvent() <= bestLocal) stalled.push_back(best);
        }

        // Everything still running moves to the end of the frame.
        for (std::size_t i = 0; i < items.size(); ++i) {
            TweenState* s = items[i].get();
            if (!Runs(*s, frame)) continue;
            const int k = static_cast<int>(s->timeKind);
            const double u = frameEnd[k] - s->startTime[k];
            // An event let in by the tolerance can put `pos` slightly past the frame's end, and
            // that must not be undone. With its clock paused a tween gets no update at all.
            if (u > s->pos) s->Goto(u, true);
        }

        std::erase_if(items, [](const auto& s) { return s->killed || s->finished || s->nested; });
        frameStart[0] = frameEnd[0];
        frameStart[1] = frameEnd[1];
    }
};

Tweens::Tweens(Scene& scene) : impl_(std::make_unique<Impl>(scene)) {}

Tweens::~Tweens() = default;

TweenHandle Tweens::MoveTo(Node& target, const Vec3& worldPosition, float duration) {
    auto s = impl_->Make(TweenState::Kind::Property, &target);
    s->duration = duration;
    Ref<Node> node(&target);
    // Shared by both closures: `begin` writes the start value and `apply` reads it. The other
    // property tweens below use the same pattern.
    auto from = std::make_shared<Vec3>(0.0f);
    s->begin = [node, from] {
        if (node) *from = node->position();
    };
    s->apply = [node, from, worldPosition](float e) {
        if (node) node->SetPosition(detail::Lerp(*from, worldPosition, e));
    };
    return TweenHandle(s);
}

TweenHandle Tweens::MoveLocalTo(Node& target, const Vec3& localPosition, float duration) {
    auto s = impl_->Make(TweenState::Kind::Property, &target);
    s->duration = duration;
    Ref<Node> node(&target);
    auto from = std::make_shared<Vec3>(0.0f);
    s->begin = [node, from] {
        if (node) *from = node->localPosition();
    };
    s->apply = [node, from, localPosition](float e) {
        if (node) node->SetLocalPosition(detail::Lerp(*from, localPosition, e));
    };
    return TweenHandle(s);
}

TweenHandle Tweens::RotateTo(Node& target, const Quat& worldRotation, float duration) {
    auto s = impl_->Make(TweenState::Kind::Property, &target);
    s->duration = duration;
    Ref<Node> node(&target);
    auto from = std::make_shared<Quat>(kIdentity);
    s->begin = [node, from] {
        if (node) *from = node->rotation();
    };
    s->apply = [node, from, worldRotation](float e) {
        // Slerp instead of a component-wise blend, with the result normalized so the node gets a
        // unit rotation.
        if (node) node->SetRotation(detail::Slerp(*from, worldRotation, e));
    };
    return TweenHandle(s);
}

TweenHandle Tweens::RotateLocalTo(Node& target, const Quat& localRotation, float duration) {
    auto s = impl_->Make(TweenState::Kind::Property, &target);
    s->duration = duration;
    Ref<Node> node(&target);
    auto from = std::make_shared<Quat>(kIdentity);
    s->begin = [node, from] {
        if (node) *from = node->localRotation();
    };
    s->apply = [node, from, localRotation](float e) {
        if (node) node->SetLocalRotation(detail::Slerp(*from, localRotation, e));
    };
    return TweenHandle(s);
}

TweenHandle Tweens::ScaleTo(Node& target, const Vec3& localScale, float duration) {
    auto s = impl_->Make(TweenState::Kind::Property, &target);
    s->duration = duration;
    Ref<Node> node(&target);
    auto from = std::make_shared<Vec3>(1.0f);
    s->begin = [node, from] {
        if (node) *from = node->localScale();
    };
    s->apply = [node, from, localScale](float e) {
        if (node) node->SetLocalScale(detail::Lerp(*from, localScale, e));
    };
    return TweenHandle(s);
}

TweenHandle Tweens::FadeTo(GroupFader& fader, float alpha, float duration) {
    // Linked to the fader's node, so KillTarget and CountTarget find it by that node; the closures
    // hold the fader itself and check it separately.
    auto s = impl_->Make(TweenState::Kind::Property, &fader.node());
    s->duration = duration;
    Ref<GroupFader> target(&fader);
    auto from = std::make_shared<float>(1.0f);
    s->begin = [target, from] {
        if (target) *from = target->alpha;
    };
    s->apply = [target, from, alpha](float e) {
        if (target) target->alpha = detail::Lerp(*from, alpha, e);
    };
    return TweenHandle(s);
}

TweenHandle Tweens::AnchorTo(UIRect& rect, const Vec2& anchoredPosition, float duration) {
    auto s = impl_->Make(TweenState::Kind::Property, &rect.node());
    s->duration = duration;
    Ref<UIRect> target(&rect);
    auto from = std::make_shared<Vec2>(0.0f);
    s->begin = [target, from] {
        if (target) *from = target->AnchoredPosition();
    };
    s->apply = [target, from, anchoredPosition](float e) {
        if (target) target->SetAnchoredPosition(detail::Lerp(*from, anchoredPosition, e));
    };
    return TweenHandle(s);
}

TweenHandle Tweens::Value(Node& target, float from, float to, float duration, std::function<void(float)> setter) {
    auto s = impl_->Make(TweenState::Kind::Property, &target);
    s->duration = duration;
    Ref<Node> node(&target);
    Scene* scene = &impl_->scene;
    // There is no `begin`, since the start is given by the caller. An empty setter does nothing,
    // but the tween still runs its time and completes.
    s->apply = [node, from, to, setter = std::move(setter), scene](float e) {
        if (!node || !setter) return;
        const float value = detail::Lerp(from, to, e);
        scene->Guard([&setter, &value] { setter(value); }, "tween value setter");
    };
    return TweenHandle(s);
}

TweenHandle Tweens::DelayedCall(float seconds, std::function<void()> callback, Node* owner) {
    // A property tween that changes nothing and has the callback as its OnComplete, so Kill(true)
    // on the handle runs the callback at once. The node is linked as owner, not target, which is
    // why KillTarget passes it by and KillLinked finds it.
    auto s = impl_->Make(TweenState::Kind::Property, nullptr);
    s->duration = std::max(0.0f, seconds);
    s->timeKind = TimeKind::Real;
    s->onComplete = std::move(callback);
    if (owner) {
        s->owner = Ref<Node>(owner);
        s->hasOwner = true;
    }
    return TweenHandle(s);
}

TweenHandle Tweens::Sequence(Node& target) { return TweenHandle(impl_->Make(TweenState::Kind::Sequence, &target)); }

int Tweens::KillTarget(const Node& target, bool complete) {
    int killed = 0;
    // Completing runs callbacks that may add to the list while it is being walked. The copy avoids
    // that, and also means tweens made by those callbacks survive this call.
    const auto snapshot = impl_->items;
    for (const auto& s : snapshot) {
        if (s->nested || !s->Active() || s->target.Get() != &target) continue;
        TweenHandle(s).Kill(complete);
        ++killed;
    }
    return killed;
}

int Tweens::CountTarget(const Node& target) const {
    return static_cast<int>(std::count_if(impl_->items.begin(), impl_->items.end(), [&target](const auto& s) {
        return !s->nested && s->Active() && s->target.Get() == &target;
    }));
}

int Tweens::KillLinked(const Node& root) {
    int killed = 0;
    for (const auto& s : impl_->items) {
        // Active() would be false for a node already being destroyed, so the flags are tested
        // directly. No callback runs here, so the list can be walked without a copy.
        if (s->nested || s->killed || s->finished) continue;
        if (detail::IsUnder(s->target.Get(), root) || detail::IsUnder(s->owner.Get(), root)) {
            s->killed = true;
            ++killed;
        }
    }
    return killed;
}

double Tweens::Now(TimeKind kind) const { return impl_->Now(kind); }

void Tweens::Advance() { impl_->Advance(); }

}  // namespace engine
