/*
 * Checks that pointer and key changes are collected between frames and become visible at
 * BeginFrame. Down and up edges last one frame, while the held state lasts until it is changed.
 */
#include "engine/input.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::Key;
using engine::Vec2;

TEST(Input, PointerEdgesBelongToTheFrameAfterThem) {
    Input input;
    input.SetPointer(Vec2(10, 20), true);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    EXPECT_EQ(input.PointerPosition(), Vec2(10, 20));
    input.BeginFrame();  // still held
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointer());
    // Changes the held state alone, with no new position.
    input.SetPointerHeld(false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointerUp());
}

TEST(Input, APressAndReleaseBetweenFramesStillCounts) {
    Input input;
    input.SetPointer(Vec2(1, 1), true);
    // By now the held state is false again, so comparing it between frames would miss the tap.
    // Both edges have to be remembered until the next frame.
    input.SetPointer(Vec2(1, 1), false);
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointer());
}

TEST(Input, KeysArePressedForOneFrame) {
    Input input;
    input.PressKey(Key::Z);
    EXPECT_FALSE(input.GetKeyDown(Key::Z));  // not before the frame begins
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Z));
    EXPECT_FALSE(input.GetKeyDown(Key::Space));
    input.BeginFrame();
    EXPECT_FALSE(input.GetKeyDown(Key::Z));
}

}  // namespace
