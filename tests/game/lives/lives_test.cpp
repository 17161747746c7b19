/*
 * Plays the lives system through a LivesWorld, which builds the controller, the popup and the
 * mediator in one scene. Most tests seed the store, the stamp or the remote values before Build,
 * because Build runs the first frame and that frame already resumes a stamped countdown. After
 * that, frames of one second move the scene and the wall clock together, and outcomes are read
 * from the labels, the store and the static OnLivesChanged event. Expected times rest on two
 * facts: a stamp drops its seconds, and Build has used up one tick.
 */
#include "game/lives/life_controller.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "game/lives/lives_mediator.hpp"
#include "game/lives/more_lives_popup.hpp"
#include "lives_world.hpp"

namespace {

using namespace lives_test;
using Game::Scripts::LifeSystem::LifeController;
using Game::Scripts::LifeSystem::Timer::Utility::TimeStamper;

// The count is stored under this key. Writing it before Build plays the part of an earlier
// session.
constexpr const char* kLives = "Lives";

// Stamps the lives' countdown active at `start`, as an earlier session left it.
void StampedAt(LivesWorld& world, engine::UtcTime start) {
    // A clock of its own, fixed at `start`, dates the stamp in the past while the world's wall
    // clock stays where the test put it.
    const engine::ManualWallClock then(start);
    TimeStamper(world.store, then).SetTimeStamp(scene_content::kLivesTimerName, true);
}

TEST(Lives, AFreshInstallIsFullAndStoresItsCountdownAsInactive) {
    LivesWorld world;
    world.Build();
    EXPECT_EQ(world.lives->controller.Lives(), 5);
    EXPECT_EQ(world.Text("LivesAmount"), "5");
    EXPECT_EQ(world.Text("LivesTimer"), "FULL");
    // The stamp's first character is its active flag, so '0' means that no countdown is running.
    EXPECT_EQ(world.Stamp()[0], '0');
    // The full count comes from the maximum, not from the store: nothing is written until the
    // count changes.
    EXPECT_FALSE(world.store.HasKey(kLives));
}

TEST(Lives, BackAfter95MinutesWithTwoLivesIsFullAtTheFirstTick) {
    LivesWorld world(At(11h, 35min, 10s));
    world.store.SetInt(kLives, 2);
    StampedAt(world, At(10h, 0min, 20s));
    std::vector<int> changes;
    // Subscribed before Build, since the change is raised inside Build's first frame. The event is
    // static and outlives the world, so the token has to be given back before `changes` goes out
    // of scope.
    const auto token = LifeController::OnLivesChanged.Subscribe([&](int lives) { changes.push_back(lives); });
    world.Build();  // the first frame resumes the countdown and ticks the clock once
    LifeController::OnLivesChanged.Unsubscribe(token);

    // The stamp reads 10:00 without its 20 seconds, so 5710 seconds have passed by 11:35:10 and
    // the first tick makes 5711. That is three periods, raised as one change instead of three.
    EXPECT_EQ(changes, std::vector<int>{5});  // 2 + floor(5711 / 1800), at the maximum
    EXPECT_EQ(world.Text("LivesAmount"), "5");
    EXPECT_EQ(world.Text("LivesTimer"), "FULL");
    // Build has moved the wall clock on to 11:35:11. Taking off that second and the 10 seconds of
    // the start gives 11:35, the minute in which the countdown was stamped inactive.
    EXPECT_EQ(world.Stamp(), "0_" + TimeStamper::ToStorableString(TimeStamper(world.store, world.wallClock).OffsetNow() - 10s - 1s));
}

TEST(Lives, BackAfter95MinutesWithOneLifeGivesFourAndAFreshCountdownWithoutTheSurplus) {
    LivesWorld world(At(11h, 35min, 10s));
    world.store.SetInt(kLives, 1);
    StampedAt(world, At(10h, 0min, 20s));
    world.Build();
    // The same three periods as with two lives, but 1 + 3 stays below the maximum, so the
    // countdown must go on.
    EXPECT_EQ(world.lives->controller.Lives(), 4);
    EXPECT_EQ(world.Text("LivesAmount"), "4");
    // Restarted at 11:35 with the clock at 11:35:10: the 5 surplus minutes are gone.
    EXPECT_EQ(world.Text("LivesTimer"), "29:50");
    // 1790 seconds remain at 29:50. After these 1789 frames one second is left, and the next frame
    // brings the fifth life.
    world.Seconds(29 * 60 + 49);
    EXPECT_EQ(world.Text("LivesAmount"), "4");
    world.Frame();
    EXPECT_EQ(world.Text("LivesAmount"), "5");
    EXPECT_EQ(world.Text("LivesTimer"), "FULL");
}

TEST(Lives, LosingALifeWhenFullStartsTheCountdownFromTheStampedMinute) {
    LivesWorld world(At(14h, 10min, 39s));
    world.Build();  // the wall clock now reads 14:10:40
    // The stamp is cut to 14:10, so 40 seconds already count as gone: 1800 - 40 = 1760, shown as
    // 29:20. The label follows at once, without waiting for a tick.
    world.lives->controller.DecreaseHealth(1);
    EXPECT_EQ(world.store.GetInt(kLives, -1), 4);
    EXPECT_EQ(world.Text("LivesAmount"), "4");
    EXPECT_EQ(world.Text("LivesTimer"), "29:20");
    world.Frame();
    EXPECT_EQ(world.Text("LivesTimer"), "29:19");
}

TEST(Lives, TheCountIsKeptWithinZeroAndTheMaximum) {
    struct Case {
        int set;
        int stored;
    };
    LivesWorld world;
    world.Build();
    for (const Case c : {Case{-3, 0}, Case{9, 5}, Case{3, 3}}) {
        // -1 lies outside the allowed range, so an event that was not raised cannot pass for a
        // valid count.
        int raised = -1;
        const auto token = LifeController::OnLivesChanged.Subscribe([&](int lives) { raised = lives; });
        world.lives->controller.SetLives(c.set);
        LifeController::OnLivesChanged.Unsubscribe(token);
        // The stored and the raised count must both be the clamped one: -3 becomes 0, 9 becomes 5,
        // and 3 is left alone.
        EXPECT_EQ(world.store.GetInt(kLives, -1), c.stored) << c.set;
        EXPECT_EQ(raised, c.stored) << c.set;
    }
    // A stored count out of range (an older maximum, a damaged store) reads clamped.
    world.store.SetInt(kLives, 9);
    EXPECT_EQ(world.lives->controller.Lives(), 5);
    // The capacity check has to agree with the clamped reading, so a stored 9 counts as full.
    EXPECT_TRUE(world.lives->controller.AtMaximumCapacity());
    world.store.SetInt(kLives, -2);
    EXPECT_EQ(world.lives->controller.Lives(), 0);
}

TEST(Lives, RemoteValuesThatLeaveNoLifeOrRunBackwardsFallBackToTheDefaults) {
    LivesWorld world;
    // Zero lives could never start a level and a negative cooldown has no meaning, so both must be
    // replaced. They are set before Build so that the lives are built with them in place.
    world.remote.SetInt("MAX_LIVES", 0);
    world.remote.SetInt("LIFE_COOLDOWN", -60);
    engine::LogCapture log;
    world.Build();
    EXPECT_EQ(world.lives->controller.MaxLives(), 5);
    EXPECT_EQ(world.scene->FindObjectOfType<Game::Scripts::LifeSystem::LifeTimer>()->CoolDownSeconds(), 1800);
    int errors = 0;
    for (const auto& line : log.Lines()) errors += line.level == engine::LogLevel::Error;
    // Two errors over the whole of Build, matching the two rejected values. Lines of other levels
    // are not counted.
    EXPECT_EQ(errors, 2);
}

TEST(Lives, AGivenLifeAtTheMaximumKeepsTheCountAndShowsFull) {
    LivesWorld world;
    world.Build();
    // The sixth life is dropped, and the gift must not start a countdown either.
    world.lives->controller.IncreaseHealth(1);
    EXPECT_EQ(world.lives->controller.Lives(), 5);
    EXPECT_EQ(world.Text("LivesTimer"), "FULL");
}

TEST(MoreLivesPopup, OffersOnlyWhileLivesAreMissingAndRefillsForItsPrice) {
    LivesWorld world;
    world.Build();
    world.Frame();  // the popup follows the lives from the end of the first frame
    auto& popup = world.lives->popup;
    popup.Open();
    EXPECT_TRUE(popup.IsOpen());
    // The `true` lets Find return a node that is inactive, which this button is while no life is
    // missing.
    EXPECT_FALSE(world.scene->Find("AddMoreButton", true)->activeSelf());
    EXPECT_FALSE(world.Button("RewardedLifeButton").interactable);
    EXPECT_EQ(world.Text("AddMorePrice"), "300 <sprite=0>");

    world.lives->controller.DecreaseHealth(3);
    EXPECT_TRUE(world.scene->Find("AddMoreButton")->activeSelf());
    EXPECT_TRUE(world.Button("RewardedLifeButton").interactable);
    // Without the coins the refill cannot be pressed, and asking for it changes nothing.
    EXPECT_FALSE(world.Button("AddMoreButton").interactable);
    // Called directly, past the disabled button: the handler has to check the coins itself.
    popup.HandleAddMoreTapped();
    EXPECT_EQ(world.lives->controller.Lives(), 2);

    // Earning is enough to enable the button while the popup is open; no frame and no reopening is
    // needed.
    world.wallet->Earn(350.0f);
    EXPECT_TRUE(world.Button("AddMoreButton").interactable);
    EXPECT_TRUE(world.Button("AddMoreButton").Click());
    // One payment of 300 fills all three missing lives, from 2 to 5, and leaves 350 - 300 = 50
    // coins.
    EXPECT_EQ(world.lives->controller.Lives(), 5);
    EXPECT_EQ(world.wallet->CurrentMoney(), 50.0f);
    EXPECT_EQ(world.Text("LivesTimer"), "FULL");
    EXPECT_FALSE(world.scene->Find("AddMoreButton", true)->activeSelf());
}

TEST(MoreLivesPopup, TheRewardedLifeIsGivenOnceUntilTheOfferIsRenewed) {
    LivesWorld world;
    world.Build();
    world.Frame();
    world.lives->popup.Open();
    world.lives->controller.DecreaseHealth(2);
    EXPECT_TRUE(world.Button("RewardedLifeButton").Click());
    EXPECT_EQ(world.lives->controller.Lives(), 4);
    // One life is still missing at 4 of 5, so the tap is refused because the offer is used up, not
    // because the lives are full.
    EXPECT_FALSE(world.Button("RewardedLifeButton").Click());
    EXPECT_EQ(world.lives->controller.Lives(), 4);

    world.lives->popup.RenewRewardedOffer();
    EXPECT_TRUE(world.Button("RewardedLifeButton").Click());
    EXPECT_EQ(world.lives->controller.Lives(), 5);
}

TEST(MoreLivesPopup, ANegativeRemotePriceIsLoggedAndTheDefaultAsked) {
    LivesWorld world;
    world.remote.SetInt("LIVES_REFILL_PRICE", -5);
    engine::LogCapture log;
    // The price is static and read through RemoteConfigAPI, which the world's constructor has
    // pointed at `remote`, so no Build is needed.
    EXPECT_EQ(Game::Scripts::LifeSystem::MoreLivesPopup::RefillPrice(), 300);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("LIVES_REFILL_PRICE"), std::string::npos);
}

TEST(LivesMediator, AnAttemptCostsOneLifeWhenLostOrGivenUpAfterAMove) {
    LivesWorld world;
    world.Build();
    auto& mediator = world.lives->mediator;
    const auto lives = [&] { return world.lives->controller.Lives(); };
    mediator.HandleLevelStarted();
    // HandleRestart returns whether giving up has cost a life.
    EXPECT_FALSE(mediator.HandleRestart());  // nothing moved yet: free
    EXPECT_EQ(lives(), 5);
    mediator.HandleCharMoved();
    EXPECT_TRUE(mediator.HandleRestart());
    EXPECT_EQ(lives(), 4);

    mediator.HandleLevelStarted();
    // No move was reported in this attempt, yet the loss costs a life: the free way out is for
    // restarts.
    mediator.HandleLevelLost();
    EXPECT_EQ(lives(), 3);
    // Played on after the loss (extra moves) and lost again: the attempt has paid.
    mediator.HandleCharMoved();
    mediator.HandleLevelLost();
    EXPECT_FALSE(mediator.HandleRestart());
    EXPECT_EQ(lives(), 3);
}

TEST(LivesMediator, WithoutALifeTheStartWaitsBehindThePopupUntilOneArrives) {
    LivesWorld world;
    world.store.SetInt(kLives, 0);
    StampedAt(world, At(10h, 0min));
    world.Build();
    auto& mediator = world.lives->mediator;
    int starts = 0;
    mediator.StartWhenALifeIsThere([&] { ++starts; });
    EXPECT_EQ(starts, 0);
    EXPECT_TRUE(world.lives->popup.IsOpen());
    EXPECT_TRUE(mediator.LevelStartHeldBack());

    // The stamp and the start are both 10:00:00, so these frames bring the count to 1799 of 1800
    // seconds.
    world.Seconds(1798);  // the first frame ticked once already
    EXPECT_EQ(starts, 0);
    world.Frame();  // the countdown gives a life
    EXPECT_EQ(starts, 1);
    // The held start ran exactly once and took no life: the one that arrived is still there.
    EXPECT_EQ(world.lives->controller.Lives(), 1);
    EXPECT_FALSE(world.lives->popup.IsOpen());
    EXPECT_FALSE(mediator.LevelStartHeldBack());

    // With a life at hand the callback runs inside the call, and the popup is not involved.
    mediator.StartWhenALifeIsThere([&] { ++starts; });
    EXPECT_EQ(starts, 2);
}

}  // namespace
