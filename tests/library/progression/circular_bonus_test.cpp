/*
 * Runs the bonus wheel on simulated time and checks the arrow's angle, the slot under it and the
 * two labels it updates. StartBonusMovement takes the base reward and the labels; as time
 * advances, entering a slot makes it active, bumps it and shows the base reward times its
 * multiplier. StopBonusMovement freezes the arrow and returns the slot that was active.
 */
#include "library/progression/circular_bonus_manager.hpp"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/ui.hpp"
#include "library/progression/circular_bonus_slot.hpp"
#include "progression_world.hpp"

namespace {

using Game::Scripts::UI::Win::CircularBonusManager;
using Game::Scripts::UI::Win::CircularBonusSlot;
using progression_test::ProgressionWorld;

// The members are initialized in the order they are declared, and world must stay first because
// the manager and the labels are taken from it or created in its scene.
struct Wheel {
    ProgressionWorld world;
    CircularBonusManager& manager = *world.ui.completedPopup.circularBonusManager;
    engine::Node& labels = world.scene.CreateNode("labels");
    engine::Label& price = labels.AddComponent<engine::Label>();
    engine::Label& multiplier = labels.AddComponent<engine::Label>();

    Wheel() {
        world.ui.completedPopup.node().SetActive(true);
        manager.node().SetActive(true);
    }
    // The component is dereferenced without a check, so the index must name an existing slot; the
    // tests use 0 to 4.
    CircularBonusSlot& Slot(int index) {
        return *world.NodeNamed("Slot_" + std::to_string(index)).GetComponent<CircularBonusSlot>();
    }
};

TEST(CircularBonus, TheArrowSwingsBackAndForthEndlessly) {
    Wheel wheel;
    wheel.manager.StartBonusMovement(100, &wheel.price, &wheel.multiplier);
    EXPECT_NEAR(wheel.manager.ArrowAngle(), 40.0f, 0.01f);
    const double start = wheel.world.Now();
    // One swing takes one second. Odd seconds therefore end at -40 degrees and even ones back at
    // 40.
    for (int swing = 1; swing <= 4; ++swing) {
        wheel.world.RunUntil(start + swing);
        EXPECT_NEAR(wheel.manager.ArrowAngle(), swing % 2 ? -40.0f : 40.0f, 1.0f) << "swing " << swing;
    }
    // Halfway through the fifth swing, on the way from 40 to -40, the arrow passes the middle.
    wheel.world.RunUntil(start + 4.5);
    EXPECT_NEAR(wheel.manager.ArrowAngle(), 0.0f, 1.0f);
}

TEST(CircularBonus, TheSlotTheArrowEntersShowsItsRewardAndMultiplier) {
    Wheel wheel;
    wheel.manager.StartBonusMovement(100, &wheel.price, &wheel.multiplier);
    wheel.world.RunFor(1.0 / 60.0);
    ASSERT_EQ(wheel.manager.SlotActive(), &wheel.Slot(0));  // x2, where the swing begins
    EXPECT_EQ(wheel.price.Text(), "200  <sprite=0>");

    // The swing reaches the next slot well within a second.
    for (int frame = 0; frame < 60 && wheel.manager.SlotActive() == &wheel.Slot(0); ++frame)
        wheel.world.RunFor(1.0 / 60.0);
    // The loop above gives up after 60 frames, so an arrow that never leaves the first slot fails
    // here and does not hang the test.
    ASSERT_EQ(wheel.manager.SlotActive(), &wheel.Slot(1));  // x3
    EXPECT_EQ(wheel.price.Text(), "300  <sprite=0>");
    EXPECT_EQ(wheel.multiplier.Text(), "X3");
    // The active slot's text is fully opaque, and the slot just left is dimmed to 0.75.
    EXPECT_EQ(wheel.Slot(1).txtMultiplier->color.a, 1.0f);
    EXPECT_EQ(wheel.Slot(0).txtMultiplier->color.a, 0.75f);
    EXPECT_EQ(wheel.Slot(1).feelBump->PlayCount(), 1);

    EXPECT_EQ(wheel.manager.StopBonusMovement(), &wheel.Slot(1));
    EXPECT_EQ(wheel.manager.CurrentMultiplier(), 3);
    const float stoppedAt = wheel.manager.ArrowAngle();
    // One second would be a whole swing if the arrow still moved, so an unchanged angle proves it
    // has stopped.
    wheel.world.RunFor(1.0);
    EXPECT_EQ(wheel.manager.ArrowAngle(), stoppedAt);
    EXPECT_EQ(wheel.manager.SlotActive(), &wheel.Slot(1));
}

TEST(CircularBonus, EverySlotIsReachedAndReenteringASlotBumpsItAgain) {
    Wheel wheel;
    wheel.manager.StartBonusMovement(10, &wheel.price, &wheel.multiplier);
    wheel.world.RunFor(2.0 + 1.0 / 30.0);  // over to -40 and back to 40
    for (int i = 0; i < 5; ++i) EXPECT_GE(wheel.Slot(i).feelBump->PlayCount(), 1) << "slot " << i;
    EXPECT_EQ(wheel.Slot(2).feelBump->PlayCount(), 2);  // the middle slot, once each way
    // The arrow is back at 40 degrees, where the swing began, so the first slot is active again.
    EXPECT_EQ(wheel.manager.SlotActive(), &wheel.Slot(0));
}

}  // namespace
