/*
 * Checks both ways a colour value turns into something drawable: a static table that needs no
 * scene, and the palette of the picker that a BoardScene builds. None is accepted by both but
 * answered differently: all-zero components from the table, no material and Color(1.0f) from the
 * palette.
 */
#include "board/color_picker.hpp"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "board_scene.hpp"

namespace {

using board_test::BoardScene;

TEST(ColorPicker, StaticTableByColourValue) {
    EXPECT_EQ(ColorPicker::GetStaticColor(ColorEnum::None), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(ColorPicker::GetStaticColor(ColorEnum::Green), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(ColorPicker::GetStaticColor(ColorEnum::Orange), engine::Color(1, 165.0f / 255.0f, 0, 1));
    EXPECT_EQ(ColorPicker::GetStaticColor(ColorEnum::Purple), engine::Color(0.65f, 0, 0.65f, 1));
    EXPECT_EQ(ColorPicker::GetStaticColor(ColorEnum::Yellow), engine::Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1));
    EXPECT_EQ(ColorPicker::GetStaticColor(ColorEnum::White), engine::Color(1, 1, 1, 1));
    // ADD_FAILURE does not stop the loop, so both sides of the range are tried even if the first
    // fails to throw.
    for (int outside : {-2, 10}) {
        try {
            ColorPicker::GetStaticColor(static_cast<ColorEnum>(outside));
            ADD_FAILURE() << outside << " did not throw";
        } catch (const std::out_of_range& error) {
            EXPECT_NE(std::string(error.what()).find("color"), std::string::npos);
        }
    }
}

TEST(ColorPicker, RegistersItselfAndServesThePalette) {
    BoardScene s;
    // Read only after the scene is built; the address shows that Instance hands out this board's
    // picker.
    ColorPicker& picker = ColorPicker::Instance();
    EXPECT_EQ(&picker, &s.board.colorPicker);
    EXPECT_EQ(picker.GetMaterial(ColorEnum::None), nullptr);
    EXPECT_EQ(picker.GetColor(ColorEnum::None), engine::Color(1.0f));
    ASSERT_NE(picker.GetMaterial(ColorEnum::Blue), nullptr);
    EXPECT_EQ(*picker.GetMaterial(ColorEnum::Blue), picker.colorPalette.Colors[5]);
    EXPECT_EQ(picker.GetColor(ColorEnum::Blue), picker.colorPalette.Colors[5].color);
}

}  // namespace
