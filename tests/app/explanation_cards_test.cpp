// First-sight explanation cards on the real scene: each shows once per installation, in
// turn, and none keeps a tap from the board.
#include <gtest/gtest.h>

#include "flow_world.hpp"
#include "play/explanation_cards.hpp"

using flow_test::FlowWorld;

namespace {

// A reserved red at the front, a plain red beside it, and a tunnel of two reds behind the
// plain one, facing it.
constexpr const char* kLevel = R"({"gridX":2,"gridY":2,"cellMatrix":[
    {"cellArray":[{"passengers":[{"color":4,"isReserved":true}]},{"passengers":[{"color":4}]}]},
    {"cellArray":[{"isDisabled":true},{"cellOrientation":0,"passengers":[{"color":4},{"color":4}]}]}],
    "busConfigs":[{"color":4,"reservedCount":1},{"color":4}]})";

bool CardShown(const FlowWorld& world) {
    const auto* cards = world.scene->FindObjectOfType<ExplanationCardView>();
    return cards && cards->IsShown();
}

bool Stored(const FlowWorld& world, ExplanationCard card) {
    return world.store.GetInt(ExplanationCards::SeenKey(card), 0) == 1;
}

}  // namespace

TEST(ExplanationCards, EachCardShowsOnceInTurnAndTheTapThatPutsItAwayReachesTheBoard) {
    FlowWorld world(kLevel);
    EXPECT_FALSE(CardShown(world));  // not during the level's opening
    world.WaitForInput();
    world.Run(0.1);
    ASSERT_TRUE(CardShown(world));
    EXPECT_TRUE(Stored(world, ExplanationCard::Reserved));
    EXPECT_FALSE(Stored(world, ExplanationCard::Tunnel));

    // The tap on the plain red puts the card away and starts its walk.
    int walks = 0;
    world.game.gameplayManager->OnCharMoved.Subscribe([&] { ++walks; });
    world.Tap(1, 0);
    EXPECT_EQ(walks, 1);
    EXPECT_FALSE(CardShown(world));

    // Next comes the tunnel's card; it goes by itself after a few seconds.
    world.Run(0.1);
    ASSERT_TRUE(CardShown(world));
    EXPECT_TRUE(Stored(world, ExplanationCard::Tunnel));
    ASSERT_TRUE(world.RunUntil([&] { return !CardShown(world); }, 10.0));
    EXPECT_FALSE(Stored(world, ExplanationCard::Secret));

    // Seen cards do not come back, also not after a retry.
    world.game.gameplayManager->RetryLevel();
    world.WaitForInput();
    world.Run(1.0);
    EXPECT_FALSE(CardShown(world));
}

TEST(ExplanationCards, FillingTheSecondLastFreeWaitingSlotShowsItsCard) {
    // Five waiting slots are open below level 100; blue passengers for a red bus line.
    FlowWorld world(flow_test::RowLevel({5, 5, 5, 5}, {4, 4}));
    world.WaitForInput();
    for (int column = 0; column < 3; ++column) world.Tap(column, 0);
    world.Run(1.0);
    EXPECT_FALSE(CardShown(world));
    world.Tap(3, 0);
    ASSERT_TRUE(world.RunUntil([&] { return CardShown(world); }, 2.0));
    EXPECT_TRUE(Stored(world, ExplanationCard::LastSlot));
}

TEST(ExplanationCards, AReservedPassengerRevealedLaterStillBringsTheReservedCard) {
    // A plain red in front of a secret reserved red: the reserved mark shows only once the
    // front one has left and the secret one is revealed.
    FlowWorld world(R"({"gridX":1,"gridY":2,"cellMatrix":[
        {"cellArray":[{"passengers":[{"color":4}]}]},
        {"cellArray":[{"passengers":[{"color":4,"isReserved":true,"isSecret":true}]}]}],
        "busConfigs":[{"color":4,"reservedCount":1}]})");
    world.WaitForInput();
    world.Run(0.1);
    ASSERT_TRUE(CardShown(world));
    EXPECT_TRUE(Stored(world, ExplanationCard::Secret));
    world.Run(1.0);
    EXPECT_FALSE(Stored(world, ExplanationCard::Reserved));

    world.Tap(0, 0);
    ASSERT_TRUE(world.RunUntil([&] { return !world.PassengerAt(0, 1)->IsSecret(); }, 2.0));
    ASSERT_TRUE(world.RunUntil([&] { return Stored(world, ExplanationCard::Reserved); }, 2.0));
    EXPECT_TRUE(CardShown(world));
}
