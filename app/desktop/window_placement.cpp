/*
 * Decides where the window opens and saves where it was. ChoosePlacement works in layers, each
 * overriding the one before: a portrait size that fits the screen, then the stored size, position
 * and fullscreen state, then the command's options. StorePlacement writes the same keys back, so a
 * stored placement is read again on the next start. A position left empty means that the window is
 * centred.
 */
#include "app/desktop/window_placement.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"

namespace desktop {

namespace {

constexpr const char* kWidthKey = "WINDOW_WIDTH";
constexpr const char* kHeightKey = "WINDOW_HEIGHT";
constexpr const char* kXKey = "WINDOW_X";
constexpr const char* kYKey = "WINDOW_Y";
constexpr const char* kFullscreenKey = "WINDOW_FULLSCREEN";
constexpr float kShareOfScreen = 0.9f;
constexpr int kSmallest = 64;
constexpr int kLargest = 16384;

// Limits for a stored side, both ends included; a missing key reads as 0 and so fails too.
bool InRange(int side) { return side >= kSmallest && side <= kLargest; }

}  // namespace

// The largest 9:16 window within 90% of both the height and the width. On a 1920x1080 area the
// height allows 972 and the width 3072, so the result is 972 high and 972 * 9 / 16 = 546 wide,
// rounded down. The lower limit keeps both sides at 64 or more on a tiny or empty area.
WindowSize FittingSize(const ScreenArea& usable) {
    const float height = std::min(kShareOfScreen * static_cast<float>(usable.height),
                                  kShareOfScreen * static_cast<float>(usable.width) * 16.0f / 9.0f);
    const int fittedHeight = std::max(kSmallest, static_cast<int>(height));
    return {std::max(kSmallest, fittedHeight * 9 / 16), fittedHeight};
}

WindowPlacement ChoosePlacement(const Options& options, const engine::KeyValueStore& store, const ScreenArea& usable) {
    WindowPlacement placement;
    const WindowSize fitting = FittingSize(usable);
    placement.width = fitting.width;
    placement.height = fitting.height;
    // One key is enough to look: if the other is missing it reads as 0, and the pair is refused as
    // a whole with a log entry.
    if (store.HasKey(kWidthKey) || store.HasKey(kHeightKey)) {
        const int width = store.GetInt(kWidthKey, 0);
        const int height = store.GetInt(kHeightKey, 0);
        if (InRange(width) && InRange(height)) {
            placement.width = width;
            placement.height = height;
        } else {
            engine::Log::Error(fmt::format("The stored window size {}x{} is out of range; the window fits the screen",
                                           width, height));
        }
    }
    if (store.HasKey(kXKey) && store.HasKey(kYKey)) {
        const int x = store.GetInt(kXKey, 0);
        const int y = store.GetInt(kYKey, 0);
        // The middle of the window must lie in the usable area, which rules out a position on a
        // screen that is gone. With a width of 546 on a 1920 wide area starting at 0, x = 1800
        // puts the middle at 2073, so the position is dropped and the window is centred.
        const int middleX = x + placement.width / 2;
        const int middleY = y + placement.height / 2;
        if (middleX >= usable.x && middleX < usable.x + usable.width && middleY >= usable.y &&
            middleY < usable.y + usable.height) {
            placement.x = x;
            placement.y = y;
        }
    }
    placement.fullscreen = store.GetInt(kFullscreenKey, 0) == 1;

    // A size given as an option replaces everything stored: the old position was meant for another
    // size, so it is cleared.
    if (options.window) {
        placement.width = options.window->width;
        placement.height = options.window->height;
        placement.x.reset();
        placement.y.reset();
        placement.fullscreen = false;
    }
    // Comes last, so that with both options the window starts in fullscreen and the given size
    // serves as its windowed one.
    if (options.fullscreen) placement.fullscreen = true;
    return placement;
}

void StorePlacement(engine::KeyValueStore& store, const WindowPlacement& placement) {
    // One write to the save file instead of five: the game stores this as it quits.
    store.WriteTogether([&] {
        store.SetInt(kWidthKey, placement.width);
        store.SetInt(kHeightKey, placement.height);
        // Without a position the two keys are not touched, and one stored earlier remains.
        if (placement.x && placement.y) {
            store.SetInt(kXKey, *placement.x);
            store.SetInt(kYKey, *placement.y);
        }
        store.SetInt(kFullscreenKey, placement.fullscreen ? 1 : 0);
    });
}

}  // namespace desktop
