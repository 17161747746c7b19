/*
 * Exercises the progression API in a full test world: level start, level files, wins, losses,
 * restarts and confetti. A win moves to the next level only when the reward is requested through
 * the completion mediator, while a loss reports the level and leaves it stored. The popup's fade
 * times are pinned down by trying clicks just before and just after each boundary, with kMargin on
 * either side.
 */
#include "library/progression/level_based_gameplay_api.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "progression_world.hpp"

namespace {

using progression_test::kMargin;
using progression_test::ProgressionWorld;

TEST(LevelBasedGameplayAPI, AFreshInstallStartsLevelOneAndShowsIt) {
    ProgressionWorld world;
    world.progression->Initialize("PROGRESSION_v1.0");
    EXPECT_EQ(world.progression->CurrentLevel(), 1);

    world.progression->StartLevel();
    EXPECT_EQ(world.EventLevels("level_started"), std::vector<int>{1});
    EXPECT_EQ(world.ui.levelHUD.LevelLabel->Text(), "Level 1");
    // StartLevel is not called again, so the label has to follow the language change by itself.
    world.scene.SetLanguage(engine::Strings::kChinese);
    EXPECT_EQ(world.ui.levelHUD.LevelLabel->Text(), "关卡1");
}

TEST(LevelBasedGameplayAPI, EachLevelFileIsLoadedOnceAndTheNextLevelAfterAWin) {
    ProgressionWorld world;
    world.progression->Initialize("PROGRESSION_v1.0");
    engine::LogCapture log;

    // Both results are kept as references, so equal addresses prove that the second call returned
    // the same record and not an equal copy.
    const auto& first = world.progression->CurrentBaseLevelConfig();
    const auto& again = world.progression->CurrentBaseLevelConfig();
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(first.gridX, 1);
    EXPECT_EQ(log.Count("Loading Level File: 1.json"), 1);

    world.progression->CompleteCurrentBaseLevel({});
    // Completing the level only opens the popup; this request is what advances to level 2.
    world.progression->LevelCompletionMediator->RequestBaseReward();
    // Loading another record must not move the earlier one, because first is read again below
    // through its old reference.
    const auto& next = world.progression->CurrentBaseLevelConfig();
    EXPECT_EQ(next.gridX, 2);
    EXPECT_EQ(log.Count("Loading Level File: 2.json"), 1);
    EXPECT_EQ(first.gridX, 1);  // the first record is kept, untouched
}

TEST(LevelBasedGameplayAPI, TheRemoteOrderChoosesTheFiles) {
    ProgressionWorld world;
    // Level 1 takes the first entry of Order. That entry is 2, so the second file is used and
    // gridX is 2.
    world.remote.Set("PROGRESSION_v1.0", R"({"BaseProgressionConfig": {"Order": [2, 1], "LoopFrom": 1}})");
    world.progression->Initialize("PROGRESSION_v1.0");
    EXPECT_EQ(world.progression->CurrentBaseLevelConfig().gridX, 2);
}

TEST(LevelBasedGameplayAPI, ALossReportsTheLevelKeepsItAndClosesOnlyAfterContinue) {
    ProgressionWorld world;
    world.store.SetInt("LEVEL", 4);
    int closed = 0;
    bool hidingWhenClosed = false;
    world.progression->FailCurrentBaseLevel([&] {
        ++closed;
        // Looks at the popup from inside the callback: input is already switched off, so hiding
        // begins before the caller is told.
        hidingWhenClosed = !world.ui.failedPopup.node().GetComponent<engine::GroupFader>()->interactable;
    });
    EXPECT_EQ(world.EventLevels("level_failed"), std::vector<int>{4});
    EXPECT_TRUE(world.ui.failedPopup.node().activeSelf());

    // The popup takes no input while it fades in.
    const double shown = world.Now();
    EXPECT_FALSE(world.Click("FailedContinueButton"));
    // The fade-in lasts 0.25 s. Clicks made during it are dropped and not saved for later, which
    // is why closed is still 0 afterwards.
    world.RunUntil(shown + 0.25 - kMargin);
    EXPECT_FALSE(world.Click("FailedContinueButton"));
    world.RunUntil(shown + 0.25 + kMargin);
    EXPECT_EQ(closed, 0);

    EXPECT_TRUE(world.Click("FailedContinueButton"));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(hidingWhenClosed);
    EXPECT_FALSE(world.Click("FailedContinueButton"));  // hiding: no second tap

    const double hidden = world.Now();
    // The fade-out lasts 0.4 s, and only at its end is the node deactivated. The callback has long
    // run by then.
    world.RunUntil(hidden + 0.4 - kMargin);
    EXPECT_TRUE(world.ui.failedPopup.node().activeSelf());
    world.RunUntil(hidden + 0.4 + kMargin);
    EXPECT_FALSE(world.ui.failedPopup.node().activeSelf());
    EXPECT_EQ(world.StoredLevel(), 4);
    EXPECT_EQ(closed, 1);
}

TEST(LevelBasedGameplayAPI, ALossRightAfterTheLastPopupClosedStaysShown) {
    ProgressionWorld world;
    world.progression->FailCurrentBaseLevel({});
    world.RunFor(0.3);
    ASSERT_TRUE(world.Click("FailedContinueButton"));
    world.RunFor(0.1);  // the old fade-out is still running
    world.progression->FailCurrentBaseLevel({});
    // About 0.3 s of the old fade-out were left, so one second is ample for it to end. If its
    // ending still took effect, it would switch off the popup that was just shown again.
    world.RunFor(1.0);
    EXPECT_TRUE(world.ui.failedPopup.node().activeSelf());
    EXPECT_EQ(world.ui.failedPopup.node().GetComponent<engine::GroupFader>()->alpha, 1.0f);
    EXPECT_TRUE(world.Click("FailedContinueButton"));
}

TEST(LevelBasedGameplayAPI, RestartReportsTheLossAndRestartsAtOnce) {
    ProgressionWorld world;
    int restarted = 0;
    // The callback runs inside the call, with no popup and no frame in between.
    world.progression->RestartCurrentBaseLevel([&] { ++restarted; });
    EXPECT_EQ(restarted, 1);
    EXPECT_EQ(world.EventLevels("level_failed"), std::vector<int>{1});
    EXPECT_FALSE(world.ui.failedPopup.node().activeSelf());
}

TEST(LevelBasedGameplayAPI, ConfettiIsLookedUpOnceAndPlayedEveryTime) {
    ProgressionWorld world;
    world.progression->PlayConfetti();
    world.ui.confetti.node().SetName("Renamed");  // a second look-up would find nothing
    world.progression->PlayConfetti();
    EXPECT_EQ(world.ui.confetti.PlayCount(), 2);
}

TEST(LevelBasedGameplayAPI, WithoutConfettiInTheSceneTheWinGoesOn) {
    ProgressionWorld world;
    // Removed before the first PlayConfetti, so the look-up itself finds nothing.
    world.scene.DestroyImmediate(world.ui.confetti.node());
    world.progression->PlayConfetti();
    world.progression->CompleteCurrentBaseLevel({});
    world.progression->LevelCompletionMediator->RequestBaseReward();
    // The stored level has moved from 1 to 2, so the win went through despite the absent effect.
    EXPECT_EQ(world.StoredLevel(), 2);
}

}  // namespace
