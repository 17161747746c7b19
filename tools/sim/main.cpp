// kerbside-sim: plays the real game headless from a script of player actions and prints
// one JSON object a line for everything that happens.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>

#include <CLI/CLI.hpp>

#include "app/scene/content_folder.hpp"
#include "tools/sim/arguments.hpp"
#include "tools/sim/simulator.hpp"

namespace {

namespace fs = std::filesystem;

// Exit code for bad arguments, a missing content folder, a script that cannot be opened and a
// StartError from the simulator. Script lines that fail later are reported as events and leave the
// exit code at 0.
constexpr int kStartFailure = 2;

// Writes to standard error, which keeps the message out of the JSON lines on standard output.
void Fail(const std::string& message) { std::cerr << "kerbside-sim: " << message << '\n'; }

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Plays Kerbside headless from a script of player actions, one action a line:\n"
                 "  tap X Y | click NAME | wait S | until win|lose|interactive [MAX] | buttons | # comment\n"
                 "and prints one JSON object a line for everything the game does."};
    kerbside_sim::SimOptions options;
    std::string dataDir;
    // "-" means standard input, so a run without --script reads its actions from there.
    std::string script = "-";
    std::optional<std::string> remoteConfig;
    std::optional<std::string> levelFile;
    app.add_option("--data-dir", dataDir, "Content folder (default: KERBSIDE_CONTENT, else ../share/kerbside/content "
                                          "from the executable, else content/ beside it, else the source tree's)");
    app.add_option("--save", options.save, "Key/value store file, or :memory:")
        ->check(kerbside_sim::NonEmptyPath)
        ->capture_default_str();
    app.add_option("--remote-config", remoteConfig, "JSON file of remote-configuration values")
        ->check(kerbside_sim::RegularReadableFile);
    app.add_option("--level", options.level, "Store this level number before the start")->check(CLI::PositiveNumber);
    app.add_option("--lives", options.lives, "Store this number of lives before the start")->check(CLI::NonNegativeNumber);
    app.add_option("--coins", options.coins, "Store this coin balance before the start")->check(CLI::NonNegativeNumber);
    app.add_option("--level-file", levelFile,
                   "Play this level file whenever a level starts (at level 1 the tutorial points at its passengers)")
        ->check(kerbside_sim::RegularReadableFile);
    app.add_option("--dt", options.dt, "Frame time in seconds")->check(kerbside_sim::FrameTime)->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of the scene's random source")->capture_default_str();
    app.add_option("--script", script, "Script file, or - for standard input")
        ->check(kerbside_sim::ScriptSource)
        ->capture_default_str();
    // CLI11 throws for --help too; exit prints the fitting text and returns 0 in that case alone.
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help is no failure; every bad argument is, with the same code as a bad start.
        const int code = app.exit(error);
        return code == 0 ? 0 : kStartFailure;
    }

    // --data-dir, else KERBSIDE_CONTENT, else the folder found next to the executable.
    std::optional<fs::path> given;
    // An empty string means the option was not given, so the environment variable is asked only
    // then.
    if (!dataDir.empty()) given = dataDir;
    else if (const char* fromEnvironment = std::getenv("KERBSIDE_CONTENT")) given = fs::path(fromEnvironment);
    const scene_content::ContentSearch content =
        scene_content::FindContent(given, scene_content::RunningExecutable(argv[0]), KERBSIDE_CONTENT_DIR);
    if (!content.folder) {
        Fail(content.error);
        return kStartFailure;
    }
    options.dataDir = *content.folder;
    // Both stay empty when their option is absent; the simulator then takes an in-memory
    // configuration and the progression's own level files.
    if (remoteConfig) options.remoteConfig = *remoteConfig;
    if (levelFile) options.levelFile = *levelFile;

    // Opened before the simulator is built, so a script that cannot be opened ends the run before
    // --level, --lives or --coins is written to the store.
    std::ifstream scriptFile;
    if (script != "-") {
        scriptFile.open(script);
        if (!scriptFile.is_open()) {
            Fail("cannot open the script " + script);
            return kStartFailure;
        }
    }
    // This may refer to scriptFile, which therefore has to stay in scope until RunScript returns.
    std::istream& input = script == "-" ? std::cin : scriptFile;

    try {
        // The callback can run while the constructor is still at work, for log lines and a refused
        // level file. std::endl flushes after each object, so a program reading the output through
        // a pipe gets every event as it happens.
        kerbside_sim::Simulator sim(options, [](const kerbside_sim::Json& line) { std::cout << kerbside_sim::JsonLine(line) << std::endl; });
        sim.Start();
        sim.RunScript(input);
    } catch (const kerbside_sim::StartError& error) {
        Fail(error.what());
        return kStartFailure;
    }
    return 0;
}
