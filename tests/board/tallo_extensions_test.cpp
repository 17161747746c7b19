/*
 * Checks the helpers that resize level grids and rows in place and turn cells, buses, directions
 * and colours into what an editor button shows. The resize tests start from a grid whose cells are
 * marked by position, so that kept cells can be compared with an untouched copy and new ones with
 * a default cell. The label tests run tables of configs against exact strings, with null pointers
 * checked apart. Out-of-range enum values are part of the contract: directions fall back to a
 * placeholder, while colours beyond the range throw.
 */
#include "board/tallo_extensions.hpp"

#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "board/color_picker.hpp"

namespace {

using Game::Scripts::Utility::TalloExtensions;
using namespace Tallowin::Library::LevelBasedGameplay::Config;

// Cell (x, y) of a level made by Marked faces Down and holds x + 10 y passengers, so a
// kept cell can be told from a fresh one.
LevelConfig Marked(int gridX, int gridY) {
    auto level = LevelConfig::EmptyConfig(gridX, gridY);
    for (int y = 0; y < gridY; ++y) {
        for (int x = 0; x < gridX; ++x) {
            auto* cell = level.GetCellConfig(x, y);
            cell->cellOrientation = RotationEnum::Down;
            // Cell (2, 1) gets 2 + 10 * 1 = 12 passengers. Cell (0, 0) gets none, so the
            // orientation is its only mark.
            for (int i = 0; i < x + 10 * y; ++i) cell->AddPassenger({.color = ColorEnum::Red});
        }
    }
    return level;
}

TEST(TalloExtensions, ResizeGridKeepsWhatFitsAndAddsDefaultCells) {
    auto level = Marked(3, 3);
    // The returned reference must be the argument itself: the grid is changed in place and not
    // copied.
    EXPECT_EQ(&TalloExtensions::ResizeGrid(level, 4, 2), &level);
    EXPECT_EQ(level.gridX, 4);
    EXPECT_EQ(level.gridY, 2);
    ASSERT_EQ(level.cellMatrix.size(), 2U);
    // A second, untouched grid serves as reference, since level has already been resized.
    const auto old = Marked(3, 3);
    for (int y = 0; y < 2; ++y) {
        ASSERT_EQ(level.cellMatrix[y].cellArray.size(), 4U) << y;
        for (int x = 0; x < 3; ++x) EXPECT_EQ(*level.GetCellConfig(x, y), *old.GetCellConfig(x, y)) << x << ", " << y;
        // Column 3 did not exist in the 3 by 3 grid, so it must hold default cells.
        EXPECT_EQ(*level.GetCellConfig(3, y), CellConfig()) << y;
    }

    TalloExtensions::ResizeGrid(level, 4, 3);
    ASSERT_EQ(level.cellMatrix.size(), 3U);
    // Row 2 was cut off by the resize to two rows. Growing again must give four default cells and
    // not bring the old contents back.
    EXPECT_EQ(level.cellMatrix[2], CellArrayConfig(4));
    EXPECT_EQ(*level.GetCellConfig(2, 1), *old.GetCellConfig(2, 1));

    // Negative sizes count as zero, which leaves a 0 by 0 grid.
    TalloExtensions::ResizeGrid(level, -1, -2);
    EXPECT_EQ(level, LevelConfig::EmptyConfig(0, 0));
}

TEST(TalloExtensions, ResizeRow) {
    auto row = Marked(3, 1).cellMatrix[0];
    EXPECT_EQ(&TalloExtensions::Resize(row, 2), &row);
    ASSERT_EQ(row.cellArray.size(), 2U);
    // The row held 0, 1 and 2 passengers; cutting it to two cells keeps the first two as they
    // were.
    EXPECT_EQ(row.cellArray[1].PassengerCount(), 1);
    TalloExtensions::Resize(row, 0);
    EXPECT_TRUE(row.cellArray.empty());
    // The row is already empty here, so this shows that a negative length is accepted and acts
    // like zero.
    TalloExtensions::Resize(row, -3);
    EXPECT_TRUE(row.cellArray.empty());
}

TEST(TalloExtensions, CellButtonLabels) {
    const PassengerConfig plain{.color = ColorEnum::Blue};
    const PassengerConfig secret{.color = ColorEnum::Blue, .isSecret = true};
    const PassengerConfig reserved{.color = ColorEnum::Blue, .isReserved = true};
    const PassengerConfig both{.color = ColorEnum::Blue, .isSecret = true, .isReserved = true};
    struct Case {
        CellConfig cell;
        std::string text;
    };
    // A cell without passengers has no label, whatever its direction. With one passenger the
    // second line shows its marks, secret before reserved; from two on it shows the count.
    const Case cases[] = {
        {CellConfig(RotationEnum::Up, {}, false), ""},
        {CellConfig(RotationEnum::Right, {plain}, false), "[→]\n"},
        {CellConfig(RotationEnum::Left, {both}, false), "[←]\n(?)(R)"},
        {CellConfig(RotationEnum::Down, {secret}, false), "[↓]\n(?)"},
        {CellConfig(RotationEnum::None, {reserved}, true), "[X]\n(R)"},
        // A tunnel shows its count, not its entries' marks.
        {CellConfig(RotationEnum::Up, {both, plain, secret}, false), "[↑]\n[3]"},
        {CellConfig(static_cast<RotationEnum>(9), {plain, plain}, false), "[X]\n[2]"},
    };
    for (const auto& c : cases) EXPECT_EQ(TalloExtensions::GetGUIContentText(&c.cell), c.text) << c.text;
    // The cast picks the overload, as a bare nullptr would fit both the cell and the bus version.
    EXPECT_EQ(TalloExtensions::GetGUIContentText(static_cast<const CellConfig*>(nullptr)), "");
}

TEST(TalloExtensions, BusButtonLabels) {
    struct Case {
        BusConfig bus;
        std::string text;
    };
    // The reserved part appears only when the count is not zero, and it is not capped by the
    // capacity: 0 seats with 4 reserved still gives both numbers. The colour does not enter the
    // label.
    const Case cases[] = {
        {BusConfig(), "[3]"},
        {{.color = ColorEnum::Red, .passengerCapacity = 3, .reservedCount = 1}, "[3][R:1]"},
        {{.color = ColorEnum::None, .passengerCapacity = 12, .reservedCount = 0}, "[12]"},
        {{.color = ColorEnum::Red, .passengerCapacity = 0, .reservedCount = 4}, "[0][R:4]"},
    };
    for (const auto& c : cases) EXPECT_EQ(TalloExtensions::GetGUIContentText(&c.bus), c.text) << c.text;
    EXPECT_EQ(TalloExtensions::GetGUIContentText(static_cast<const BusConfig*>(nullptr)), "");
}

TEST(TalloExtensions, ArrowsAndColours) {
    EXPECT_EQ(TalloExtensions::ToArrowChar(RotationEnum::Up), "↑");
    EXPECT_EQ(TalloExtensions::ToArrowChar(RotationEnum::Right), "→");
    EXPECT_EQ(TalloExtensions::ToArrowChar(RotationEnum::Down), "↓");
    EXPECT_EQ(TalloExtensions::ToArrowChar(RotationEnum::Left), "←");
    for (int other : {-1, 4, 7, -5}) EXPECT_EQ(TalloExtensions::ToArrowChar(static_cast<RotationEnum>(other)), "X");

    for (int value = -1; value <= 9; ++value) {
        const auto color = static_cast<ColorEnum>(value);
        EXPECT_EQ(TalloExtensions::ToColor(color), ColorPicker::GetStaticColor(color)) << value;
    }
    // Comparing with ColorPicker alone would miss a wrong colour shared by both, so one value is
    // pinned to literal numbers.
    EXPECT_EQ(TalloExtensions::ToColor(ColorEnum::Red), engine::Color(1, 0, 0, 1));
    EXPECT_THROW(TalloExtensions::ToColor(static_cast<ColorEnum>(10)), std::out_of_range);
}

}  // namespace
