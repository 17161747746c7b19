/*
 * Steps coroutines for a scene. Start moves the coroutine out of a Routine into a shared
 * RoutineState and steps it at once; Run later collects the states whose wait is over, sorts them
 * and steps them again. Step resumes the coroutine, then either stores its next wait or frees it.
 * Stopping sets a flag on the state, and Run drops ended states from the list as it finishes.
 * RoutineHandle holds only a weak reference, so it reads as not running once the state is gone.
 */
#include "engine/routine.hpp"

#include <algorithm>

#include "engine/routine_runner.hpp"

namespace engine {
namespace {

// Float waits and float frame times never add up exactly; a wait this close to its due
// time counts as over, so that 30 frames of 1/60 s end a wait of 0.5 s.
constexpr double kTimeEpsilon = 1e-6;

bool IsUnder(const Node* node, const Node& root) {
    for (; node; node = node->parent())
        if (node == &root) return true;
    return false;
}

}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool RoutineHandle::IsRunning() const {
    auto state = state_.lock();
    return state && !state->stopped && !state->done;
}

void RoutineHandle::Stop() {
    if (auto state = state_.lock()) state->Stop();
}

namespace detail {

RoutineState::~RoutineState() {
    if (handle) handle.destroy();
}

void RoutineState::Stop() {
    stopped = true;
    // A coroutine may be destroyed only while it is suspended, so one stopped from inside its own
    // step is just flagged here and Step destroys it.
    if (!running && handle) {
        handle.destroy();
        handle = {};
    }
}

}  // namespace detail

Scene::RoutineRunner::~RoutineRunner() {
    for (auto& r : routines) r->Stop();
}

RoutineHandle Scene::RoutineRunner::Start(Node& owner, Routine routine) {
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = routine.Release();
    state->owner = Ref<Node>(&owner);
    state->order = nextOrder++;
    if (!state->handle) {
        state->done = true;
        return RoutineHandle(state);
    }
    // Listed before its first step, so that StopSubtree finds a routine which destroys its own
    // owner in that step.
    routines.push_back(state);
    Step(*state);
    return RoutineHandle(state);
}

void Scene::RoutineRunner::StopOwner(const Node& owner) {
    for (auto& r : routines)
        if (r->owner.Get() == &owner) r->Stop();
}

void Scene::RoutineRunner::StopSubtree(const Node& root) {
    for (auto& r : routines)
        if (IsUnder(r->owner.Get(), root)) r->Stop();
}

void Scene::RoutineRunner::Step(detail::RoutineState& state) {
    state.running = true;
    state.handle.resume();
    state.running = false;
    auto& promise = state.handle.promise();
    if (promise.error) {
        auto error = promise.error;
        promise.error = nullptr;
        scene.Guard([&error] { std::rethrow_exception(error); }, "routine");
        state.done = true;
    } else if (state.handle.done()) {
        state.done = true;
    }
    if (state.done || state.stopped) {
        state.handle.destroy();
        state.handle = {};
        return;
    }
    state.wait = promise.wait;
    state.kind = state.wait.kind == Routine::Wait::Kind::Real ? TimeKind::Real : TimeKind::Game;
    // Inside a tween callback "now" is the callback's due time.
    state.waitStart = scene.tweens().Now(state.kind);
    // A next-frame wait is due at its own start, so it ends on the next frame even while the game
    // clock stands still.
    state.due = state.wait.kind == Routine::Wait::Kind::NextFrame ? state.waitStart
                                                                   : state.waitStart + state.wait.seconds;
    state.waitFrame = scene.clock().frameCount();
}

void Scene::RoutineRunner::Run() {
    const Clock& clock = scene.clock();
    const long frame = clock.frameCount();
    const double frameEnd[2] = {clock.time(), clock.realTime()};

    // Ready routines resume in the order of their due times (a next-frame wait is due when
    // it began); ties go by start order.
    struct Ready {
        std::shared_ptr<detail::RoutineState> state;
        double fraction;
    };
    std::vector<Ready> ready;
    for (auto& r : routines) {
        if (r->done || r->stopped || r->waitFrame >= frame) continue;
        if (!r->owner) {
            r->Stop();
            continue;
        }
        const int k = static_cast<int>(r->kind);
        if (r->due > frameEnd[k] + kTimeEpsilon) continue;
        const double span = frameEnd[k] - frameStart[k];
        // Game and real times cannot be compared directly, so each due time becomes a fraction of
        // its own clock's span: due at 10.025 between 10.0 and 10.1 gives 0.25. A clock that did
        // not move gives 0, which avoids dividing by zero.
        ready.push_back({r, span > 0 ? (r->due - frameStart[k]) / span : 0.0});
    }
    // The sort must be stable: routines is in start order, and that order settles ties.
    std::stable_sort(ready.begin(), ready.end(),
                     [](const Ready& a, const Ready& b) { return a.fraction < b.fraction; });
    for (auto& entry : ready) {
        auto& r = *entry.state;
        if (r.done || r.stopped) continue;
        // A routine resumed earlier in this loop may have destroyed this owner.
        if (!r.owner || r.owner->IsDestroying()) {
            r.Stop();
            continue;
        }
        Step(r);
    }
    std::erase_if(routines, [](const auto& r) { return r->done || r->stopped; });
    frameStart[0] = frameEnd[0];
    frameStart[1] = frameEnd[1];
}

}  // namespace engine
