/*
 * Declares the command line with CLI11, bound directly to the caller's Options, and parses it.
 * Options not given keep the values the struct came with, which is how the rest of the program can
 * tell a default from a choice. Checks run during the parse and report by exception, so bad values
 * and unknown options end in the same handler. After a failure the struct may be partly filled.
 */
#include "app/desktop/options.hpp"

#include <charconv>
#include <filesystem>

#include <CLI/CLI.hpp>

namespace desktop {

namespace {

constexpr int kSmallestWindow = 64;
constexpr int kLargestWindow = 16384;

// CLI11 takes an empty result as acceptance and other text as the error message. The spellings
// accepted here are all recognised by WriteImageFile, so a name that passes is not refused for its
// extension after the whole run.
const CLI::Validator kImageFile(
    [](std::string& path) -> std::string {
        const std::string extension = std::filesystem::path(path).extension().string();
        if (extension == ".png" || extension == ".PNG" || extension == ".bmp" || extension == ".BMP") return {};
        return "a screenshot is written as .png or .bmp: " + path;
    },
    "FILE.png|FILE.bmp");

// "540x960" into a size within the window limits.
std::optional<WindowSize> ParseWindowSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    WindowSize size;
    const char* end = text.data() + text.size();
    const auto width = std::from_chars(text.data(), text.data() + x, size.width);
    const auto height = std::from_chars(text.data() + x + 1, end, size.height);
    // Both numbers must use up their whole part of the text, as from_chars stops quietly at the
    // first foreign character. "540x960" passes; "540x960x2" stops at the second x, "x960" has no
    // width, and a number too large for int sets the error code. A negative side parses but fails
    // the limits below.
    if (width.ec != std::errc() || width.ptr != text.data() + x || height.ec != std::errc() || height.ptr != end)
        return std::nullopt;
    const auto fits = [](int side) { return side >= kSmallestWindow && side <= kLargestWindow; };
    if (!fits(size.width) || !fits(size.height)) return std::nullopt;
    return size;
}

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Kerbside: tap a passenger to send it to the bus of its colour."};
    app.set_version_flag("--version", std::string("kerbside ") + KERBSIDE_VERSION);
    app.add_option("--data-dir", options.dataDir,
                   "Content folder (default: ../share/kerbside/content from the game, else content/ beside it, "
                   "else the source tree's)");
    app.add_option("--save", options.save, "Save file (default: $XDG_DATA_HOME/kerbside/save.sqlite3)")
        ->check(CLI::Validator(
            [](std::string& path) { return path.empty() ? std::string("an empty path names no file") : std::string(); },
            "PATH"));
    app.add_option("--remote-config", options.remoteConfig, "JSON file of remote-configuration values (default: none)")
        ->check(CLI::ExistingFile);
    app.add_option_function<std::string>(
           "--window",
           [&options](const std::string& text) {
               // The text is parsed here rather than by a validator because the result is a
               // struct. The exception is one of CLI11's parse errors, so it is printed and turned
               // into an exit code like the built-in checks.
               const auto size = ParseWindowSize(text);
               if (!size)
                   throw CLI::ValidationError("--window", "give the size as WxH, each side from " +
                                                              std::to_string(kSmallestWindow) + " to " +
                                                              std::to_string(kLargestWindow) + ": " + text);
               options.window = *size;
           },
           "Window size in screen points (default: the last size, else 9:16 fitting the screen)")
        ->type_name("WxH");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (default: as last time; F11 toggles)");
    app.add_flag("--verbose", options.verbose, "Print info lines too (default: warnings and errors only)");
    app.add_flag("--no-analytics", options.noAnalytics,
                 "Write no analytics file (default: analytics.jsonl next to the save)");
    app.add_option("--frames", options.frames, "Run this many frames, then quit (default: until closed)")
        ->check(CLI::PositiveNumber);
    // The transformer replaces the word with the enum's value before it is stored, so "ON" gives
    // Antialias::On and an unknown word is an error.
    app.add_option("--antialias", options.antialias,
                   "Multisampled edges: auto (on a graphics card, off on a software renderer), on or off (default: auto)")
        ->transform(CLI::CheckedTransformer(
            std::map<std::string, Antialias>{{"auto", Antialias::Auto}, {"on", Antialias::On}, {"off", Antialias::Off}},
            CLI::ignore_case));
    app.add_option("--benchmark-frames", options.benchmarkFrames,
                   "Render this many frames as fast as possible, tapping a passenger every half second, print "
                   "one JSON line of figures and quit; plays in a save of its own (default: off)")
        ->check(CLI::PositiveNumber);
    app.add_option("--benchmark-level", options.benchmarkLevel, "The level --benchmark-frames plays (default: 1)")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this .png or .bmp file (default: none)")
        ->check(kImageFile);
    // Help and version arrive as exceptions derived from ParseError, so they must be caught before
    // it; otherwise they would count as bad arguments. For real errors, exit is called for the
    // message it prints, and CLI11's own code is replaced by the program's.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        app.exit(error);
        return kBadOptionsExit;
    }
    return std::nullopt;
}

}  // namespace desktop
