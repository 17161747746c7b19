/*
 * Follows a won level from the popup to the payout on simulated time. CompleteCurrentBaseLevel
 * shows the reward; taking it, by a click or by a request to the mediator, stores the next level
 * and the coins straight away. The wallet's visible amount catches up when the coins arrive, or
 * without that wait if no video was watched, and then the completion callback follows. Money and
 * StoredMoney can therefore differ for a while, and the tests check both. Table tests build a new
 * world for each row, so nothing carries over.
 */
#include "library/progression/level_completion_mediator.hpp"

#include <string>

#include <gtest/gtest.h>

#include "progression_world.hpp"

namespace {

using progression_test::kMargin;
using progression_test::ProgressionWorld;
using progression_test::RewardedVideoRequestResult;
using Tallowin::Library::LevelBasedGameplay::LevelCompletionMediator;

TEST(LevelCompletion, WinningLevelOneRunsTheWholeTimeline) {
    ProgressionWorld world;
    int completed = 0;
    world.progression->CompleteCurrentBaseLevel([&] { ++completed; });

    ASSERT_EQ(world.audio.Plays().size(), 1u);
    EXPECT_EQ(world.audio.Plays()[0].clip, "levelComplete");
    EXPECT_EQ(world.StoredLevel(), 1);  // nothing is stored until the reward is taken
    EXPECT_TRUE(world.ui.completedPopup.node().activeSelf());
    EXPECT_EQ(world.NodeNamed("BaseRewardButton").GetComponentInChildren<engine::Label>()->Text(), "100 <sprite=0>");
    EXPECT_EQ(world.Money(), 0.0f);

    world.RunFor(0.3);  // the popup has faded in
    // The later checkpoints count from this tap: the coins arrive and are paid at 1.1 s, the
    // callback runs 0.25 s later at 1.35 s, and the popup is gone after another 0.4 s, at 1.75 s.
    const double tapped = world.Now();
    ASSERT_TRUE(world.Click("BaseRewardButton"));
    // The next level and its coins are stored together as the reward is taken.
    EXPECT_EQ(world.StoredLevel(), 2);
    EXPECT_EQ(world.StoredMoney(), 100.0f);
    EXPECT_FALSE(world.Click("BaseRewardButton"));  // one tap per render
    // The refused second click gives no haptic either.
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::SoftImpact), 1);
    world.RunFor(0.1);
    EXPECT_EQ(world.CoinsInFlight(), 5u);

    world.RunUntil(tapped + 1.1 - kMargin);
    // The store already holds 100, but the wallet shows the old amount until the coins land.
    EXPECT_EQ(world.Money(), 0.0f);
    EXPECT_TRUE(world.EventLevels("level_completed").empty());
    world.RunUntil(tapped + 1.1 + kMargin);
    EXPECT_EQ(world.Money(), 100.0f);
    EXPECT_EQ(world.StoredMoney(), 100.0f);
    // The event carries 2, the level the player has moved on to, not the level just won.
    EXPECT_EQ(world.EventLevels("level_completed"), std::vector<int>{2});
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::Success), 1);

    world.RunUntil(tapped + 1.35 - kMargin);
    EXPECT_EQ(completed, 0);
    world.RunUntil(tapped + 1.35 + kMargin);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(world.ui.completedPopup.node().activeSelf());  // fading out

    world.RunUntil(tapped + 1.75 - kMargin);
    EXPECT_TRUE(world.ui.completedPopup.node().activeSelf());
    world.RunUntil(tapped + 1.75 + kMargin);
    EXPECT_FALSE(world.ui.completedPopup.node().activeSelf());

    // Extra time in which a repeated callback or payment would show up.
    world.RunFor(2.0);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(world.Money(), 100.0f);
    EXPECT_EQ(world.CoinsInFlight(), 0u);
}

TEST(LevelCompletion, TheRewardIsTheRemoteRewardBaseWithoutItsFraction) {
    struct Case {
        const char* progression;  // remote "PROGRESSION_v1.0"
        const char* buttonText;
        float paid;
    };
    // A fraction is cut off, not rounded, so 37.9 pays 37. Zero leaves the number out of the text,
    // and a negative reward is displayed but pays nothing. 1e30 is limited to the largest int; as
    // a float that number rounds to 2147483648, on both sides of the comparison.
    const Case cases[] = {
        {"", "100 <sprite=0>", 100.0f},
        {R"({"BaseProgressionConfig": {"Order": [1], "LoopFrom": 1, "RewardBase": 37.9}})", "37 <sprite=0>", 37.0f},
        {R"({"BaseProgressionConfig": {"Order": [1], "LoopFrom": 1, "RewardBase": 0}})", " <sprite=0>", 0.0f},
        {R"({"BaseProgressionConfig": {"Order": [1], "LoopFrom": 1, "RewardBase": -5}})", "-5 <sprite=0>", 0.0f},
        {R"({"BaseProgressionConfig": {"Order": [1], "LoopFrom": 1, "RewardBase": 1e30}})", "2147483647 <sprite=0>",
         2147483647.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progression);
        ProgressionWorld world;
        // Set after the world exists but before the win, so the reward must be read when the level
        // is completed.
        world.remote.Set("PROGRESSION_v1.0", c.progression);
        world.progression->CompleteCurrentBaseLevel({});
        EXPECT_EQ(world.NodeNamed("BaseRewardButton").GetComponentInChildren<engine::Label>()->Text(), c.buttonText);
        world.RunFor(0.3);
        ASSERT_TRUE(world.Click("BaseRewardButton"));
        // The coins need 1.1 s to arrive, so 1.2 s is just past the payment.
        world.RunFor(1.2);
        EXPECT_EQ(world.Money(), c.paid);
    }
}

TEST(LevelCompletion, TheMultiplierOfferIsOnFromTheConfiguredLevel) {
    struct Case {
        const char* popupConfig;  // remote "LEVEL_COMPLETED_POPUP"
        int wonLevel;
        bool offered;
        int delayDecline;
    };
    // The threshold itself counts: with 3 configured, level 2 gets no offer and level 3 does.
    // Without remote text the offer begins at level 15 and the delay is 2. When only the delay is
    // given, the threshold is 0, so even level 1 qualifies.
    const Case cases[] = {
        {"", 14, false, 2},
        {"", 15, true, 2},
        {R"({"ShowSpinnerAfterLevel": 3, "DelayDecline": 5})", 2, false, 5},
        {R"({"ShowSpinnerAfterLevel": 3, "DelayDecline": 5})", 3, true, 5},
        {R"({"DelayDecline": 3})", 1, true, 3},  // a missing member is 0, not the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.popupConfig) + " level " + std::to_string(c.wonLevel));
        ProgressionWorld world;
        world.remote.Set("LEVEL_COMPLETED_POPUP", c.popupConfig);
        // ViewModelFor is static and takes no world; the remote text reaches it through the shared
        // config, so the world has to be alive here.
        const auto model = LevelCompletionMediator::ViewModelFor(100, c.wonLevel);
        EXPECT_EQ(model.BaseReward, 100);
        EXPECT_EQ(model.IsSpinningRewardMultiplierEnabled, c.offered);
        EXPECT_EQ(model.DelayDecline, c.delayDecline);
    }
}

TEST(LevelCompletion, AMultiplierRequestPaysTheProductAfterTheVideoOrTheBaseRewardWithout) {
    struct Case {
        RewardedVideoRequestResult video;
        std::size_t coins;
        float paid;
        double paidAfter;  // seconds after the request
    };
    // A watched video pays 100 x 3 = 300 and sends 8 coins, which take 1.1 s to arrive. Without
    // one the base 100 is paid with no coins and no wait.
    const Case cases[] = {
        {RewardedVideoRequestResult::success, 8, 300.0f, 1.1},
        {RewardedVideoRequestResult::fail, 0, 100.0f, 0.0},
        {RewardedVideoRequestResult::unavailable, 0, 100.0f, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.video));
        ProgressionWorld world;
        // Chosen before the request, because the result is acted on within that call: the stored
        // money is checked below before any frame has run.
        world.ads->result = c.video;
        int completed = 0;
        world.progression->CompleteCurrentBaseLevel([&] { ++completed; });
        world.RunFor(0.3);

        const double requested = world.Now();
        world.progression->LevelCompletionMediator->RequestMultiplierReward(3);
        EXPECT_EQ(world.ads->requests, 1);
        EXPECT_EQ(world.StoredLevel(), 2);
        EXPECT_EQ(world.StoredMoney(), c.paid);
        world.progression->LevelCompletionMediator->RequestMultiplierReward(3);  // taken once
        world.progression->LevelCompletionMediator->RequestBaseReward();
        // Neither a second multiplier request nor a base request may add to a reward that has been
        // taken.
        EXPECT_EQ(world.StoredMoney(), c.paid);
        world.RunFor(0.1);
        EXPECT_EQ(world.CoinsInFlight(), c.coins);

        // Only a delayed payment has a moment before it to check; with no delay, that moment would
        // lie before the request.
        if (c.paidAfter > 0) {
            world.RunUntil(requested + c.paidAfter - kMargin);
            EXPECT_EQ(world.Money(), 0.0f);
        }
        world.RunUntil(requested + c.paidAfter + kMargin);
        EXPECT_EQ(world.Money(), c.paid);
        EXPECT_EQ(world.EventLevels("level_completed"), std::vector<int>{2});
        // The callback comes within 0.25 s of the payment in all three cases, so it does not
        // depend on whether coins were flying.
        world.RunUntil(requested + c.paidAfter + 0.25 + kMargin);
        EXPECT_EQ(completed, 1);
    }
}

}  // namespace
