// The challenge list, its slots and result popups, and the mediator behind them, as the
// game builds them; the test stands in for the host that plays the levels.
#include <string>

#include <gtest/gtest.h>

#include "challenges_world.hpp"

namespace {

using namespace challenges_test;
using LevelFailReason = Game::Scripts::Gameplay::GameElements::LevelFailReason;

// Five normal and three hard challenges, all reachable from level 1.
const std::string kTwoTabs = [] {
    // Positions 0 to 4 go to tab 0 and positions 5 to 7 to tab 1, with LevelIDs 200 to 207. Slots
    // count from 0 on each tab, so slot 1 of the hard tab is position 6, LevelID 206.
    std::string text = R"({"Challenges": [)";
    for (int i = 0; i < 8; ++i) {
        if (i) text += ",";
        text += R"({"LevelID": )" + std::to_string(200 + i) + R"(, "MinLevel": 1, "Moves": 10, "Cost": {"Coins": 10},)" +
                R"( "Reward": {"Coins": 20}, "Tab": )" + (i < 5 ? "0" : "1") + "}";
    }
    return text + "]}";
}();

// A stored record is LevelID, state number and best. State 3 shows as ChallengeRepeat with a best
// of 0 but as ChallengeRetry with -1, so 0 has to count as a finish and only -1 as none.
TEST(ChallengeSlots, EachStateShowsItsViewAndLabels) {
    // 100 finished with no move to spare, 101 with 3, 102 started and never finished,
    // 103 unlocked, 104 locked, 105 not reached (MinLevel 60).
    ChallengesWorld world({}, "100,3,0|101,3,3|102,3,-1|103,2,-1|104,1,-1|105,0,-1");
    // Level 50 agrees with the stored states: 104 has MinLevel 50 and is locked, 105 has MinLevel
    // 60 and is not reached.
    world.mediator->Initialize(50);
    world.Click("ChallengesButton");
    ASSERT_TRUE(world.Shown("ChallengesPopup"));

    EXPECT_EQ(world.SlotState(0), "ChallengeRepeat");
    EXPECT_EQ(world.SlotText(0, "MovesLeft"), "NO MOVES LEFT");
    EXPECT_EQ(world.SlotText(1, "MovesLeft"), "3 MOVES LEFT");
    EXPECT_EQ(world.SlotState(2), "ChallengeRetry");
    EXPECT_EQ(world.SlotText(2, "Reward"), "<sprite=0>400");
    EXPECT_EQ(world.SlotState(3), "ChallengeUnlocked");
    // "Amount" means different things in the two views. The unlocked one shows the reward, 500 for
    // position 3, and the locked one shows the cost, 50 + 100 * 4 = 450 for position 4.
    EXPECT_EQ(world.SlotText(3, "Amount"), "500");
    EXPECT_EQ(world.SlotState(4), "ChallengeLocked");
    EXPECT_EQ(world.SlotText(4, "Amount"), "450");
    EXPECT_EQ(world.SlotText(4, "Number"), "5");
    EXPECT_EQ(world.SlotState(5), "ChallengeNotReached");
    EXPECT_EQ(world.SlotText(5, "ReachLevel"), "REACH LEVEL 60");

    // Nothing renders the list again after the switch, so the open labels have to follow the
    // language themselves and keep their numbers, 60 and 3.
    world.scene.SetLanguage(engine::Strings::kChinese);
    EXPECT_EQ(world.SlotText(5, "ReachLevel"), "达到关卡60");
    EXPECT_EQ(world.SlotText(1, "MovesLeft"), "剩余3步");
}

TEST(ChallengeSlots, ASlotWithoutItsStateIsLoggedAndTheOthersStillRender) {
    ChallengesWorld world;
    world.mediator->Initialize(50);
    auto& list = *world.mediator->View;
    auto states = world.States();
    // Removes the state of 101, which moves 102 up to index 1. Slot 1 must then stay empty and
    // slot 2 still show 102, which holds only if states are matched by LevelID and not by index.
    states.erase(states.begin() + 1);
    engine::LogCapture log;
    list.Render(world.mediator->Config().Challenges, states, 0, 0, 10);
    EXPECT_EQ(log.Count("ChallengeLevelState is null for index (1), LevelID (101)"), 1);
    EXPECT_EQ(world.SlotState(1), "");
    EXPECT_EQ(world.SlotState(2), "ChallengeLocked");

    // The third slot shows number 3 and reports position 2.
    int unlockAsked = -1;
    list.OnUnlockRequested.Subscribe([&](int index) { unlockAsked = index; });
    ASSERT_TRUE(world.Click("Challenge2UnlockButton"));
    EXPECT_EQ(unlockAsked, 2);
    EXPECT_EQ(log.Count("UNLOCK REQUESTED"), 1);
    EXPECT_EQ(world.SlotText(2, "Number"), "3");
}

TEST(ChallengeList, TheHardTabProgressShowsUntilEnoughNormalChallengesAreStarted) {
    ChallengesWorld world(kTwoTabs);
    world.mediator->Initialize(1);
    world.remote.SetInt("UNLOCK_HARD_CHALLENGES_AFTER", 2);
    // Each unlock costs 10 and the test makes three, so coins never stand in the way here.
    world.wallet->Earn(100.0f);
    EXPECT_TRUE(world.Click("ChallengesButton"));
    EXPECT_TRUE(world.Shown("HardChallengesProgress"));
    EXPECT_EQ(world.NodeNamed("HardChallengesProgress").FindChild("Count")->GetComponent<engine::Label>()->Text(), "0/2");
    EXPECT_EQ(world.NodeNamed("HardChallengesProgress").FindChild("Label")->GetComponent<engine::Label>()->Text(),
              "Complete 2 more to unlock hard levels");

    // Not enough started: the hard tab does nothing.
    world.Click("ChallengesHardTab");
    // Slot 4 tells the tabs apart: the normal tab fills slots 0 to 4, the hard tab only 0 to 2. A
    // filled slot 4 means the normal tab is still showing.
    EXPECT_EQ(world.SlotState(4), "ChallengeLocked");
    EXPECT_EQ(world.SlotState(5), "");

    // A started challenge counts, whether or not it was finished.
    for (int slot : {0, 1}) {
        world.Click("Challenge" + std::to_string(slot) + "UnlockButton");
        world.ClickPlay(slot);
        // A loss with the reason `restarted` brings the list back at once, with no failed popup to
        // close, so the next pass can click its slot directly.
        world.mediator->NotifyChallengeLevelFailed({}, {}, LevelFailReason::restarted);
        ASSERT_TRUE(world.Shown("ChallengesPopup"));
    }
    EXPECT_FALSE(world.Shown("HardChallengesProgress"));
    world.Click("ChallengesHardTab");
    // Three hard challenges fill slots 0 to 2, so an empty slot 3 shows that the tab did change.
    EXPECT_EQ(world.SlotState(2), "ChallengeLocked");
    EXPECT_EQ(world.SlotState(3), "");

    // Playing the second hard challenge plays position 6 and marks the state there.
    world.Click("Challenge1UnlockButton");
    world.ClickPlay(1);
    EXPECT_EQ(world.played.back(), 6);
    // No result has been reported yet: starting the level is what turns the state into repeat,
    // with a best of -1 until a finish.
    EXPECT_EQ(world.States()[6], (ChallengeLevelState{206, State::repeat, -1}));
    // Hiding the list goes back to the normal tab.
    world.mediator->NotifyChallengeLevelFailed({}, {}, LevelFailReason::restarted);
    EXPECT_EQ(world.SlotState(5), "");
    EXPECT_EQ(world.SlotState(4), "ChallengeLocked");
}

// The built-in nine are all on tab 0, which leaves the hard tab with nothing to show.
TEST(ChallengeList, WithNoHardChallengesTheHardTabAndItsProgressAreHidden) {
    ChallengesWorld world;
    world.mediator->Initialize(1);
    world.Click("ChallengesButton");
    EXPECT_FALSE(world.Shown("HardChallengesProgress"));
    EXPECT_FALSE(world.Shown("ChallengesHardTab"));
    EXPECT_TRUE(world.Shown("ChallengesNormalTab"));
}

// Level 30 reaches the first three challenges, which cost 50, 150 and 250. The badge follows
// whether a reached challenge is still locked, not whether the wallet can pay for it.
TEST(ChallengesMediator, UnlockingSpendsTheCostAndTheBadgeShowsWhileAChallengeCanBeUnlocked) {
    ChallengesWorld world;
    world.mediator->Initialize(30);
    EXPECT_TRUE(world.Shown("ChallengesBadge"));
    world.wallet->Earn(400.0f);
    world.Click("ChallengesButton");

    world.Click("Challenge2UnlockButton");
    // 400 - 250 = 150, exactly the cost of the next unlock.
    EXPECT_EQ(world.wallet->CurrentMoney(), 150.0f);
    EXPECT_EQ(world.StateOf(102).StateEnum, State::unlocked);
    EXPECT_EQ(world.SlotState(2), "ChallengeUnlocked");

    // Not enough coins: nothing happens.
    world.Click("Challenge1UnlockButton");
    // The click before this one spent the last 150 on challenge 101. This one finds it unlocked
    // already and must not charge again.
    world.Click("Challenge1UnlockButton");
    EXPECT_EQ(world.wallet->CurrentMoney(), 0.0f);
    world.Click("Challenge0UnlockButton");
    EXPECT_EQ(world.wallet->CurrentMoney(), 0.0f);
    EXPECT_EQ(world.StateOf(100).StateEnum, State::locked);
    // The wallet is empty, yet the badge stays, because 100 is reached and still locked.
    EXPECT_TRUE(world.Shown("ChallengesBadge"));

    world.wallet->Earn(50.0f);
    world.Click("Challenge0UnlockButton");
    // 100, 101 and 102 are now unlocked and 103 needs level 40, so nothing is left to unlock.
    EXPECT_FALSE(world.Shown("ChallengesBadge"));
    // Reaching level 40 makes the next one unlockable.
    world.mediator->NotifyBaseLevelFinished(40);
    EXPECT_TRUE(world.Shown("ChallengesBadge"));
}

TEST(ChallengesMediator, AFinishPaysOnceRecordsTheBestAndAReplayPaysNothing) {
    ChallengesWorld world;
    world.mediator->Initialize(10);
    // Exactly the cost of challenge 100, so whatever the wallet holds later came from a reward.
    world.wallet->Earn(50.0f);
    world.Click("ChallengesButton");
    world.Click("Challenge0UnlockButton");
    ASSERT_EQ(world.wallet->CurrentMoney(), 0.0f);

    world.ClickPlay(0);
    EXPECT_EQ(world.played, std::vector<int>{0});
    EXPECT_FALSE(world.Shown("ChallengesPopup"));
    EXPECT_FALSE(world.Shown("ChallengesButton"));
    EXPECT_TRUE(world.Shown("StopChallengeButton"));
    for (int i = 0; i < 32; ++i) world.Move();
    // The challenge allows 40 moves: 40 - 32 = 8, which becomes the best.
    EXPECT_EQ(world.mediator->RemainingMoves(), 8);
    world.mediator->NotifyChallengeLevelFinished([&] { ++world.flowsFinished; });
    EXPECT_FALSE(world.Shown("StopChallengeButton"));
    ASSERT_TRUE(world.Shown("ChallengeCompletedPopup"));
    EXPECT_EQ(world.Text("RewardLabel"), "100");
    // The best is stored as soon as the finish is reported, before the reward is collected.
    EXPECT_EQ(world.StateOf(100), (ChallengeLevelState{100, State::repeat, 8}));

    // Two taps collect once; the list opens 2 s later with the best.
    world.Click("ChallengeCompletedPopup");
    world.Click("ChallengeCompletedPopup");
    EXPECT_EQ(world.wallet->CurrentMoney(), 100.0f);
    // 1.9 s and then 0.2 s more fall on either side of the 2 s wait. The flow callback must not
    // run before the wait is over.
    world.RunFor(1.9);
    EXPECT_EQ(world.flowsFinished, 0);
    world.RunFor(0.2);
    EXPECT_EQ(world.flowsFinished, 1);
    EXPECT_FALSE(world.Shown("ChallengeCompletedPopup"));
    ASSERT_TRUE(world.Shown("ChallengesPopup"));
    EXPECT_EQ(world.SlotText(0, "MovesLeft"), "8 MOVES LEFT");

    // Replays: a worse finish keeps the best; nothing is paid.
    world.PlayAndWin(0, 36);
    // 36 moves leave 4, fewer than the stored 8, so the best stays at 8. The reward label already
    // reads 0 before the tap.
    EXPECT_EQ(world.Text("RewardLabel"), "0");
    world.Click("ChallengeCompletedPopup");
    world.RunFor(2.1);
    EXPECT_EQ(world.wallet->CurrentMoney(), 100.0f);
    EXPECT_EQ(world.StateOf(100).Best, 8);
    EXPECT_EQ(world.flowsFinished, 2);
}

// The offer of extra moves belongs to an attempt: it is made on the first loss, is gone on the
// second, and comes back when the challenge is played again.
TEST(ChallengesMediator, ALossOffersExtraMovesOnceAndThenReturnsToTheList) {
    ChallengesWorld world;
    world.mediator->Initialize(10);
    world.remote.SetFloat("NO_THANKS_DELAY", 2.0f);
    world.wallet->Earn(50.0f);
    world.Click("ChallengesButton");
    world.Click("Challenge0UnlockButton");
    world.ClickPlay(0);
    for (int i = 0; i < 40; ++i) world.Move();

    int added = 0;
    int closed = 0;
    // Stands in for the host's two answers to a loss: `added` sums the extra moves granted, and
    // `closed` counts the losses that were accepted.
    const auto lose = [&] {
        world.mediator->NotifyChallengeLevelFailed([&](int moves) { added += moves; }, [&] { ++closed; },
                                                   LevelFailReason::out_of_moves);
    };
    lose();
    ASSERT_TRUE(world.Shown("ChallengeFailedPopup"));
    EXPECT_EQ(world.NodeNamed("ChallengeFailedPopup").FindChild("Title")->GetComponent<engine::Label>()->Text(),
              "OUT OF MOVES");
    EXPECT_TRUE(world.Shown("ChallengeExtraMovesButton"));
    EXPECT_FALSE(world.Shown("StopChallengeButton"));
    world.Click("ChallengeExtraMovesButton");
    EXPECT_EQ(added, 5);
    // All 40 moves were used, so the counter goes from 0 to 5. The mediator adds the moves to its
    // own count as well as passing them to the host.
    EXPECT_EQ(world.mediator->RemainingMoves(), 5);
    EXPECT_TRUE(world.Shown("StopChallengeButton"));
    EXPECT_FALSE(world.Shown("ChallengeFailedPopup"));

    // The second loss of the attempt: no offer, and the close answers after no delay.
    for (int i = 0; i < 5; ++i) world.Move();
    lose();
    EXPECT_FALSE(world.Shown("ChallengeExtraMovesButton"));
    // Far less than the 2 s set above, so the click below works only if a loss without an offer
    // skips the delay.
    world.RunFor(0.1);
    world.Click("ChallengeNoThanksButton");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(added, 5);
    EXPECT_TRUE(world.Shown("ChallengesPopup"));
    EXPECT_EQ(world.SlotState(0), "ChallengeRetry");
    // Extra moves and two losses leave the best at -1, since only a finish writes it. The slot
    // therefore shows ChallengeRetry.
    EXPECT_EQ(world.StateOf(100), (ChallengeLevelState{100, State::repeat, -1}));

    // A new attempt has its offer again; declining it waits for the close delay.
    world.ClickPlay(0);
    lose();
    EXPECT_TRUE(world.Shown("ChallengeExtraMovesButton"));
    world.RunFor(1.9);
    world.Click("ChallengeNoThanksButton");
    // Still 1: the click at 1.9 s came before the 2 s delay was over and was ignored. The one
    // after 2.1 s counts.
    EXPECT_EQ(closed, 1);
    world.RunFor(0.2);
    world.Click("ChallengeNoThanksButton");
    EXPECT_EQ(closed, 2);
}

TEST(ChallengesMediator, StoppingAbandonsTheChallengeAndOpensTheList) {
    // A stored state of repeat can be played straight away, so the test needs no coins and no
    // unlock.
    ChallengesWorld world({}, "100,3,7");
    world.mediator->Initialize(10);
    world.Click("ChallengesButton");
    world.ClickPlay(0);
    ASSERT_TRUE(world.Click("StopChallengeButton"));
    EXPECT_EQ(world.stops, 1);
    EXPECT_FALSE(world.Shown("StopChallengeButton"));
    EXPECT_TRUE(world.Shown("ChallengesPopup"));
    // Once finished with 7 moves left, a loss or an abandon keeps the best.
    EXPECT_EQ(world.StateOf(100).Best, 7);
    // The abandoned challenge is still in the repeat state, so it can be played again without
    // paying.
    world.ClickPlay(0);
    world.mediator->NotifyChallengeLevelFailed({}, {}, LevelFailReason::snake_trapped);
    world.RunFor(0.1);
    world.Click("ChallengeNoThanksButton");
    EXPECT_EQ(world.StateOf(100).Best, 7);
    EXPECT_EQ(world.SlotText(0, "MovesLeft"), "7 MOVES LEFT");
}

TEST(ChallengesMediator, AChallengeWhoseLevelCannotBePlayedShowsAsUnavailable) {
    ChallengesWorld world;
    // Set before Initialize, because the badge is checked right after it and has to take this
    // answer into account.
    world.mediator->IsChallengePlayable = [](const Model::ChallengeConfig& challenge) {
        return challenge.LevelID != 100;
    };
    world.mediator->Initialize(15);
    // Challenge 100 is the only one reachable: nothing can be unlocked.
    EXPECT_FALSE(world.Shown("ChallengesBadge"));
    // Ten times the cost of 50, so the refusal below cannot come from a lack of coins.
    world.wallet->Earn(500.0f);
    world.Click("ChallengesButton");
    EXPECT_EQ(world.SlotState(0), "ChallengeUnavailable");
    EXPECT_EQ(world.SlotText(0, "Unavailable"), "UNAVAILABLE");
    // Challenge 101 is playable but needs level 20, so at level 15 it keeps the ordinary view for
    // a level not reached.
    EXPECT_EQ(world.SlotState(1), "ChallengeNotReached");
    EXPECT_FALSE(world.Click("Challenge0UnlockButton"));
    EXPECT_EQ(world.wallet->CurrentMoney(), 500.0f);
}

}  // namespace
