/*
 * Runs a countdown timer against a scene whose clock ticks once a second. SetTimer and
 * ContinueTimer take the callback that later receives the number of whole periods gone by, while a
 * stamp in the store carries the start across a closed game. The expected labels follow from the
 * stamp being cut to the minute, so a timer set at 30 seconds past has already used 30. The first
 * test checks the view's text conversion alone.
 */
#include "game/lives/persistent_timer_controller.hpp"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "game/lives/internal_clock.hpp"
#include "game/lives/persistent_timer_view.hpp"
#include "game/lives/timer_sample.hpp"
#include "lives_world.hpp"

namespace {

using namespace lives_test;
using Game::Scripts::LifeSystem::Timer::PersistentTimerController;
using Game::Scripts::LifeSystem::Timer::PersistentTimerView;
using Game::Scripts::LifeSystem::Timer::Utility::InternalClock;
using Game::Scripts::LifeSystem::Timer::Utility::TimeStamper;

TEST(PersistentTimerView, ShowsTheRemainingTimeWithoutLeadingZeros) {
    // Leading units are dropped, so 7 seconds read "7", but lower units keep two digits, as in
    // "5:00". Fractions are cut, not rounded. Exactly zero gives no text, whereas a negative span
    // gives "0:00".
    const std::vector<std::pair<milliseconds, std::string>> cases{
        {29min + 59s, "29:59"}, {5min, "5:00"},        {1h + 2min + 3s, "1:02:03"}, {10h, "10:00:00"},
        {7s, "7"},              {0s, ""},              {29min + 59s + 900ms, "29:59"},
        {-5min, "0:00"},  // a period that ended while the game was closed, before the tick counts it
    };
    for (const auto& [span, text] : cases) EXPECT_EQ(PersistentTimerView::ConvertToText(span), text) << text;
}

// One clock and one timer with its label; frames of one second.
struct TimerWorld {
    explicit TimerWorld(engine::UtcTime now) : wallClock(now) {
        scene.CreateNode("InternalClock").AddComponent<InternalClock>();
        engine::Node& node = scene.CreateNode("Timer");
        label = &node.AddComponent<engine::Label>();
        auto& view = node.AddComponent<PersistentTimerView>();
        view.timerText = label;
        timer = &node.AddComponent<PersistentTimerController>();
        timer->view = &view;
        // The key of the stamp in the store, then the period in seconds.
        timer->data = {"timer", 60};
    }
    // The scene ticks before the wall clock moves, so code run in a tick sees the time at which
    // the frame began.
    void Frame() {
        scene.Tick(1.0f);
        wallClock.Advance(1s);
    }
    PersistentTimerController::ReachedTarget Record() {
        // The callback keeps a pointer to this world, so it must not be called once the world is
        // gone.
        return [this](int periods) { reports.push_back(periods); };
    }
    TimeStamper Stamper() { return TimeStamper(store, wallClock); }

    // The store and the wall clock are declared before the scene, which holds pointers to both:
    // they are built before it and destroyed after it.
    engine::MemoryKeyValueStore store;
    engine::ManualWallClock wallClock;
    engine::Scene scene{engine::Platform{.store = &store, .wallClock = &wallClock}};
    engine::Label* label = nullptr;
    PersistentTimerController* timer = nullptr;
    std::vector<int> reports;
};

TEST(PersistentTimer, AMinuteTimerSetHalfwayThroughAMinuteReportsOnePeriodThirtyTicksLater) {
    TimerWorld world(At(10h, 0min, 30s));
    world.timer->SetTimer(world.Record(), 60);
    EXPECT_EQ(world.store.GetString("timer", ""), "1_" + TimeStamper::ToStorableString(world.Stamper().OffsetNow() - 30s));
    EXPECT_EQ(world.label->text, "30");

    // 29 ticks use up all but one of the 30 seconds left after the stamped minute, so the next
    // frame must report.
    for (int tick = 1; tick < 30; ++tick) world.Frame();
    EXPECT_TRUE(world.reports.empty());
    EXPECT_EQ(world.label->text, "1");
    world.Frame();
    EXPECT_EQ(world.reports, std::vector<int>{1});
    EXPECT_FALSE(world.timer->IsListening());
    // The stamp is left for whoever is told to decide.
    EXPECT_TRUE(world.Stamper().GetTimeStampActive("timer"));
}

TEST(PersistentTimer, ResumingAfterTheGameWasClosedReportsEveryWholePeriodAtTheNextTick) {
    TimerWorld world(At(10h, 0min, 20s));
    world.timer->data.targetSeconds = 1800;
    world.timer->SetTimer(world.Record(), -1);  // keeps the period
    EXPECT_EQ(world.label->text, "29:40");

    // The game was closed and is opened again at 11:35:10.
    world.wallClock.Set(At(11h, 35min, 10s));
    world.timer->ContinueTimer(world.Record());
    // Continuing does not report by itself. The periods missed are handed over at the next tick,
    // in one call.
    EXPECT_TRUE(world.reports.empty());
    // 5710 seconds have gone by against a period of 1800, so the remaining time is negative and
    // shows as "0:00".
    EXPECT_EQ(world.label->text, "0:00");
    world.Frame();
    EXPECT_EQ(world.reports, std::vector<int>{3});  // floor(5711 / 1800)
}

TEST(PersistentTimer, StoppingStampsInactiveAndContinuingStartsAFreshCountdown) {
    TimerWorld world(At(10h, 0min));
    world.timer->SetTimer(world.Record(), 60);
    world.timer->StopTimer();
    EXPECT_EQ(world.store.GetString("timer", "")[0], '0');
    // Two full periods pass with the timer stopped, and none of them may be reported, now or after
    // it continues.
    for (int i = 0; i < 120; ++i) world.Frame();
    EXPECT_TRUE(world.reports.empty());

    world.timer->ContinueTimer(world.Record());
    EXPECT_TRUE(world.Stamper().GetTimeStampActive("timer"));
    // An inactive stamp is not resumed but replaced. The clock stands at 10:02:00, so the new
    // stamp loses no seconds and the full minute shows.
    EXPECT_EQ(world.label->text, "1:00");
    // Continuing twice still listens once.
    world.timer->ContinueTimer(world.Record());
    for (int i = 0; i < 60; ++i) world.Frame();
    EXPECT_EQ(world.reports, std::vector<int>{1});
}

TEST(PersistentTimer, APeriodOfZeroReportsOneAtTheFirstTick) {
    TimerWorld world(At(10h, 0min));
    world.timer->SetTimer(world.Record(), 0);
    EXPECT_TRUE(world.reports.empty());
    world.Frame();
    // Elapsed time cannot be divided by a period of zero, so the count is given as one, and still
    // from a tick, not from within SetTimer.
    EXPECT_EQ(world.reports, std::vector<int>{1});
}

TEST(PersistentTimer, TheSampleLogsWhenItsPeriodIsOver) {
    TimerWorld world(At(10h, 0min));
    auto& sample = world.scene.CreateNode("Sample").AddComponent<Game::Scripts::LifeSystem::Timer::Sample::TimerSample>();
    sample.timerController = world.timer;
    world.timer->data.targetSeconds = 2;
    // Capturing starts before the timer does, so the one line expected below also shows that
    // nothing was logged before the period ended.
    engine::LogCapture log;
    sample.ResetTimer();
    world.Frame();
    world.Frame();
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "TIMER COMPLETED");
}

}  // namespace
