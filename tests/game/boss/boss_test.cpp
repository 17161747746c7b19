// The boss module on its own: the built-in configuration, the stored schedule (the
// worked example and the mended faults), the clock's texts and countdown, and the
// popups' texts, fades and one-tap buttons.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "boss_world.hpp"
#include "engine/log.hpp"
#include "game/boss/boss_config.hpp"
#include "game/boss/boss_timer.hpp"

using boss_test::BossWorld;
using Game::Scripts::Boss::BossConfigDefault;
using Game::Scripts::Boss::BossMediator;
using Game::Scripts::Boss::BossValues;

namespace {

// The default of -99 is a value the tests do not expect from the store, so a missing key cannot
// pass for a stored 0.
int Stored(const BossWorld& world, const char* key) { return world.store.GetInt(key, -99); }

}  // namespace

TEST(BossConfigDefault, HoldsThirtyOneEntriesFromLevelFourteenAndANewRecordEachCall) {
    BossConfigDefault source;
    auto config = source.GetDefaultConfig();
    EXPECT_TRUE(config.enableBoss);
    EXPECT_EQ(config.firstLevelToShow, 14);
    EXPECT_EQ(config.showAgainEveryXLevels, 5);
    ASSERT_EQ(config.bossValues.size(), 31u);
    EXPECT_EQ(config.bossValues[0], (BossValues{9000, 33, 200, 200}));
    EXPECT_EQ(config.bossValues[9], (BossValues{9009, 28, 700, 200}));
    EXPECT_EQ(config.bossValues[13], (BossValues{9013, 38, 940, 200}));
    EXPECT_EQ(config.bossValues[14], (BossValues{9014, 45, 1000, 200}));
    EXPECT_EQ(config.bossValues[30], (BossValues{9030, 45, 1000, 200}));
    // Empties the returned record to show that it is a copy: the next call must again yield all 31
    // entries.
    config.bossValues.clear();
    EXPECT_EQ(source.GetDefaultConfig().bossValues.size(), 31u);
}

TEST(BossSchedule, ThirtyOneBumpsWrapTheIndexWhileTheProgressReachesThirtyOne) {
    BossWorld world;
    BossMediator& boss = *world.boss;
    // Asking for the level also writes it to the store, as the next line checks, so the first
    // answer is fixed from then on.
    EXPECT_EQ(boss.NextLevelToShow(), 14);
    EXPECT_EQ(Stored(world, BossMediator::kNextLevelKey), 14);
    EXPECT_EQ(boss.GetBossLevel(), (BossValues{9000, 33, 200, 200}));

    boss.BumpBossLevel();
    EXPECT_EQ(Stored(world, BossMediator::kBossLevelKey), 1);
    EXPECT_EQ(Stored(world, BossMediator::kProgressKey), 1);
    EXPECT_EQ(boss.GetBossLevel(), (BossValues{9001, 30, 260, 200}));
    // Together with the bump above this makes 31. The index wraps, 31 % 31 = 0, while the progress
    // keeps counting and reaches 31.
    for (int bump = 2; bump <= 31; ++bump) boss.BumpBossLevel();
    EXPECT_EQ(Stored(world, BossMediator::kBossLevelKey), 0);
    EXPECT_EQ(Stored(world, BossMediator::kProgressKey), 31);

    // The play request carries the progress and its position in the list.
    std::vector<int> request;
    // The callback receives a reference to the entry, so the test copies out the numbers it needs.
    boss.OnBossPlayLevelRequested.Subscribe([&](int progress, const BossValues& entry, int position) {
        request = {progress, entry.levelID, position};
    });
    ASSERT_TRUE(boss.ShowOfferPopup({}));
    boss.OfferPopupButtonPlay();
    EXPECT_EQ(request, (std::vector<int>{31, 9000, 0}));
}

TEST(BossSchedule, TheFirstBossLevelIsFixedOnceAndAStoredZeroCountsAsUnset) {
    struct Case {
        int stored;  // -1: absent
        int expected;
    };
    for (const Case& c : {Case{-1, 14}, Case{0, 14}, Case{22, 22}}) {
        BossWorld world("", false);
        // The store has to be filled before the first Tick, so that the boss module finds the
        // value when it starts.
        if (c.stored >= 0) world.store.SetInt(BossMediator::kNextLevelKey, c.stored);
        world.scene->Tick(boss_test::kFrame);
        EXPECT_EQ(world.boss->NextLevelToShow(), c.expected) << "stored " << c.stored;
        EXPECT_EQ(Stored(world, BossMediator::kNextLevelKey), c.expected) << "stored " << c.stored;
        // The next level counts from the level passed in, not from the stored one: 30 + 5 = 35 in
        // all three cases.
        world.boss->BumpNextDisplayed(30);
        EXPECT_EQ(Stored(world, BossMediator::kNextLevelKey), 35);
    }
}

TEST(BossSchedule, AStoredIndexPastAShorterRemoteListWrapsAndABumpKeepsTheStoredCount) {
    // The entries carry just a levelID, which is enough for the module to accept them and lets the
    // test tell them apart.
    const std::string remote = R"({"enableBoss": true, "firstLevelToShow": 3, "showAgainEveryXLevels": 2,
        "bossValues": [{"levelID": 1}, {"levelID": 2}, {"levelID": 3}]})";
    BossWorld world(remote, false);
    world.store.SetInt(BossMediator::kBossLevelKey, 40);
    world.store.SetInt(BossMediator::kProgressKey, 40);
    world.scene->Tick(boss_test::kFrame);
    // Opened after the start-up frame, so the count below covers what reading the entry reports.
    engine::LogCapture log;

    EXPECT_EQ(world.boss->GetBossLevel().levelID, 2);  // 40 wraps to 40 % 3 = 1
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "BossLevel 40 lies outside the 3 boss entries"), 1);
    EXPECT_EQ(Stored(world, BossMediator::kBossLevelKey), 40) << "reading stores nothing";
    // Counts on from the stored 40: the index becomes 41 % 3 = 2 and the progress 41. The bump is
    // what finally replaces the out-of-range index in the store.
    world.boss->BumpBossLevel();
    EXPECT_EQ(Stored(world, BossMediator::kBossLevelKey), 2);
    EXPECT_EQ(Stored(world, BossMediator::kProgressKey), 41);

    // A bump with no read before it still counts on from the stored progress.
    BossWorld fresh;
    fresh.store.SetInt(BossMediator::kProgressKey, 7);
    fresh.boss->BumpBossLevel();
    EXPECT_EQ(Stored(fresh, BossMediator::kProgressKey), 8);
}

TEST(BossSchedule, ARemoteRecordWithoutEntriesPlaysTheBuiltInEntries) {
    for (const std::string remote : {R"({"enableBoss": true, "firstLevelToShow": 3, "bossValues": []})",
                                     R"({"enableBoss": true, "firstLevelToShow": 3})"}) {
        // Must come before the world is built, since the remote record may be read, and its lack
        // of entries reported, during construction.
        engine::LogCapture log;
        BossWorld world(remote);
        EXPECT_EQ(world.boss->Config().bossValues.size(), 31u) << remote;
        // The entries alone are replaced; the rest of the remote record stays in force, so the
        // first level is the remote 3 and not the built-in 14.
        EXPECT_EQ(world.boss->NextLevelToShow(), 3) << remote;
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "BOSS_CONFIG_v2_1 has no boss entries"), 1) << remote;
        EXPECT_EQ(world.boss->GetBossLevel().levelID, 9000);
    }
}

TEST(BossTimer, ShowsMinutesAndTwoDigitSeconds) {
    const std::vector<std::pair<float, std::string>> cases{
        {200, "3:20"}, {65, "1:05"}, {59, "0:59"}, {0, "0:00"}, {1000, "16:40"}, {3600, "60:00"}, {125, "2:05"}};
    // Minutes are not carried into hours, so 3600 gives "60:00". For 125 the text is 125 / 60 = 2
    // and the remainder 5, padded to "05".
    for (const auto& [seconds, text] : cases) EXPECT_EQ(BossTimer::Format(seconds), text) << seconds;
}

TEST(BossTimer, CountsGameSecondsFromTheFirstMoveOnceAndTimesOutOnce) {
    BossWorld world;
    BossMediator& boss = *world.boss;
    boss.ShowOfferPopup({});
    // Play starts the level with the first entry, {9000, 33, 200, 200}; the clock shows its 200
    // seconds as 3:20.
    boss.OfferPopupButtonPlay();
    int timeOuts = 0;
    boss.OnBossTimeOut.Subscribe([&] { ++timeOuts; });
    EXPECT_TRUE(world.Shown("BossTimer"));
    EXPECT_TRUE(world.Shown("BossCloseButton"));
    world.Run(2.0);
    EXPECT_EQ(world.Text("BossTimer"), "3:20") << "the clock waits for the first move";

    int moves = 0;
    // The call writes the moves left into its argument, whatever it held before: from the entry's
    // 33, two calls leave 31. The first call also starts the clock.
    boss.UpdateMovementCount(moves);
    boss.UpdateMovementCount(moves);
    EXPECT_EQ(moves, 31);
    world.Run(3.0);
    // 200 - 3 = 197 seconds, which is 3:17. A countdown per move would take off 6 seconds and show
    // 3:14.
    EXPECT_EQ(world.Text("BossTimer"), "3:17") << "two moves start one countdown";
    // A second start while the clock runs does not make it run twice as fast.
    BossTimer& timer = *boss.bossTimer;
    timer.StartResumeTime();
    world.Run(2.0);
    EXPECT_EQ(world.Text("BossTimer"), "3:15");

    timer.PauseTime();
    world.Run(3.0);
    EXPECT_EQ(world.Text("BossTimer"), "3:15");
    // Adding time updates the text even while paused: 195 + 15 = 210 seconds, or 3:30.
    timer.AddTime(15);
    EXPECT_EQ(world.Text("BossTimer"), "3:30");
    // A negative amount is accepted and shortens the time, 210 - 205 = 5 seconds, and the call
    // sets the paused clock going again.
    boss.AddExtraTimeAndResume(-205);
    EXPECT_EQ(world.Text("BossTimer"), "0:05");
    boss.UpdateMovementCount(moves);  // the clock already runs: no second countdown
    // Runs 3 seconds past the end: the text must stop at 0:00 instead of going below it, and the
    // time-out must be raised once and not in each later frame.
    world.Run(8.0);
    EXPECT_EQ(world.Text("BossTimer"), "0:00");
    EXPECT_EQ(timeOuts, 1);

    // At no time left a start times out at once.
    timer.StartResumeTime();
    EXPECT_EQ(timeOuts, 2);
}

TEST(BossPopups, ShowTheirTextsAndTheOfferReactsAtOnce) {
    BossWorld world;
    BossMediator& boss = *world.boss;
    int played = 0;
    boss.OnBossPlayLevelRequested.Subscribe([&](int, const BossValues&, int) { ++played; });
    ASSERT_TRUE(boss.ShowOfferPopup({}));
    EXPECT_EQ(world.Text("BossReward"), "<sprite=0>+200");
    // No frames are run between showing the offer and this press, so the offer must take a tap at
    // once, unlike the lose popup in the next test.
    EXPECT_TRUE(world.Press("BossPlayButton"));
    EXPECT_EQ(played, 1);

    // Empty callbacks are enough here because no button is pressed; the number passed in is the
    // one shown on the button.
    boss.bossLoseMovesView->Render(5, {}, {});
    EXPECT_EQ(world.Text("BossExtraMovesButton"), "+5 MOVES");
    boss.bossLoseTimeView->Render(15, {}, {});
    EXPECT_EQ(world.Text("BossExtraTimeButton"), "+15 Secs");
    boss.bossWinView->Render(200, {});
    EXPECT_EQ(world.Text("BossWinReward"), "200");
}

TEST(BossPopups, AFadingPopupIgnoresTapsUntilItsFadeEndsAndEachRenderTakesOneTap) {
    BossWorld world;
    auto& lose = *world.boss->bossLoseView;
    int continued = 0;
    int declined = 0;
    lose.Render([&] { ++continued; }, [&] { ++declined; });
    lose.Render([&] { ++continued; }, [&] { ++declined; });  // replaces, does not add
    // Half a second in, the popup is still fading and refuses the press. The further 0.6 s below
    // takes it to 1.1 s, after the fade.
    world.Run(0.5);
    EXPECT_FALSE(world.Press("BossLoseContinueButton"));
    EXPECT_EQ(continued, 0);
    world.Run(0.6);
    EXPECT_TRUE(world.Press("BossLoseContinueButton"));
    // The button still accepts the press and Press() returns true, but the action does not run
    // again.
    EXPECT_TRUE(world.Press("BossLoseContinueButton"));
    // The single tap is shared by both buttons: once Continue has been taken, No Thanks must not
    // run its action as well.
    EXPECT_TRUE(world.Press("BossLoseNoThanksButton"));
    EXPECT_EQ(continued, 1) << "one listener, one tap per rendering";
    EXPECT_EQ(declined, 0);

    // After Hide no button runs an action, even on a popup shown again by other means.
    lose.Hide();
    // Shows the node without going through Render(), so no actions are attached. The 1.1 s that
    // follow rule out the fade as the reason why nothing runs.
    lose.node().SetActive(true);
    world.Run(1.1);
    world.Press("BossLoseNoThanksButton");
    EXPECT_EQ(declined, 0);
}

TEST(BossFlow, DecliningALosePopupRestoresTheGameplayButtonsBeforeTheFlowEnds) {
    BossWorld world;
    BossMediator& boss = *world.boss;
    engine::Node& settings = world.scene->CreateNode("SettingsStandIn");
    // Assigned before the level starts, because pressing Play hides this node, and the test is
    // about when it comes back.
    boss.buttonSettings = &settings;
    boss.ShowOfferPopup({});
    boss.OfferPopupButtonPlay();
    EXPECT_FALSE(settings.activeSelf());

    // The three flags start at the opposite of what is expected, so the test also fails if the
    // callback does not run.
    bool timerShownAtEnd = true;
    bool closeShownAtEnd = true;
    bool settingsShownAtEnd = false;
    // The first callback runs on No Thanks. It samples visibility at the moment it is called,
    // since the states must already be restored when the flow's owner takes over, not some frames
    // later.
    boss.ShowLoseTimePopup(
        [&] {
            timerShownAtEnd = world.Shown("BossTimer");
            closeShownAtEnd = world.Shown("BossCloseButton");
            settingsShownAtEnd = settings.activeSelf();
        },
        {});
    // Waits out the popup's fade, during which the press would be ignored.
    world.Run(1.1);
    EXPECT_TRUE(world.Press("BossLoseTimeNoThanksButton"));
    EXPECT_FALSE(timerShownAtEnd);
    EXPECT_FALSE(closeShownAtEnd);
    EXPECT_TRUE(settingsShownAtEnd);
}
