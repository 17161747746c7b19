/*
 * Drives taps through a full scene with a rendered level and checks which slots come out of the
 * detector's OnTapped event. The fixture turns a passenger's position into a screen point, feeds
 * the pointer state to the scene and ticks it, and the subscribed handler collects the reported
 * slots in a vector. The cases cover movable and blocked passengers, a held press, switched-off
 * input, a panel in the way and a passenger off the board. A last, separate test covers the
 * removal of surplus event dispatchers.
 */
#include "board/player_input_detector.hpp"

#include <vector>

#include <gtest/gtest.h>

#include "app/scene/waiting_slots.hpp"
#include "board/event_system.hpp"
#include "board/event_system_clean_up.hpp"
#include "board_scene.hpp"
#include "engine/ui.hpp"

namespace {

using board_test::BoardScene;
using board_test::MakeLevel;

class TapTest : public ::testing::Test {
protected:
    TapTest() {
        s.level.RenderLevel(MakeLevel({"0.1", "234"}));
        s.Run(board_test::kFrame);  // the detector fetches the camera when the scene starts
        input.SetIsInteractable(true);
        input.OnTapped.Subscribe([this](Slot& slot) { tapped.push_back(&slot); });
    }

    engine::Vec2 ScreenPointOf(const Character& passenger) const {
        const engine::Vec3 p = s.camera.WorldToScreenPoint(passenger.node().position());
        return {p.x, p.y};
    }

    // Presses on the point for one frame, then lifts the finger for one frame.
    void Tap(const engine::Vec2& point) {
        // The pointer state takes effect only through a tick, so press and release need one each.
        // Without the release frame, the next Tap would continue the same press and report
        // nothing.
        s.scene.input().SetPointer(point, true);
        s.scene.Tick(board_test::kFrame);
        s.scene.input().SetPointer(point, false);
        s.scene.Tick(board_test::kFrame);
    }

    // Must stay declared before input, whose initializer binds to a member of s.board.
    BoardScene s;
    Game::Scripts::Gameplay::PlayerInputDetector& input = s.board.playerInputDetector;
    std::vector<Slot*> tapped;
};

TEST_F(TapTest, PassengerOnACellReportsThatCellOnceWhetherOrNotItCanMove) {
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {2, 0}, {0, 1}}) {
        SCOPED_TRACE(::testing::Message() << "cell " << x << ", " << y);
        tapped.clear();
        // The passenger at (0, 0) shuts off the way up for the one at (0, 1), yet tapping it must
        // still report its cell.
        Tap(ScreenPointOf(*s.PassengerAt(x, y)));
        EXPECT_EQ(tapped, std::vector<Slot*>{s.CellAt(x, y)});
    }
    EXPECT_FALSE(s.PassengerAt(0, 1)->CanMove());
}

TEST_F(TapTest, HoldingDownReportsOnlyTheFrameItWentDown) {
    const engine::Vec2 point = ScreenPointOf(*s.PassengerAt(0, 0));
    s.scene.input().SetPointer(point, true);
    for (int frame = 0; frame < 10; ++frame) s.scene.Tick(board_test::kFrame);
    EXPECT_EQ(tapped.size(), 1u);
    s.scene.input().SetPointer(point, false);
    s.scene.Tick(board_test::kFrame);
    // Ten held frames gave one report; a new press after the release makes the second.
    Tap(point);
    EXPECT_EQ(tapped.size(), 2u);
}

TEST_F(TapTest, NothingWhileNotInteractable) {
    input.SetIsInteractable(false);
    Tap(ScreenPointOf(*s.PassengerAt(0, 0)));
    EXPECT_TRUE(tapped.empty());
}

TEST_F(TapTest, NothingOverTheUserInterface) {
    const engine::Vec2 point = ScreenPointOf(*s.PassengerAt(0, 0));
    engine::Node& canvasNode = s.scene.CreateNode("HUD");
    canvasNode.AddComponent<engine::Canvas>();
    engine::Node& panel = s.scene.CreateNode("panel", &canvasNode);
    auto& rect = panel.AddComponent<engine::UIRect>();
    // Anchors from 0 to 1 with no extra size stretch the panel over the whole canvas, so it covers
    // the passenger wherever it is drawn.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    panel.AddComponent<engine::Image>();
    s.scene.Tick(board_test::kFrame);
    ASSERT_TRUE(s.scene.ui().IsPointerOverUIElement(point));
    Tap(point);
    EXPECT_TRUE(tapped.empty());
}

TEST_F(TapTest, NothingForAPassengerInAWaitingSlot) {
    engine::Node& row = s.scene.CreateNode("slots");
    row.SetPosition({0.0f, 0.0f, 9.5f});
    SlotsManager& slots = scene_content::BuildWaitingSlots(s.scene, row);
    Character& parked = *s.scene.Instantiate(s.level.charactersPrefabs.front(), nullptr);
    // The passenger is only moved to the slot's position; the test does not enter it into the
    // slot.
    parked.node().SetPosition(slots.Slots()[3]->node().position());
    s.scene.Tick(board_test::kFrame);
    const engine::Vec2 point = ScreenPointOf(parked);
    // The ray meets the parked passenger, and nothing but the floor lies below it.
    const auto hit = s.scene.physics().Raycast(s.camera.ScreenPointToRay(point), 1000.0f, ~input.Ground);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->collider->node(), &parked.node());
    Tap(point);
    EXPECT_TRUE(tapped.empty());
}

TEST(EventSystemCleanUp, KeepsOnlyTheFirstDispatcher) {
    engine::Scene scene;
    std::vector<engine::Node*> dispatchers;
    for (int i = 0; i < 3; ++i) {
        engine::Node& node = scene.CreateNode("EventSystem");
        node.AddComponent<EventSystem>();
        dispatchers.push_back(&node);
    }
    dispatchers.front()->AddComponent<EventSystemCleanUp>();
    // Taken before the tick that removes the surplus dispatchers, to identify the survivor
    // afterwards.
    const engine::Ref<engine::Node> first = dispatchers.front();
    scene.Tick(board_test::kFrame);
    const auto left = scene.FindObjectsOfType<EventSystem>(true);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(&left.front()->node(), first.Get());
}

}  // namespace
