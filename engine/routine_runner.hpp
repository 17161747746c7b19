#pragma once
// Internal to the engine: the routine list a scene runs in its routines phase.
#include <memory>
#include <vector>

#include "engine/object.hpp"
#include "engine/routine.hpp"
#include "engine/scene.hpp"

namespace engine {
namespace detail {

struct RoutineState {
    ~RoutineState();
    // Destroys the coroutine unless it is running right now (then the runner does it
    // once the step returns).
    void Stop();

    Routine::Handle handle;
    Ref<Node> owner;
    long order = 0;       // start order
    bool running = false;
    bool stopped = false;
    bool done = false;
    Routine::Wait wait;
    TimeKind kind = TimeKind::Game;
    double waitStart = 0;  // clock time the wait began
    double due = 0;        // clock time it is over
    long waitFrame = 0;    // frame the wait began in
};

}  // namespace detail

struct Scene::RoutineRunner {
    explicit RoutineRunner(Scene& owner) : scene(owner) {}
    ~RoutineRunner();

    RoutineHandle Start(Node& owner, Routine routine);
    void StopOwner(const Node& owner);
    void StopSubtree(const Node& root);
    // The routines phase of a frame.
    void Run();

    Scene& scene;
    std::vector<std::shared_ptr<detail::RoutineState>> routines;
    long nextOrder = 0;
    double frameStart[2] = {0, 0};  // game and real clock at the end of the last phase

private:
    // Runs one step; records the next wait or ends the routine.
    void Step(detail::RoutineState& state);
};

}  // namespace engine
