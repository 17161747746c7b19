/*
 * Checks how the starting window is chosen from the command line, the stored placement and the
 * screen area. An explicit size wins over what is stored, a usable stored placement comes next,
 * and otherwise a 9:16 window is fitted to the screen.
 */
#include "app/desktop/window_placement.hpp"

#include <gtest/gtest.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"

namespace {

using desktop::ChoosePlacement;
using desktop::ScreenArea;

const ScreenArea kScreen{0, 0, 1920, 1050};

TEST(WindowPlacement, AFirstStartFitsAPortraitWindowInTheScreen) {
    // The 600 wide screen is limited by its width (0.9 * 600 = 540, so 960 tall), the other two by
    // their height.
    for (const ScreenArea& screen : {kScreen, ScreenArea{0, 0, 600, 2000}, ScreenArea{0, 28, 1280, 692}}) {
        const desktop::WindowSize size = desktop::FittingSize(screen);
        EXPECT_LE(size.height, 0.9 * screen.height);
        EXPECT_LE(size.width, 0.9 * screen.width);
        EXPECT_NEAR(static_cast<double>(size.width) / size.height, 9.0 / 16.0, 0.01);
    }
    engine::MemoryKeyValueStore store;
    const desktop::WindowPlacement first = ChoosePlacement({}, store, kScreen);
    // 0.9 * 1050 = 945.
    EXPECT_EQ(first.height, 945);
    EXPECT_FALSE(first.x);
    EXPECT_FALSE(first.fullscreen);
}

TEST(WindowPlacement, TheLastSizePositionAndFullscreenComeBackUnlessTheCommandLineSaysOtherwise) {
    engine::MemoryKeyValueStore store;
    desktop::StorePlacement(store, {.width = 700, .height = 500, .x = 100, .y = 80, .fullscreen = true});
    const desktop::WindowPlacement again = ChoosePlacement({}, store, kScreen);
    EXPECT_EQ(again.width, 700);
    EXPECT_EQ(again.height, 500);
    EXPECT_EQ(again.x, 100);
    EXPECT_EQ(again.y, 80);
    EXPECT_TRUE(again.fullscreen);

    desktop::Options options;
    options.window = desktop::WindowSize{540, 960};
    const desktop::WindowPlacement asked = ChoosePlacement(options, store, kScreen);
    EXPECT_EQ(asked.width, 540);
    EXPECT_EQ(asked.height, 960);
    // Asking for a size also drops the stored position and fullscreen state, so fullscreen has to
    // be asked for again.
    EXPECT_FALSE(asked.x);
    EXPECT_FALSE(asked.fullscreen);

    options.fullscreen = true;
    EXPECT_TRUE(ChoosePlacement(options, store, kScreen).fullscreen);
}

TEST(WindowPlacement, AStoredSizeOutOfRangeOrAPlaceOffTheScreenIsLeftOut) {
    engine::LogCapture log;
    engine::MemoryKeyValueStore store;
    store.SetInt("WINDOW_WIDTH", 3);
    store.SetInt("WINDOW_HEIGHT", 500);
    store.SetInt("WINDOW_X", 5000);
    store.SetInt("WINDOW_Y", 100);
    const desktop::WindowPlacement placement = ChoosePlacement({}, store, kScreen);
    // The width of 3 rejects the pair: the valid height of 500 is not kept either, and the fitted
    // 945 is used.
    EXPECT_EQ(placement.height, desktop::FittingSize(kScreen).height);
    EXPECT_FALSE(placement.x);
    EXPECT_EQ(log.CountContaining(engine::LogLevel::Error, "stored window size 3x500"), 1);
    EXPECT_EQ(store.GetInt("WINDOW_WIDTH", 0), 3) << "nothing stored is overwritten by reading";
}

}  // namespace
