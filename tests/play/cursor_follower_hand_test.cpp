/*
 * Drives a pointer-following hand image through scripted input in 10 ms frames, and checks its
 * position, sprite, scale and visibility after the input changes.
 */
#include "play/cursor_follower_hand.hpp"

#include <gtest/gtest.h>

#include "engine/scene.hpp"
#include "play/play_fixture.hpp"

namespace {

using play_test::Advance;

TEST(CursorFollowerHand, FollowsThePointerShowsPressesAndHidesOnSpace) {
    engine::Scene scene;
    engine::Node& canvas = scene.CreateNode("Canvas");
    canvas.AddComponent<engine::Canvas>();
    engine::Node& handNode = scene.CreateNode("Hand", &canvas);
    handNode.AddComponent<engine::UIRect>();
    engine::Image& image = handNode.AddComponent<engine::Image>();
    auto& hand = scene.CreateNode("CursorFollowerHand").AddComponent<Game::Creative::CursorFollowerHand>();
    hand.Hand = &image;
    hand.Hover = "hover";
    hand.Tap = "tap";
    // Added to the pointer position, so a pointer at (100, 200) puts the hand at (110, 180).
    hand.Delta = {10.0f, -20.0f, 0.0f};

    scene.input().SetPointer({100.0f, 200.0f}, false);
    scene.Tick(0.01f);
    EXPECT_EQ(engine::Vec2(handNode.position()), engine::Vec2(110.0f, 180.0f));
    EXPECT_EQ(image.sprite, "hover");

    scene.input().SetPointer({300.0f, 400.0f}, true);
    scene.Tick(0.01f);
    EXPECT_EQ(engine::Vec2(handNode.position()), engine::Vec2(310.0f, 380.0f));
    EXPECT_EQ(image.sprite, "tap");
    // The scale dips to 0.8 about 0.15 s into the press and is back at 1 after about 0.3 s.
    Advance(scene, 0.15);
    EXPECT_NEAR(handNode.localScale().x, 0.8f, 0.01f);
    Advance(scene, 0.15);
    EXPECT_NEAR(handNode.localScale().x, 1.0f, 0.01f);

    scene.input().PressKey(engine::Key::Space);
    // The pointer moves in the same frame as the key press, so an unchanged position shows that
    // hiding stops the following at once.
    scene.input().SetPointer({500.0f, 500.0f}, false);
    scene.Tick(0.01f);
    EXPECT_FALSE(image.IsEnabled());
    EXPECT_EQ(engine::Vec2(handNode.position()), engine::Vec2(310.0f, 380.0f)) << "a hidden hand stays put";

    scene.input().PressKey(engine::Key::Space);
    scene.Tick(0.01f);
    EXPECT_TRUE(image.IsEnabled());
    // The pointer was not set again: the hand catches up with the (500, 500) it missed while
    // hidden.
    EXPECT_EQ(engine::Vec2(handNode.position()), engine::Vec2(510.0f, 480.0f));
}

}  // namespace
