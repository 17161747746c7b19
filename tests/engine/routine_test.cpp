/*
 * Tests coroutines that the scene runs on behalf of a node. StartRoutine runs the body up to its
 * first wait, and later Tick calls resume it when that wait is due. Waits count frames, game time
 * or real time. A routine ends by finishing, by throwing, by its handle or by its owner, and the
 * others carry on. The shared event list records the order in which the bodies ran.
 */
#include "engine/routine.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace {

using engine::NextFrame;
using engine::Node;
using engine::Routine;
using engine::Scene;
using engine::WaitRealSeconds;
using engine::WaitSeconds;

using Events = std::vector<std::string>;

// The name is taken by value because the coroutine keeps its own copy across waits. The list is
// only referenced, so it has to outlive the routine.
Routine Steps(Events& out, std::string name, float wait) {
    out.push_back(name + " start");
    co_await NextFrame{};
    out.push_back(name + " next frame");
    co_await WaitSeconds{wait};
    out.push_back(name + " waited");
}

struct RoutineTest : ::testing::Test {
    // Declared before the scene, so it is destroyed after it and the routines' references stay
    // valid.
    Events events;
    Scene scene;
    Node& owner = scene.CreateNode("owner");
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesOnLaterFrames) {
    auto handle = scene.StartRoutine(owner, Steps(events, "r", 0.5f));
    EXPECT_EQ(events, Events{"r start"});
    EXPECT_TRUE(handle.IsRunning());
    scene.Tick(1.0f);  // the next frame, however long: the wait begins now, at t = 1
    EXPECT_EQ(events, (Events{"r start", "r next frame"}));
    scene.Tick(0.3f);
    EXPECT_EQ(events.size(), 2u);
    // The wait began at t = 1, so at 1.3 it is still pending and at 1.5 it is due.
    scene.Tick(0.2f);
    EXPECT_EQ(events.back(), "r waited");
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, ResumesInDueOrderWithinAFrame) {
    // The list is passed as a parameter, not captured: captures stay in the lambda object, while
    // parameters are kept with the coroutine.
    auto wait = [](Events& out, std::string name, float seconds) -> Routine {
        co_await WaitSeconds{seconds};
        out.push_back(name);
    };
    scene.StartRoutine(owner, wait(events, "slow", 0.5f));
    scene.StartRoutine(owner, wait(events, "fast", 0.2f));
    scene.StartRoutine(owner, wait(events, "zero", 0.0f));
    scene.Tick(1.0f);
    // One long frame makes all three due, and they resume by due time (0, 0.2, 0.5), not in the
    // order they were started.
    EXPECT_EQ(events, (Events{"zero", "fast", "slow"}));
}

TEST_F(RoutineTest, AZeroWaitNeverResumesInTheFrameItBegan) {
    auto loop = [](Events& out) -> Routine {
        for (int i = 0; i < 3; ++i) {
            out.push_back("step " + std::to_string(i));
            co_await WaitSeconds{0};
        }
    };
    scene.StartRoutine(owner, loop(events));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    // StartRoutine runs step 0 and the two ticks add one step each.
    EXPECT_EQ(events, (Events{"step 0", "step 1", "step 2"}));
}

TEST_F(RoutineTest, GameWaitsStopUnderTimeScaleZeroRealWaitsGoOn) {
    auto game = [](Events& out) -> Routine {
        co_await WaitSeconds{0.5f};
        out.push_back("game");
    };
    auto real = [](Events& out) -> Routine {
        co_await WaitRealSeconds{0.5f};
        out.push_back("real");
    };
    scene.StartRoutine(owner, game(events));
    scene.StartRoutine(owner, real(events));
    scene.clock().SetTimeScale(0);
    scene.Tick(1.0f);
    EXPECT_EQ(events, Events{"real"});
    scene.clock().SetTimeScale(1);
    // The second spent at scale 0 did not count, so the game wait still needs its full 0.5.
    scene.Tick(0.5f);
    EXPECT_EQ(events, (Events{"real", "game"}));
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    Node& other = scene.CreateNode("other");
    auto a = scene.StartRoutine(owner, Steps(events, "a", 0));
    scene.StartRoutine(owner, Steps(events, "b", 0));
    auto c = scene.StartRoutine(other, Steps(events, "c", 0));
    a.Stop();
    EXPECT_FALSE(a.IsRunning());
    scene.Tick(0.1f);
    // Only b is left on this owner, now in its zero wait. The routine c belongs to the other node
    // and finishes in the next tick.
    scene.StopRoutines(owner);
    scene.Tick(0.1f);
    EXPECT_EQ(events, (Events{"a start", "b start", "c start", "b next frame", "c next frame", "c waited"}));
    EXPECT_FALSE(c.IsRunning());
}

TEST_F(RoutineTest, ARoutineCanStopItself) {
    engine::RoutineHandle self;
    // The handle is passed by reference because it is assigned only after StartRoutine returns.
    // The first wait delays its use until then.
    auto body = [](Events& out, engine::RoutineHandle& me) -> Routine {
        co_await NextFrame{};
        out.push_back("stopping");
        me.Stop();
        co_await NextFrame{};
        out.push_back("never");
    };
    self = scene.StartRoutine(owner, body(events, self));
    scene.Tick(0.1f);
    scene.Tick(0.1f);
    EXPECT_EQ(events, Events{"stopping"});
    EXPECT_FALSE(self.IsRunning());
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    engine::LogCapture log;
    auto body = [](Events& out) -> Routine {
        co_await NextFrame{};
        out.push_back("before");
        throw std::runtime_error("Service not available.");
    };
    auto handle = scene.StartRoutine(owner, body(events));
    scene.StartRoutine(owner, Steps(events, "other", 0));
    scene.Tick(0.1f);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Service not available."), 1);
    EXPECT_FALSE(handle.IsRunning());
    // "other start" comes first because the throwing body begins with a wait. In the next frame
    // its failure does not keep the other routine from resuming.
    EXPECT_EQ(events, (Events{"other start", "before", "other next frame"}));
}

}  // namespace
