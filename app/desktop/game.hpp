#pragma once
// The desktop game: opens the device files, the window, audio and haptics, builds the
// gameplay scene and runs it until the window is closed, Quit is chosen in the pause menu or the asked
// number of frames has run. Returns the process's exit code.
#include "app/desktop/options.hpp"

namespace desktop {

// `argv0` helps find the content folder next to the game.
int RunGame(const Options& options, const char* argv0);

}  // namespace desktop
