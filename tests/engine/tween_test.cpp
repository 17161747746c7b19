/*
 * Plays tweens, sequences and delayed calls on a scene and checks values, callbacks and their
 * order. Tests make tweens through scene.tweens(), advance time with scene.Tick(), then compare
 * node transforms or recorded event names. The timing rule behind many of them is that work
 * happens at its own due time inside a frame, not at the frame's end, so leftover time passes on
 * to the next step. The last test plays one script with small and large frames and expects the
 * same events at the same times.
 */
#include "engine/tween.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene.hpp"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Scene;
using engine::TimeKind;
using engine::Vec3;

TEST(Easing, KnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The cubic values can be checked by hand: OutCubic at 0.25 is 1 - 0.75^3 = 0.578125, and
    // InOutCubic at 0.75 is 1 - 4 * 0.25^3 = 0.9375. OutBack passes 1 before it settles, so its
    // 1.0877 at half time is intended.
    const Case cases[] = {
        {Ease::Linear, 0.0f, 0.0f},       {Ease::Linear, 0.25f, 0.25f},     {Ease::Linear, 1.0f, 1.0f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::InCubic, 0.5f, 0.125f},    {Ease::InCubic, 0.25f, 0.015625f},
        {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::InOutCubic, 0.75f, 0.9375f},
        // 1 + 2.70158 (t-1)^3 + 1.70158 (t-1)^2
        {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::OutBack, 0.25f, 0.8174097f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(engine::Evaluate(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
    // The ends are compared exactly, not nearly, because tweens are expected to land on their
    // target value without a rounding error.
    for (Ease ease : {Ease::Linear, Ease::OutCubic, Ease::InCubic, Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_EQ(engine::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(engine::Evaluate(ease, 1.0f), 1.0f);
    }
}

// Member order matters here: node is made from scene, so scene has to be declared first. The
// events list comes before both, so it outlives the scene whose callbacks write to it.
struct TweenTest : ::testing::Test {
    std::vector<std::string> events;
    Scene scene;
    Node& node = scene.CreateNode("target");
    auto Record(std::string name) {
        // The name is copied into the callback because the parameter is gone by the time a tween
        // completes.
        return [this, name] { events.push_back(name); };
    }
};

TEST_F(TweenTest, MovesFromTheValueAtItsStartAndEndsExactly) {
    auto tween = scene.tweens().MoveTo(node, Vec3(10, 0, 0), 1.0f).SetDelay(0.5f).OnComplete(Record("done"));
    scene.Tick(0.25f);
    node.SetPosition(Vec3(2, 0, 0));  // moved during the delay: the tween starts from here
    scene.Tick(0.5f);                 // 0.25 s into the move
    // The 0.75 s played less the 0.5 s delay leaves a quarter of the move from 2 to 10: 2 + 8 *
    // 0.25 = 4. A start value read when the tween was made would give 2.5.
    EXPECT_NEAR(node.position().x, 4.0f, 1e-4f);
    // Brings the total to 1.5 s, exactly the delay plus the duration, which must already count as
    // finished.
    scene.Tick(0.75f);
    EXPECT_EQ(node.position(), Vec3(10, 0, 0));
    EXPECT_EQ(events, std::vector<std::string>{"done"});
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KilledTweenNeverCompletesUnlessAsked) {
    auto plain = scene.tweens().MoveTo(node, Vec3(10, 0, 0), 1.0f).OnComplete(Record("plain"));
    Node& other = scene.CreateNode("other");
    auto completed = scene.tweens().ScaleTo(other, Vec3(3), 1.0f).OnComplete(Record("completed"));
    scene.Tick(0.5f);
    plain.Kill();
    // Kill(true) jumps to the end value and runs OnComplete at once, before any further Tick. The
    // plain Kill() above leaves the node where it is and drops the callback.
    completed.Kill(true);
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    EXPECT_EQ(other.localScale(), Vec3(3));
    const float stoppedAt = node.position().x;
    scene.Tick(1.0f);
    EXPECT_EQ(node.position().x, stoppedAt);
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    EXPECT_FALSE(plain.IsActive());
    EXPECT_FALSE(completed.IsActive());
}

TEST_F(TweenTest, KillTargetKillsOnlyThatNodesTweens) {
    // The child sits under node but is a target of its own, so killing node's tweens must leave
    // the child's running.
    Node& child = scene.CreateNode("child", &node);
    scene.tweens().MoveTo(node, Vec3(1, 0, 0), 1.0f).OnComplete(Record("move"));
    scene.tweens().ScaleTo(node, Vec3(2), 1.0f).OnComplete(Record("scale"));
    scene.tweens().MoveTo(child, Vec3(1, 0, 0), 1.0f).OnComplete(Record("child"));
    EXPECT_EQ(scene.tweens().CountTarget(node), 2);
    // The return value is the number of tweens killed, here the move and the scale. No frame has
    // run yet, so node must still be at the origin at the end.
    EXPECT_EQ(scene.tweens().KillTarget(node), 2);
    EXPECT_EQ(scene.tweens().CountTarget(node), 0);
    scene.Tick(2.0f);
    EXPECT_EQ(events, std::vector<std::string>{"child"});
    EXPECT_EQ(node.position(), Vec3(0));
}

TEST_F(TweenTest, SequenceHandsLeftoverTimeToTheNextStep) {
    std::vector<float> values;
    auto seq = scene.tweens().Sequence(node);
    // The tweens handed to Append no longer run on their own; the sequence decides when each
    // starts.
    seq.Append(scene.tweens().MoveTo(node, Vec3(1, 0, 0), 1.0f))
        .Append(scene.tweens().Value(node, 0.0f, 1.0f, 1.0f, [&](float v) { values.push_back(v); }))
        .OnComplete(Record("done"));
    for (int i = 0; i < 4; ++i) scene.Tick(0.3f);
    // The move ended at 1.0 inside the fourth frame (t = 1.2): the value step had 0.2 s.
    EXPECT_EQ(node.position(), Vec3(1, 0, 0));
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values.back(), 0.2f, 1e-4f);
    // The total is now 2.1 s, past the 2 s the two steps take together, so the last value must be
    // exactly 1 and the sequence must complete once.
    for (int i = 0; i < 3; ++i) scene.Tick(0.3f);
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(events, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, SequenceJoinInsertIntervalAndCallbacks) {
    Node& other = scene.CreateNode("other");
    auto seq = scene.tweens().Sequence(node);
    // Join starts its tween with the step appended before it, at 0 s, while Insert takes a time
    // counted from the start of the sequence. The steps therefore lie at 0 to 1 s for the move, 0
    // to 0.5 s for the joined move, 0.25 s for the inserted value, 1 s for the first callback and
    // 1.5 s for the second. The inserted tween has no duration, and its setter still runs exactly
    // once.
    seq.Append(scene.tweens().MoveTo(node, Vec3(1, 0, 0), 1.0f))
        .Join(scene.tweens().MoveTo(other, Vec3(0, 2, 0), 0.5f))
        .AppendCallback(Record("after move"))
        .AppendInterval(0.5f)
        .AppendCallback(Record("after interval"))
        .Insert(0.25f, scene.tweens().Value(node, 0, 1, 0.0f, [&](float) { events.push_back("inserted"); }));
    scene.Tick(0.5f);
    EXPECT_EQ(other.position(), Vec3(0, 2, 0));  // joined: ran alongside the first move
    EXPECT_EQ(events, std::vector<std::string>{"inserted"});
    // Now at 1.1 s, past the callback at 1 s but short of the interval's end at 1.5 s, which the
    // next Tick reaches.
    scene.Tick(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "after move"}));
    scene.Tick(0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted", "after move", "after interval"}));
}

TEST_F(TweenTest, LoopsRestartAndYoyo) {
    struct Case {
        LoopType type;
        int loops;
        float at;
        float expected;
    };
    // A 1 s linear value tween from 0 to 10.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 5.0f}, {LoopType::Restart, 3, 1.25f, 2.5f}, {LoopType::Restart, 3, 3.5f, 10.0f},
        {LoopType::Yoyo, 3, 1.25f, 7.5f},   {LoopType::Yoyo, 2, 2.5f, 0.0f},     {LoopType::Yoyo, -1, 5.75f, 2.5f},
        {LoopType::Restart, -1, 7.25f, 2.5f},
    };
    // In a yoyo every second lap runs backwards. At 1.25 s the second lap has come back a quarter,
    // giving 7.5; at 5.75 s the sixth has come back three quarters, giving 2.5. Two yoyo laps end
    // at the start value, 0, and three restart laps end at 10.
    for (const auto& c : cases) {
        Scene s;
        Node& n = s.CreateNode("n");
        // Lies outside the tween's range of 0 to 10, so a setter that was not called shows up as a
        // wrong value.
        float value = -1;
        int completions = 0;
        s.tweens().Value(n, 0.0f, 10.0f, 1.0f, [&](float v) { value = v; }).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        s.Tick(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f) << "loops " << c.loops << " yoyo " << (c.type == LoopType::Yoyo) << " at " << c.at;
        // Completion is expected once after the last lap, not once per lap, and not at all for -1,
        // which loops without end.
        EXPECT_EQ(completions, c.loops > 0 && c.at >= static_cast<float>(c.loops) ? 1 : 0);
    }
}

TEST_F(TweenTest, EndlessYoyoSequenceSwingsBackAndForth) {
    auto seq = scene.tweens().Sequence(node);
    // One lap turns 90 degrees in 1 s, so each 0.5 s frame moves 45 degrees, and the direction
    // flips whenever a lap ends.
    seq.Append(scene.tweens().RotateLocalTo(node, engine::FromEulerDegrees(Vec3(0, 0, 90)), 1.0f))
        .SetLoops(-1, LoopType::Yoyo);
    std::vector<float> angles;
    for (int i = 0; i < 8; ++i) {
        scene.Tick(0.5f);
        angles.push_back(node.localEulerAngles().z);
    }
    const std::vector<float> expected{45, 90, 45, 0, 45, 90, 45, 0};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(angles[i], expected[i], 1e-2f) << i;
    EXPECT_TRUE(seq.IsActive());
}

TEST_F(TweenTest, RestartSequenceRewindsItsSteps) {
    auto seq = scene.tweens().Sequence(node);
    seq.Append(scene.tweens().MoveTo(node, Vec3(1, 0, 0), 1.0f))
        .Append(scene.tweens().MoveTo(node, Vec3(1, 1, 0), 1.0f))
        .AppendCallback(Record("lap"))
        .SetLoops(2);
    scene.Tick(2.5f);  // the second lap, half way along its first step
    // A lap takes 2 s, so 0.5 s of the second has passed. The restart must undo both steps: x runs
    // from 0 again, and y is back at 0 instead of the 1 it reached in the first lap.
    EXPECT_NEAR(node.position().x, 0.5f, 1e-4f);
    EXPECT_NEAR(node.position().y, 0.0f, 1e-4f);
    // The total of 4.5 s is past both laps, so the callback has run once in each and the node
    // rests at the end of the second step.
    scene.Tick(2.0f);
    EXPECT_EQ(node.position(), Vec3(1, 1, 0));
    EXPECT_EQ(events, (std::vector<std::string>{"lap", "lap"}));
}

TEST_F(TweenTest, DueCallsFireInDueOrderAndNeverInTheFrameThatMadeThem) {
    scene.tweens().DelayedCall(0.5f, Record("a 0.5"));
    scene.tweens().DelayedCall(0.2f, [this] {
        events.push_back("b 0.2");
        // Made at 0.2 inside the frame: due at 0.3, so it fires first in the next frame.
        scene.tweens().DelayedCall(0.1f, Record("c 0.3"));
    });
    scene.tweens().MoveTo(node, Vec3(1, 0, 0), 0.4f).OnComplete(Record("move 0.4"));
    // Even a call without delay waits for the next Tick; it runs first there because its due time,
    // 0, is the earliest.
    scene.tweens().DelayedCall(0.0f, Record("zero"));
    scene.tweens().DelayedCall(0.8f, Record("d 0.8"));
    scene.Tick(0.6f);
    // Tween completions and delayed calls share one order by due time, which is why the move at
    // 0.4 comes between the calls at 0.2 and 0.5.
    EXPECT_EQ(events, (std::vector<std::string>{"zero", "b 0.2", "move 0.4", "a 0.5"}));
    events.clear();
    // This frame covers 0.6 to 1.2 s. The call due at 0.3 is already late and still comes before
    // the one due at 0.8.
    scene.Tick(0.6f);
    EXPECT_EQ(events, (std::vector<std::string>{"c 0.3", "d 0.8"}));
}

TEST_F(TweenTest, CallsAndTweensDueAtTheSameMomentFireInTheOrderTheyWereMade) {
    Node& other = scene.CreateNode("other");
    scene.tweens().DelayedCall(0.5f, Record("call 1"));
    scene.tweens().MoveTo(node, Vec3(1, 0, 0), 0.5f).OnComplete(Record("move 2"));
    scene.tweens().DelayedCall(0.5f, Record("call 3"));
    scene.tweens().ScaleTo(other, Vec3(2), 0.5f).OnComplete(Record("scale 4"));
    scene.tweens().DelayedCall(0.5f, Record("call 5"));
    // Due earlier in the same frame, though made last: due time comes before creation order.
    scene.tweens().DelayedCall(0.25f, Record("call 0"));
    // One frame runs past all the due times, so the order comes from the engine's sorting and not
    // from separate frames.
    scene.Tick(0.75f);
    EXPECT_EQ(events, (std::vector<std::string>{"call 0", "call 1", "move 2", "call 3", "scale 4", "call 5"}));
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsAtTheCallbacksDueTime) {
    scene.tweens().DelayedCall(0.25f, [this] { scene.tweens().MoveTo(node, Vec3(4, 0, 0), 1.0f); });
    scene.Tick(1.0f);
    EXPECT_EQ(node.position(), Vec3(0));  // never moves in the frame that made it
    scene.Tick(0.1f);
    // 0.85 s after it was made at 0.25 (not 0.1 s after the end of the frame that made it).
    EXPECT_NEAR(node.position().x, 3.4f, 1e-4f);
}

TEST_F(TweenTest, GameTimeStopsUnderTimeScaleZeroRealTimeGoesOn) {
    float game = 0;
    float real = 0;
    scene.tweens().Value(node, 0, 1, 1.0f, [&](float v) { game = v; });
    scene.tweens().Value(node, 0, 1, 1.0f, [&](float v) { real = v; }).SetTimeKind(TimeKind::Real);
    bool delayed = false;
    // No time kind is given, and the call below still fires while game time stands at 0.25 s, so
    // delayed calls count real time unless told otherwise.
    scene.tweens().DelayedCall(0.5f, [&] { delayed = true; });
    scene.Tick(0.25f);
    // Stops game time but not real time: the next 0.5 s takes the real tween to 0.75 and leaves
    // the game tween at 0.25.
    scene.clock().SetTimeScale(0);
    scene.Tick(0.5f);
    EXPECT_NEAR(game, 0.25f, 1e-5f);
    EXPECT_NEAR(real, 0.75f, 1e-5f);
    EXPECT_TRUE(delayed);
    scene.clock().SetTimeScale(1);
    scene.Tick(0.25f);
    EXPECT_NEAR(game, 0.5f, 1e-5f);
}

TEST_F(TweenTest, SixtyFramesEndAOneSecondTween) {
    bool done = false;
    scene.tweens().MoveTo(node, Vec3(1, 0, 0), 1.0f).OnComplete([&] { done = true; });
    // 1/60 has no exact float value, so the sum of sixty frames may differ slightly from 1 s. The
    // tween must still end on the sixtieth frame and not need one more.
    for (int i = 0; i < 60; ++i) scene.Tick(1.0f / 60.0f);
    EXPECT_TRUE(done);
}

}  // namespace

namespace {

// Everything a set of tweens reports, with the time each callback sees as "now".
std::vector<std::pair<std::string, double>> PlayScript(float frame, double seconds) {
    std::vector<std::pair<std::string, double>> out;
    Scene scene;
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b");
    auto& tweens = scene.tweens();
    // Now() is read inside the callback, so it yields the due time of that callback. If it gave
    // the end of the frame, a 0.5 s frame would report 0.5 for an event due at 0.3.
    auto note = [&](std::string name) {
        return [&out, &tweens, name] { out.emplace_back(name, tweens.Now(TimeKind::Game)); };
    };
    tweens.Sequence(a)
        .Append(tweens.MoveTo(a, Vec3(1, 0, 0), 0.3f))
        .AppendCallback(note("a moved"))
        .AppendInterval(0.2f)
        .AppendCallback(note("a rested"))
        .SetLoops(3)
        .OnComplete(note("a done"));
    tweens.Sequence(b)
        .Append(tweens.ScaleTo(b, Vec3(2), 0.25f).OnComplete(note("b scaled")))
        .AppendCallback(note("b top"))
        .SetLoops(3, LoopType::Yoyo)
        .SetDelay(0.05f)
        .OnComplete(note("b done"));
    tweens.DelayedCall(0.45f, note("call 0.45"));
    // Due together with the end of a's rest, 0.3 + 0.2 s, and right on the edge of a 0.5 s frame,
    // so the tie must resolve alike at both frame lengths.
    tweens.DelayedCall(0.5f, note("call 0.5"), &b);
    tweens.MoveTo(b, Vec3(0, 3, 0), 0.6f).SetDelay(0.1f).SetEase(Ease::OutBack).OnComplete(note("b moved"));
    // Adding 0.5 rounds to the nearest count. 3 divided by 1/60 may come out just below 180, and
    // plain truncation would then lose a frame.
    const int frames = static_cast<int>(seconds / frame + 0.5);
    for (int i = 0; i < frames; ++i) scene.Tick(frame);
    return out;
}

TEST(TweenTimeline, LargeFramesSeeWhatSixtyFramesASecondSee) {
    const auto fine = PlayScript(1.0f / 60.0f, 3.0);
    const auto coarse = PlayScript(0.5f, 3.0);
    ASSERT_EQ(fine.size(), coarse.size());
    // Seven events come from a's three laps and its end, two from the delayed calls, one from b's
    // move and one from the end of b's sequence. The remaining four come from the steps inside b's
    // yoyo.
    EXPECT_EQ(fine.size(), 15u);
    for (std::size_t i = 0; i < fine.size(); ++i) {
        EXPECT_EQ(fine[i].first, coarse[i].first) << i;
        // Times get a small tolerance because 180 small frames add up more rounding than 6 large
        // ones, while names and their order must match exactly.
        EXPECT_NEAR(fine[i].second, coarse[i].second, 1e-4) << fine[i].first;
    }
}

}  // namespace
