#include <cstdio>
#include <cstdlib>

#include "app/desktop/game.hpp"
#include "app/desktop/options.hpp"

int main(int argc, char** argv) {
    desktop::Options options;
    if (const auto exitCode = desktop::ParseOptions(argc, argv, options)) return *exitCode;
    const int exitCode = desktop::RunGame(options, argv[0]);
    // The save, the analytics file and the window are closed by now. Ending here skips
    // the libraries' teardown at exit: the graphics driver's takes tens of milliseconds,
    // and SDL's sound device watcher may still be running (see SdlSession).
    std::fflush(nullptr);
    std::_Exit(exitCode);
}
