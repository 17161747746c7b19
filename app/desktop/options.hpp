#pragma once
// The desktop game's command line (kerbside --help lists every option with its default).
// A wrong option or value stops with CLI11's message and exit code 2.
#include <optional>
#include <string>

namespace desktop {

inline constexpr int kBadOptionsExit = 2;

struct WindowSize {
    int width = 0;  // screen points
    int height = 0;
};

// Multisampled edges cost a software renderer about half of every frame.
enum class Antialias { Auto, On, Off };

struct Options {
    std::optional<std::string> dataDir;       // the content folder; found next to the game by default
    std::optional<std::string> save;          // the save file; the XDG data home by default
    std::optional<std::string> remoteConfig;  // a JSON file of remote-configuration values
    std::optional<WindowSize> window;         // the window's size; the last one, or one fitting the screen
    bool fullscreen = false;
    bool verbose = false;                     // info lines too, not only warnings and errors
    bool noAnalytics = false;                 // write no analytics file
    std::optional<long> frames;               // run this many frames, then quit
    std::optional<std::string> screenshot;    // write the last frame here (.png or .bmp)
    Antialias antialias = Antialias::Auto;    // multisampling: on a graphics card only, unless forced
    std::optional<long> benchmarkFrames;      // render this many frames uncapped, print the figures, quit
    int benchmarkLevel = 1;                   // the level a benchmark plays (in a save of its own)

    // Frames or a screenshot asked for: the run may go on without a display.
    bool Headless() const { return frames.has_value() || screenshot.has_value() || benchmarkFrames.has_value(); }
};

// Fills `options` from the command line. Returns an exit code when the program should
// stop at once (0 after --help or --version, 2 after a bad argument, with its message
// printed), and nothing when the game should run.
std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options);

}  // namespace desktop
