// The turn flow on the real scene: where passengers go at the exit row, the bus changes,
// the win and the loss, and a retry while a bus change is still pending.
#include <gtest/gtest.h>

#include "flow_world.hpp"
#include "play/bus.hpp"
#include "play/slot_bus.hpp"
#include "play/slot_waiting.hpp"

using flow_test::FlowWorld;
using flow_test::RowLevel;

namespace {

constexpr int Green = 0;
constexpr int Red = 4;

int ParkedCount(const FlowWorld& world) {
    int parked = 0;
    for (const auto& slot : world.game.slotsManager->Slots())
        if (slot && slot->characterInTop) ++parked;
    return parked;
}

bool SatDown(const Character* passenger) {
    const engine::Node* parent = passenger ? passenger->node().parent() : nullptr;
    return parent && parent->GetComponent<SlotBus>();
}


}  // namespace

TEST(GameplayFlow, TheLastPassengerBoardingFromAWaitingSlotWinsAtTheEndOfTheBusChange) {
    // The red passenger parks while the green bus is at the door; the greens fill it,
    // the red bus pulls in and takes the red passenger from its slot.
    FlowWorld world(RowLevel({Red, Green, Green, Green}, {Green, Red}));
    int won = 0;
    world.game.gameplayManager->OnLevelWon.Subscribe([&] { ++won; });
    world.WaitForInput();

    world.Tap(0, 0);
    ASSERT_TRUE(world.RunUntil([&] { return ParkedCount(world) == 1; }));
    Character* lastGreen = world.PassengerAt(3, 0);
    for (int column = 1; column <= 3; ++column) world.Tap(column, 0);
    ASSERT_TRUE(world.RunUntil([&] { return SatDown(lastGreen); }));
    const double satAt = world.Now();

    // Everyone but the parked passenger has a seat; the level is not won yet.
    EXPECT_FALSE(world.game.level->IsAllCharactersInBus());
    ASSERT_TRUE(world.RunUntil([&] { return won > 0; }, 3.0));
    // The parked passenger boards 0.3 + 0.6 s after the last green sat down.
    EXPECT_NEAR(world.Now() - satAt, 0.9, 2 * flow_test::kFrame);
    EXPECT_EQ(ParkedCount(world), 0);
    EXPECT_TRUE(world.game.level->IsAllCharactersInBus());
    world.Run(1.0);
    EXPECT_EQ(won, 1);
}

TEST(GameplayFlow, ASeatOwedToAReservedPassengerIsKeptForIt) {
    // Two green buses, the first with one reserved seat; one reserved passenger (column 2).
    FlowWorld world(R"({"gridX":6,"gridY":1,"cellMatrix":[{"cellArray":[
        {"passengers":[{"color":0}]},{"passengers":[{"color":0}]},{"passengers":[{"color":0,"isReserved":true}]},
        {"passengers":[{"color":0}]},{"passengers":[{"color":0}]},{"passengers":[{"color":0}]}]}],
        "busConfigs":[{"color":0,"reservedCount":1},{"color":0}]})");
    world.WaitForInput();
    Bus* first = world.game.busesManager->BusInGame();
    ASSERT_NE(first, nullptr);
    std::vector<std::pair<Character*, Bus*>> seated;
    world.game.gameplayManager->OnPassengerSeated.Subscribe(
        [&](Character& passenger, Bus& bus) { seated.emplace_back(&passenger, &bus); });

    world.Tap(0, 0);
    world.Tap(1, 0);
    ASSERT_TRUE(world.RunUntil([&] { return seated.size() == 2; }));
    ASSERT_EQ(ParkedCount(world), 0);

    // The one empty seat is the reserved one: an ordinary passenger parks instead.
    Character* ordinary = world.PassengerAt(3, 0);
    world.Tap(3, 0);
    ASSERT_TRUE(world.RunUntil([&] { return ParkedCount(world) == 1; }, 3.0)) << "the ordinary passenger never parked";
    bool parkedIsTheOrdinary = false;
    for (const auto& slot : world.game.slotsManager->Slots())
        if (slot && slot->characterInTop == ordinary) parkedIsTheOrdinary = true;
    EXPECT_TRUE(parkedIsTheOrdinary);
    EXPECT_EQ(seated.size(), 2u);

    // The reserved passenger takes its seat in the first bus, which then leaves full.
    Character* reserved = world.PassengerAt(2, 0);
    world.Tap(2, 0);
    ASSERT_TRUE(world.RunUntil([&] { return SatDown(reserved); }, 3.0)) << "the reserved passenger never sat down";
    ASSERT_EQ(seated.size(), 3u);
    EXPECT_EQ(seated.back(), std::make_pair(reserved, first));
    EXPECT_EQ(first->reservedSlots, 0);
}

TEST(GameplayFlow, ThePassengerTakingTheLastFreeSlotLosesOnArrival) {
    // Five waiting slots are open at level 1; six red passengers and green buses only.
    FlowWorld world(RowLevel({Red, Red, Red, Red, Red, Red}, {Green, Green}));
    int lost = 0;
    world.game.gameplayManager->OnLevelLost.Subscribe([&] { ++lost; });
    world.WaitForInput();

    for (int column = 0; column < 4; ++column) world.Tap(column, 0);
    ASSERT_TRUE(world.RunUntil([&] { return ParkedCount(world) == 4; }));
    world.Run(0.5);
    EXPECT_EQ(lost, 0);

    // Two at once: the first takes the last slot, the second finds none and stays at the
    // exit; the first one's arrival declares the loss, once.
    world.Tap(4, 0);
    world.Tap(5, 0);
    ASSERT_TRUE(world.RunUntil([&] { return lost > 0; }, 3.0));
    EXPECT_EQ(ParkedCount(world), 5);
    EXPECT_FALSE(world.Interactable());
    EXPECT_EQ(world.game.level->Characters().size(), 6u);

    world.Run(0.5);  // the failed popup comes 0.3 s after the loss
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(world.game.failedPopup->node().activeSelf());
    EXPECT_EQ(world.store.GetInt("LEVEL", 1), 2);  // unchanged by a loss
    ASSERT_FALSE(world.analytics.Events().empty());
    EXPECT_EQ(world.analytics.Events().back().name, "level_failed");
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::MediumImpact), 1);
}

TEST(GameplayFlow, ABlockedPassengerShakesAndAnEmptyCellDoesNothing) {
    // Column 0: a passenger behind another one; column 1 is empty.
    FlowWorld world(R"({"gridX":2,"gridY":2,"cellMatrix":[
        {"cellArray":[{"passengers":[{"color":0}]},{"passengers":[]}]},
        {"cellArray":[{"passengers":[{"color":0}]},{"isDisabled":true}]}],
        "busConfigs":[{"color":0},{"color":0}]})");
    int moved = 0;
    world.game.gameplayManager->OnCharMoved.Subscribe([&] { ++moved; });
    world.WaitForInput();

    Character* blocked = world.PassengerAt(0, 1);
    ASSERT_NE(blocked, nullptr);
    EXPECT_FALSE(blocked->CanMove());
    world.Tap(0, 1);
    world.Run(0.1);
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::HeavyImpact), 1);
    EXPECT_NE(blocked->model->localRotation(), engine::kIdentity);  // shaking its head
    EXPECT_EQ(moved, 0);

    world.Tap(1, 0);
    world.Run(0.1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::HeavyImpact), 1);

    // Once the front passenger walks off, the one behind may go.
    world.Tap(0, 0);
    EXPECT_EQ(moved, 1);
    EXPECT_TRUE(blocked->CanMove());
}

// A retry while a bus change is pending must leave the new board alone: the step that
// comes due while the board is being torn down does nothing, and the step that comes due
// after the rebuild belongs to the old board and is dropped.
struct RetryCase {
    const char* name;
    double retryAfterSitting;  // the bus leaves 0.3 s, the waiting passengers board 0.9 s after
};

class RetryDuringBusChange : public testing::TestWithParam<RetryCase> {};

TEST_P(RetryDuringBusChange, ChangesNothingOnTheNewBoard) {
    FlowWorld world(RowLevel({Green, Green, Green, -1}, {Green, Red}));
    world.WaitForInput();
    Character* last = world.PassengerAt(2, 0);
    for (int column = 0; column < 3; ++column) world.Tap(column, 0);
    ASSERT_TRUE(world.RunUntil([&] { return SatDown(last); }));

    world.Run(GetParam().retryAfterSitting);
    world.game.gameplayManager->RetryLevel();
    ASSERT_TRUE(world.RunUntil([&] { return world.game.level->Characters().size() == 3; }, 1.0));
    Bus* firstBus = world.game.busesManager->BusInGame();
    ASSERT_NE(firstBus, nullptr);

    const double rebuiltAt = world.Now();

    // Input opens 0.5 s after the new level starts, not when the old change would end.
    ASSERT_TRUE(world.RunUntil([&] { return world.Interactable(); }, 1.0));
    EXPECT_NEAR(world.Now() - rebuiltAt, 0.5, 1.5 * flow_test::kFrame);
    world.Run(1.5);
    EXPECT_EQ(world.game.busesManager->BusInGame(), firstBus);
    EXPECT_EQ(firstBus->ColorType(), ColorEnum::Green);
    EXPECT_FALSE(firstBus->IsBusFull());
}

INSTANTIATE_TEST_SUITE_P(GameplayFlow, RetryDuringBusChange,
                         testing::Values(RetryCase{"BeforeTheBusLeaves", 0.25},
                                         RetryCase{"AfterTheBusLeft", 0.35}),
                         [](const testing::TestParamInfo<RetryCase>& param) { return std::string(param.param.name); });
