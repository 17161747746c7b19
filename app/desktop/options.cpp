#include "app/desktop/options.hpp"

#include <filesystem>

#include <CLI/CLI.hpp>

namespace desktop {

namespace {

const CLI::Validator kImageFile(
    [](std::string& path) -> std::string {
        const std::string extension = std::filesystem::path(path).extension().string();
        if (extension == ".png" || extension == ".PNG" || extension == ".bmp" || extension == ".BMP") return {};
        return "a screenshot is written as .png or .bmp: " + path;
    },
    "FILE.png|FILE.bmp");

}  // namespace

std::optional<int> ParseOptions(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Kerbside: tap a passenger to send it to the bus of its colour."};
    app.add_option("--data-dir", options.dataDir, "Directory of the packaged content (Levels/*.json)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--save", options.save, "Save file (default $XDG_DATA_HOME/kerbside/save.sqlite3)");
    app.add_option("--remote-config", options.remoteConfig, "JSON file of remote-configuration values")
        ->check(CLI::ExistingFile);
    app.add_option("--width", options.width, "Window width")->check(CLI::Range(64, 16384))->capture_default_str();
    app.add_option("--height", options.height, "Window height")->check(CLI::Range(64, 16384))->capture_default_str();
    app.add_option("--frames", options.frames, "Run this many frames, then quit")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot, "Write the last frame to this .png or .bmp file")
        ->check(kImageFile);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error);
    }
    return std::nullopt;
}

}  // namespace desktop
