// Boss levels end to end on the real scene: the offer after an ordinary win, a boss won
// within its moves paying its reward once, and a boss lost on time and on moves with the
// extra-time and extra-moves offers taken or declined.
#include <string>

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "flow_world.hpp"
#include "game/boss/boss_mediator.hpp"
#include "game/host/level_host.hpp"

using flow_test::FlowWorld;
using flow_test::RowLevel;
using Game::Scripts::Boss::BossMediator;
using Game::Scripts::Gameplay::PlayedLevelKind;

namespace {

constexpr int Green = 0;
constexpr int Red = 4;
// Has to equal the levelID written in OneBoss, because the tests save the boss's board under this
// number.
constexpr int kBossFile = 9000;

// Goes by activeInHierarchy, so a node that is on but sits under a hidden parent counts as not
// shown, and so does a name the scene does not have.
bool Shown(const FlowWorld& world, const std::string& name) {
    const engine::Node* node = world.scene->Find(name, true);
    return node && node->activeInHierarchy();
}

// Gives the empty string for a hidden node or one without a label, so a comparison with "" also
// holds when the label is merely hidden.
std::string Text(const FlowWorld& world, const std::string& name) {
    const engine::Node* node = world.scene->Find(name, true);
    const engine::Label* label = node ? node->GetComponentInChildren<engine::Label>(true) : nullptr;
    return label && node->activeInHierarchy() ? label->Text() : "";
}

// Presses the named button for one frame, as a finger would, once it takes taps; true
// when it clicked.
bool Press(FlowWorld& world, const std::string& name) {
    // The node is looked up again on each check, since a popup's button may appear or start taking
    // taps only after some frames; the last one found is the one pressed below.
    engine::Button* button = nullptr;
    const bool ready = world.RunUntil([&] {
        engine::Node* node = world.scene->Find(name);
        button = node ? node->GetComponent<engine::Button>() : nullptr;
        return button && button->AcceptsInput();
    }, 3.0);
    if (!ready) return false;
    bool clicked = false;
    // The handler writes to a local variable by reference, so it has to be unsubscribed before
    // this function returns.
    const engine::EventToken token = button->onClick.Subscribe([&clicked] { clicked = true; });
    const engine::Vec2 point = button->node().GetComponent<engine::UIRect>()->ScreenRect().Center();
    // The press goes through the pointer at the button's centre: one tick with it held, one with
    // it released. The click is thus tested along the same path as real input, and something lying
    // over the button could keep it from arriving.
    world.scene->input().SetPointer(point, true);
    world.scene->Tick(flow_test::kFrame);
    world.scene->input().SetPointerHeld(false);
    world.scene->Tick(flow_test::kFrame);
    button->onClick.Unsubscribe(token);
    return clicked;
}

// Plays the ordinary level (three greens), collects its reward and accepts the boss offer.
void WinAndAcceptTheBoss(FlowWorld& world) {
    // Taps count only once the level takes input. The three greens fill the one green bus, which
    // wins the level.
    world.WaitForInput();
    for (int column = 0; column < 3; ++column) world.Tap(column, 0);
    // The ASSERT macros return from the enclosing function without a value, which is why this
    // helper is void and is not asked for a result.
    ASSERT_TRUE(Press(world, "BaseRewardButton"));
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossOfferPopup"); }, 3.0));
    ASSERT_TRUE(Press(world, "BossPlayButton"));
    ASSERT_TRUE(world.RunUntil([&] { return world.game.host->Current().kind == PlayedLevelKind::Boss; }));
    world.WaitForInput();
}

// The boss entry the remote configuration gives, offered from level 2 on.
void OneBoss(FlowWorld& world, int moves, int seconds) {
    // The pieces join into one JSON text around the two numbers: moves 10 and seconds 3 give
    // "moves": 10, "timeInSeconds": 3. The reward stays at 50, which the wallet checks count on.
    world.remote.Set(BossMediator::kConfigKey,
                     R"({"enableBoss": true, "firstLevelToShow": 2, "showAgainEveryXLevels": 5, "bossValues": [)"
                     R"({"levelID": 9000, "moves": )" + std::to_string(moves) + R"(, "timeInSeconds": )" +
                         std::to_string(seconds) + R"(, "reward": 50}]})");
    // The world has already started with its own boss configuration, so the new one is loaded by
    // hand. The stored next boss level is then set back to 0 before the first one is worked out
    // again, so that the value from the old configuration does not stay in force.
    world.game.boss->LoadConfig();
    world.store.SetInt(BossMediator::kNextLevelKey, 0);
    world.game.boss->CalculateFirstDisplayed();
}

}  // namespace

TEST(BossFlow, ABossWonWithinItsMovesPaysItsRewardOnceAndReturnsToTheOrdinaryLevel) {
    // OneBoss is not called here, so the world's own boss entry applies: offered at level 14, with
    // 33 moves, 200 seconds and a reward of 200.
    FlowWorld world(RowLevel({Green, Green, Green}, {Green}), 14);
    world.WriteLevelFile(kBossFile, RowLevel({Red, Red, Red}, {Red}));
    WinAndAcceptTheBoss(world);
    EXPECT_EQ(world.game.wallet->CurrentMoney(), 100.0f);
    EXPECT_EQ(world.store.GetInt(BossMediator::kNextLevelKey, 0), 19) << "the next boss comes 5 levels on";
    EXPECT_FALSE(Shown(world, "BossOfferPopup"));
    EXPECT_EQ(Text(world, "MovesLabel"), "33 MOVES");
    // 200 seconds are 3 minutes and 20 seconds.
    EXPECT_EQ(Text(world, "BossTimer"), "3:20");
    EXPECT_TRUE(Shown(world, "BossCloseButton"));
    EXPECT_FALSE(Shown(world, "SettingsPanel"));

    world.Tap(0, 0);
    // Long enough for one full second to pass but not two: about 198.8 of the 200 seconds are
    // left, which reads 3:19.
    world.Run(1.2);
    EXPECT_EQ(Text(world, "BossTimer"), "3:19") << "the clock runs from the first move";
    world.Tap(1, 0);
    world.Tap(2, 0);
    // Each of the three taps costs one move: 33 - 3 = 30.
    EXPECT_EQ(Text(world, "MovesLabel"), "30 MOVES");
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossWinPopup"); }, 4.0));
    EXPECT_EQ(Text(world, "BossWinReward"), "200");
    world.Run(1.5);
    EXPECT_EQ(Text(world, "BossTimer"), "3:19") << "the clock stops when the boss is won";

    ASSERT_TRUE(Press(world, "BossWinContinueButton"));
    // A second press right after the first must not pay again. Its result is not checked, because
    // the popup may no longer take taps; the balance below decides.
    Press(world, "BossWinContinueButton");
    ASSERT_TRUE(world.RunUntil([&] { return world.game.host->Current().kind == PlayedLevelKind::Progression; }, 3.0));
    // Leaves time for a late second payment or a wrongly shown offer to turn up before the checks.
    world.Run(2.5);
    EXPECT_EQ(world.game.wallet->CurrentMoney(), 300.0f) << "100 for the level, 200 once for the boss";
    EXPECT_EQ(world.store.GetInt("LEVEL", 1), 15) << "a boss win does not raise the stored level";
    // Winning moves the stored boss index from 0 to 1, so the following boss comes next; the lost
    // and closed bosses in the other tests leave it at 0.
    EXPECT_EQ(world.store.GetInt(BossMediator::kBossLevelKey, 0), 1);
    EXPECT_EQ(world.store.GetInt(BossMediator::kProgressKey, 0), 1);
    // All three reds of the boss have left, so three passengers mean that a new ordinary board was
    // loaded.
    EXPECT_EQ(world.game.level->Characters().size(), 3u);
    EXPECT_EQ(Text(world, "MovesLabel"), "");
    EXPECT_FALSE(Shown(world, "BossTimer"));
    EXPECT_TRUE(Shown(world, "SettingsPanel"));
    EXPECT_FALSE(Shown(world, "BossOfferPopup")) << "level 15 is before the next boss level";
}

TEST(BossFlow, OutOfTimeOffersFifteenSecondsOnceThenThePlainLosePopupReturnsToTheOrdinaryLevel) {
    FlowWorld world(RowLevel({Green, Green, Green}, {Green}));
    world.WriteLevelFile(kBossFile, RowLevel({Red, Red, Red, Green, Green, Green}, {Green, Red}));
    // Ten moves are more than this test uses, so only the three seconds can end the attempt.
    OneBoss(world, 10, 3);
    WinAndAcceptTheBoss(world);

    // The first move starts the clock. The green passenger matches the first bus, and with one tap
    // the level is far from won when the time runs out.
    world.Tap(3, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossLoseTimePopup"); }, 5.0));
    EXPECT_EQ(Text(world, "BossExtraTimeButton"), "+15 Secs");
    EXPECT_FALSE(world.Interactable());
    ASSERT_TRUE(Press(world, "BossExtraTimeButton"));
    EXPECT_FALSE(Shown(world, "BossLoseTimePopup"));
    // The clock had run down to zero, so it now holds just the fifteen added seconds; the 17
    // second wait below covers them with two to spare.
    EXPECT_EQ(Text(world, "BossTimer"), "0:15");
    EXPECT_TRUE(world.Interactable());
    world.Tap(4, 0);
    // The moves carry on across the offer: 10 less one tap before it and one after it is 8.
    EXPECT_EQ(Text(world, "MovesLabel"), "8 MOVES");

    // The offer is taken once per attempt: the second time-out shows the plain popup.
    ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossLosePopup"); }, 17.0));
    EXPECT_FALSE(Shown(world, "BossLoseTimePopup"));
    ASSERT_TRUE(Press(world, "BossLoseContinueButton"));
    ASSERT_TRUE(world.RunUntil([&] { return world.game.host->Current().kind == PlayedLevelKind::Progression; }));
    world.Run(0.3);
    // The boss board had six passengers, so three show that the ordinary level is back.
    EXPECT_EQ(world.game.level->Characters().size(), 3u);
    EXPECT_EQ(world.store.GetInt("LEVEL", 1), 3);
    EXPECT_EQ(world.store.GetInt(BossMediator::kBossLevelKey, 0), 0) << "a lost boss stays the next one";
    // The next boss level is 2 + 5 = 7 although this boss was lost: it moves on with the offer,
    // not with the win.
    EXPECT_EQ(world.store.GetInt(BossMediator::kNextLevelKey, 0), 7);
    EXPECT_EQ(world.game.wallet->CurrentMoney(), 100.0f);
}

TEST(BossFlow, OutOfMovesOffersFiveMovesOnceAndDecliningShowsThePlainLosePopup) {
    // Each pass builds its own world, so the coins and stored keys of the first do not reach the
    // second.
    for (const bool take : {true, false}) {
        SCOPED_TRACE(take ? "offer taken" : "offer declined");
        FlowWorld world(RowLevel({Green, Green, Green}, {Green}));
        world.WriteLevelFile(kBossFile, RowLevel({Red, Red, Red}, {Red}));
        // One move cannot clear three passengers, and 100 seconds keep the clock from ending the
        // attempt first.
        OneBoss(world, 1, 100);
        WinAndAcceptTheBoss(world);

        world.Tap(0, 0);
        EXPECT_EQ(Text(world, "MovesLabel"), "0 MOVES");
        ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossLoseMovesPopup"); }, 2.0));
        EXPECT_EQ(Text(world, "BossExtraMovesButton"), "+5 MOVES");
        // The exact time left depends on how long the steps before took, so the text is remembered
        // and compared. The wait is longer than a second, so a running clock would show another
        // text.
        const std::string clock = Text(world, "BossTimer");
        world.Run(1.5);
        EXPECT_EQ(Text(world, "BossTimer"), clock) << "the clock waits while the offer is open";
        if (take) {
            ASSERT_TRUE(Press(world, "BossExtraMovesButton"));
            // The five moves are added to the 0 that were left; the two taps that follow bring
            // them to 3.
            EXPECT_EQ(Text(world, "MovesLabel"), "5 MOVES");
            world.Tap(1, 0);
            world.Tap(2, 0);
            EXPECT_EQ(Text(world, "MovesLabel"), "3 MOVES");
            ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossWinPopup"); }, 4.0));
            // The boss's 50 are on top of the 100 for the ordinary level, and they are in the
            // wallet as soon as the win popup shows, before its button is pressed.
            EXPECT_EQ(world.game.wallet->CurrentMoney(), 150.0f);
        } else {
            // Declining does not leave the boss at once: the plain lose popup follows, and only
            // its own button leads back to the ordinary level.
            ASSERT_TRUE(Press(world, "BossLoseMovesNoThanksButton"));
            ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossLosePopup"); }, 1.0));
            ASSERT_TRUE(Press(world, "BossLoseNoThanksButton"));
            ASSERT_TRUE(
                world.RunUntil([&] { return world.game.host->Current().kind == PlayedLevelKind::Progression; }));
            EXPECT_EQ(world.game.wallet->CurrentMoney(), 100.0f);
        }
    }
}

TEST(BossFlow, ABossWhoseLevelFileIsMissingIsNotOfferedAndTheLogNamesTheFile) {
    FlowWorld world(RowLevel({Green, Green, Green}, {Green}), 14);
    // Has to exist before the level is won, because the missing file is logged while the offer is
    // being prepared.
    engine::LogCapture log;
    world.WaitForInput();
    for (int column = 0; column < 3; ++column) world.Tap(column, 0);
    ASSERT_TRUE(Press(world, "BaseRewardButton"));
    world.Run(2.5);  // the completed popup closes and the next level opens
    EXPECT_EQ(world.game.level->Characters().size(), 3u);
    EXPECT_FALSE(Shown(world, "BossOfferPopup"));
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "Levels/9000.json is missing"), 1);
    EXPECT_EQ(log.Count("Boss level 9000 is not offered"), 1);
    // Without an offer the next boss level stays at 14 instead of moving to 19.
    EXPECT_EQ(world.store.GetInt(BossMediator::kNextLevelKey, 0), 14);
}

TEST(BossFlow, NoThanksAndTheCloseButtonReturnToTheOrdinaryLevelAndMoveTheNextBossOn) {
    for (const bool play : {false, true}) {
        SCOPED_TRACE(play ? "closed during the boss" : "offer declined");
        FlowWorld world(RowLevel({Green, Green, Green}, {Green}), 14);
        world.WriteLevelFile(kBossFile, RowLevel({Red, Red, Red}, {Red}));
        // Counts boss levels that the host reports as lost with the reason restarted, which is how
        // leaving through the close button is reported.
        int abandoned = 0;
        world.game.host->OnLevelLost.Subscribe(
            [&](const Game::Scripts::Gameplay::PlayedLevel& level,
                Game::Scripts::Gameplay::GameElements::LevelFailReason reason) {
                if (level.kind == PlayedLevelKind::Boss &&
                    reason == Game::Scripts::Gameplay::GameElements::LevelFailReason::restarted)
                    ++abandoned;
            });
        world.WaitForInput();
        for (int column = 0; column < 3; ++column) world.Tap(column, 0);
        ASSERT_TRUE(Press(world, "BaseRewardButton"));
        ASSERT_TRUE(world.RunUntil([&] { return Shown(world, "BossOfferPopup"); }, 3.0));
        if (play) {
            ASSERT_TRUE(Press(world, "BossPlayButton"));
            world.WaitForInput();
            world.Tap(0, 0);
            ASSERT_TRUE(Press(world, "BossCloseButton"));
        } else {
            ASSERT_TRUE(Press(world, "BossNoThanksButton"));
        }
        world.Run(0.7);
        EXPECT_EQ(world.game.host->Current().kind, PlayedLevelKind::Progression);
        EXPECT_FALSE(Shown(world, "BossOfferPopup"));
        EXPECT_FALSE(Shown(world, "BossTimer"));
        EXPECT_FALSE(Shown(world, "BossCloseButton"));
        EXPECT_EQ(world.game.level->Characters().size(), 3u);
        // Declining never starts the boss, so there is no loss to report; closing it reports
        // exactly one.
        EXPECT_EQ(abandoned, play ? 1 : 0);
        // Both ways out use up the offer, 14 + 5 = 19, while the boss index below stays at 0
        // because the boss was not beaten.
        EXPECT_EQ(world.store.GetInt(BossMediator::kNextLevelKey, 0), 19);
        EXPECT_EQ(world.store.GetInt(BossMediator::kBossLevelKey, 0), 0);
        EXPECT_EQ(world.game.wallet->CurrentMoney(), 100.0f);
    }
}
