#pragma once
// The desktop game's command line:
//   kerbside [--data-dir DIR] [--save PATH] [--remote-config FILE] [--width W --height H]
//            [--frames N] [--screenshot FILE]
#include <optional>
#include <string>

namespace desktop {

struct Options {
    std::string dataDir = KERBSIDE_CONTENT_DIR;  // the packaged content (level files)
    std::optional<std::string> save;          // the save file; the XDG data home by default
    std::optional<std::string> remoteConfig;  // a JSON file of remote-configuration values
    int width = 540;                          // window size in screen points
    int height = 960;
    std::optional<long> frames;               // run this many frames, then quit
    std::optional<std::string> screenshot;    // write the last frame here (.png or .bmp)
};

// Fills `options` from the command line. Returns an exit code when the program should
// stop at once (after --help, or a bad argument, with its message printed), and nothing
// when the game should run.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options);

}  // namespace desktop
