// Undo on the real scene: a passenger sent from the board into a waiting slot walks back
// to its own cell, at the control's price, and one that has boarded is out of reach.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "flow_world.hpp"
#include "play/slot_bus.hpp"

using flow_test::FlowWorld;

namespace {

// Red at the front of column 0 with a green behind it that only gets out through the
// red's cell; greens beside them. The green bus comes first, so the red parks; the red
// bus comes second.
//   R G G
//   G G G
constexpr const char* kLevel = R"({"gridX":3,"gridY":2,"cellMatrix":[
    {"cellArray":[{"passengers":[{"color":4}]},{"passengers":[{"color":0}]},{"passengers":[{"color":0}]}]},
    {"cellArray":[{"passengers":[{"color":0}]},{"passengers":[{"color":0}]},{"passengers":[{"color":0}]}]}],
    "busConfigs":[{"color":0},{"color":4},{"color":0}]})";

// The undo unlocks at level 5 by default.
constexpr int kUnlockedLevel = 5;

SlotWaiting* SlotHolding(const FlowWorld& world, const Character* passenger) {
    for (const auto& slot : world.game.slotsManager->Slots())
        if (slot && passenger && slot->characterInTop.Get() == passenger) return slot.Get();
    return nullptr;
}

std::vector<Vector2Int> Route(FlowWorld& world, int column, int row) {
    std::vector<Vector2Int> cells;
    for (IGridObject* step : world.game.level->FoundShortPath(*world.Cell(column, row))) cells.push_back(step->GridIndex());
    return cells;
}

// Presses the undo button where the screen shows it, for one frame.
void PressUndo(FlowWorld& world) {
    const engine::Node* button = world.scene->Find("UndoButton");
    ASSERT_NE(button, nullptr);
    const engine::Vec2 centre = button->GetComponent<engine::UIRect>()->ScreenRect().Center();
    world.scene->input().SetPointer(centre, true);
    world.scene->Tick(flow_test::kFrame);
    world.scene->input().SetPointer(centre, false);
    world.scene->Tick(flow_test::kFrame);
}

// Parks the red passenger and waits until it stands in its slot.
Character* ParkRed(FlowWorld& world) {
    Character* red = world.PassengerAt(0, 0);
    world.Tap(0, 0);
    EXPECT_TRUE(world.RunUntil([&] { return SlotHolding(world, red) != nullptr; }));
    world.Run(0.5);
    return red;
}

bool UsableFaceShown(const FlowWorld& world) { return world.game.undo->undoView->unlocked->activeSelf(); }

}  // namespace

TEST(UndoFlow, TheParkedPassengerWalksBackToItsCellTheSlotIsFreedAndItCanGoAgainTheSameWay) {
    FlowWorld world(kLevel, kUnlockedLevel);
    world.WaitForInput();
    const engine::Vec3 home = world.PassengerAt(0, 0)->node().position();
    const std::vector<Vector2Int> firstRoute = Route(world, 0, 0);
    Character* behind = world.PassengerAt(0, 1);

    Character* red = ParkRed(world);
    SlotWaiting* slot = SlotHolding(world, red);
    ASSERT_NE(slot, nullptr);
    EXPECT_TRUE(behind->CanMove());  // the red's cell is free
    EXPECT_TRUE(UsableFaceShown(world));

    PressUndo(world);
    // The slot is free and the cell is the red's again at once; the green behind is
    // blocked again.
    EXPECT_EQ(slot->characterInTop.Get(), nullptr);
    EXPECT_EQ(world.PassengerAt(0, 0), red);
    EXPECT_FALSE(behind->CanMove());
    EXPECT_TRUE(red->CanMove());
    ASSERT_TRUE(world.RunUntil([&] { return glm::distance(red->node().position(), home) < 1e-4f; }, 2.0));
    EXPECT_EQ(world.game.undo->HistorySize(), 0u);
    EXPECT_FALSE(UsableFaceShown(world));

    // Tapped again, it takes the same route and parks in the same slot.
    EXPECT_EQ(Route(world, 0, 0), firstRoute);
    world.Tap(0, 0);
    ASSERT_TRUE(world.RunUntil([&] { return SlotHolding(world, red) != nullptr; }));
    EXPECT_EQ(SlotHolding(world, red), slot);
}

TEST(UndoFlow, TheFirstUndoIsFreeAndLaterOnesCostThePriceWhenAffordable) {
    struct Case {
        bool freeUseSpent;
        float coins;
        bool undone;
        float coinsAfter;
    };
    const std::vector<Case> cases = {
        {false, 0.0f, true, 0.0f},    // the free first use needs no coins
        {true, 80.0f, true, 30.0f},   // then the default price, 50
        {true, 40.0f, false, 40.0f},  // too few coins: the control does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "free use spent " << c.freeUseSpent << ", coins " << c.coins);
        FlowWorld world(kLevel, kUnlockedLevel);
        if (c.freeUseSpent) world.store.SetInt("Undo_First_Time", 1);
        world.game.wallet->Earn(c.coins, "test");
        world.game.gameplayManager->RetryLevel();  // the control reads the store at the level start
        world.WaitForInput();
        const std::string firstLabel = world.game.undo->undoView->txtPrice->text;
        EXPECT_EQ(firstLabel, c.freeUseSpent ? "<sprite=0>50" : "FREE");

        Character* red = ParkRed(world);
        EXPECT_EQ(UsableFaceShown(world), c.undone);
        PressUndo(world);
        EXPECT_EQ(world.PassengerAt(0, 0) == red, c.undone);
        EXPECT_EQ(SlotHolding(world, red) == nullptr, c.undone);
        EXPECT_FLOAT_EQ(world.game.wallet->CurrentMoney(), c.coinsAfter);
        EXPECT_EQ(world.store.GetInt("Undo_First_Time", 0), 1);
        EXPECT_EQ(world.game.undo->undoView->txtPrice->text, "<sprite=0>50");
    }
}

TEST(UndoFlow, APassengerThatHasBoardedCannotBeUndone) {
    // The two greens of the front row and the one behind the red fill the green bus; the
    // red bus then takes the red from its slot.
    FlowWorld world(kLevel, kUnlockedLevel);
    world.WaitForInput();
    Character* red = ParkRed(world);
    for (const auto& [column, row] : std::vector<std::pair<int, int>>{{1, 0}, {2, 0}, {0, 1}}) {
        ASSERT_TRUE(world.RunUntil([&] { return world.PassengerAt(column, row) && world.PassengerAt(column, row)->CanMove(); }));
        world.Tap(column, row);
        world.Run(0.2);
    }
    ASSERT_TRUE(world.RunUntil([&] { return red->node().parent() && red->node().parent()->GetComponent<SlotBus>(); }, 8.0));
    EXPECT_EQ(world.game.undo->HistorySize(), 0u);
    EXPECT_FALSE(UsableFaceShown(world));

    PressUndo(world);
    world.Run(0.5);
    EXPECT_NE(red->node().parent()->GetComponent<SlotBus>(), nullptr);
    EXPECT_EQ(world.PassengerAt(0, 0), nullptr);
    EXPECT_EQ(world.store.GetInt("Undo_First_Time", 0), 0);  // the free use is still there
}

TEST(UndoFlow, ReachingTheUnlockLevelShowsTheControlAtTheNextLevelStart) {
    FlowWorld world(kLevel, kUnlockedLevel - 1);
    world.WaitForInput();
    EXPECT_FALSE(world.game.undo->isUnlocked);
    EXPECT_TRUE(world.game.undo->undoView->locked->activeSelf());

    world.store.SetInt("LEVEL", kUnlockedLevel);
    world.game.gameplayManager->RetryLevel();
    world.WaitForInput();
    EXPECT_TRUE(world.game.undo->isUnlocked);
    EXPECT_FALSE(world.game.undo->undoView->locked->activeSelf());
    EXPECT_EQ(world.game.undo->undoView->txtPrice->text, "FREE");
}
