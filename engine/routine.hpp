#pragma once
// Step-wise routines on C++20 coroutines:
//
//   engine::Routine Character::Walk() {
//       while (far) { step(); co_await engine::NextFrame{}; }
//       co_await engine::WaitSeconds{0.2f};       // game time
//       co_await engine::WaitRealSeconds{0.1f};   // real time
//   }
//   scene.StartRoutine(node(), Walk());
//
// A started routine runs at once up to its first wait, like an engine's coroutine. After
// that it resumes in the routines phase of a frame: NextFrame on the next frame, a wait
// on the first frame whose clock has reached the wait's due time (never the frame it
// began). Routines are linked to an owner node: destroying the node, or StopRoutines on
// it, destroys the coroutine without resuming it. A routine that throws is logged and
// ends.
#include <coroutine>
#include <exception>
#include <memory>

#include "engine/clock.hpp"

namespace engine {

class Node;

struct NextFrame {};
struct WaitSeconds {
    float seconds;
};
struct WaitRealSeconds {
    float seconds;
};

namespace detail {
struct RoutineState;
}

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct Wait {
        enum class Kind { None, NextFrame, Game, Real } kind = Kind::None;
        double seconds = 0;
    };

    struct promise_type {
        Wait wait;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame) {
            wait = {Wait::Kind::NextFrame, 0};
            return {};
        }
        std::suspend_always await_transform(WaitSeconds w) {
            wait = {Wait::Kind::Game, w.seconds};
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds w) {
            wait = {Wait::Kind::Real, w.seconds};
            return {};
        }
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over (used by the routine runner).
    Handle Release() {
        auto h = handle_;
        handle_ = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : state_(std::move(state)) {}
    bool IsRunning() const;
    void Stop();

private:
    std::weak_ptr<detail::RoutineState> state_;
};

}  // namespace engine
