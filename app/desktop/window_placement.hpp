#pragma once
// Where the window opens and how big: --window and --fullscreen first, else the size,
// position and fullscreen state the game was last closed with (kept in the save), else a
// portrait 9:16 window at most 90% of the usable screen height, centred.
#include <optional>

#include "app/desktop/options.hpp"

namespace engine {
class KeyValueStore;
}

namespace desktop {

struct ScreenArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct WindowPlacement {
    int width = 0;
    int height = 0;
    std::optional<int> x;  // centred when absent
    std::optional<int> y;
    bool fullscreen = false;
};

// The largest portrait 9:16 size within 90% of the area's height and width.
WindowSize FittingSize(const ScreenArea& usable);

// A stored size out of range is reported and left out; a stored position that would put
// the window's middle off the usable area is left out (the window opens centred).
WindowPlacement ChoosePlacement(const Options& options, const engine::KeyValueStore& store, const ScreenArea& usable);

// Keeps the window's size and position (of the windowed state) and its fullscreen state.
void StorePlacement(engine::KeyValueStore& store, const WindowPlacement& placement);

}  // namespace desktop
