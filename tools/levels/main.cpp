// kerbside-levels: checks level files the way the running game reads them, prints their
// per-colour figures, and draws a board as text.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/level_check.hpp"
#include "tools/levels/level_report.hpp"
#include "tools/levels/solve_command.hpp"

namespace {

using kerbside_levels::LevelFile;

// Every problem of every file on standard output, "FILE: problem"; 1 when any was found.
int Validate(const std::vector<std::string>& files) {
    // Stays 0 until some file has a problem, and a later file without one never sets it back.
    int result = 0;
    for (const auto& name : files) {
        const LevelFile file = kerbside_levels::ReadLevelFile(name);
        // A file that gave no level is treated as having one problem, its read error, so
        // LevelProblems runs only on a level that was read and both cases share the same output
        // and exit code.
        const std::vector<std::string> problems =
            file.level ? kerbside_levels::LevelProblems(*file.level) : std::vector<std::string>{file.error};
        for (const auto& problem : problems) std::cout << name << ": " << problem << '\n';
        if (!problems.empty()) result = 1;
    }
    return result;
}

// A file that cannot be read is named on standard error, and the others still print.
int Stats(const std::vector<std::string>& files, bool json) {
    // One unreadable file makes the result 1, but the loop goes on to the files after it.
    int result = 0;
    for (const auto& name : files) {
        const LevelFile file = kerbside_levels::ReadLevelFile(name);
        if (!file.level) {
            std::cerr << name << ": " << file.error << '\n';
            result = 1;
        } else if (json) {
            // The difficulty members are merged into the same object. For a level the rules cannot
            // play DifficultyJson returns an empty object, so the line is still printed, just
            // without those members.
            auto stats = kerbside_levels::StatsJson(name, *file.level);
            stats.update(kerbside_levels::DifficultyJson(*file.level));
            // The indent of -1 keeps the object on one line. The replace handler matters because
            // the file name is part of the object: with the default handler a name that is not
            // valid UTF-8 would make dump throw.
            std::cout << stats.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        } else {
            // The text is worded from the same DifficultyJson figures as the JSON form, so a
            // change to those members has to be followed in DifficultyText.
            std::cout << kerbside_levels::StatsText(name, *file.level)
                      << kerbside_levels::DifficultyText(kerbside_levels::DifficultyJson(*file.level));
        }
    }
    return result;
}

// Takes a single file, so a read error ends the command with 1 at once instead of being collected.
int Show(const std::string& name) {
    const LevelFile file = kerbside_levels::ReadLevelFile(name);
    if (!file.level) {
        std::cerr << name << ": " << file.error << '\n';
        return 1;
    }
    std::cout << kerbside_levels::BoardText(name, *file.level);
    return 0;
}

}  // namespace

// Declares each subcommand with the variables its options fill, parses once, then runs the chosen
// one. CLI11 keeps references to those variables, so they are locals of main that live until after
// the parse.
int main(int argc, char** argv) {
    CLI::App app{"Checks Kerbside level files as the game reads them, prints their figures, and draws a board."};
    // Exactly one subcommand has to be given. The chain of tests at the end relies on this when it
    // falls through to Show.
    app.require_subcommand(1);

    std::vector<std::string> validateFiles;
    auto* validate = app.add_subcommand(
        "validate", "Report, one line each as FILE: problem, everything that keeps the game from playing a level "
                    "through; exit 1 when there is any");
    validate->add_option("FILE", validateFiles, "Level files")->required();

    std::vector<std::string> statsFiles;
    bool json = false;
    auto* stats = app.add_subcommand("stats", "Per-colour passengers, reserved passengers, bus seats and reserved "
                                              "seats, the tunnels, and whether the seats match");
    stats->add_option("FILE", statsFiles, "Level files")->required();
    stats->add_flag("--json", json, "One JSON object a line instead of text");

    // Options that are not given leave the defaults of SolveCommand in place. Its slots default of
    // 0 lies outside the range accepted below, so 0 can only mean that --slots was absent, and
    // RunSolve then takes the slots open at the start.
    kerbside_levels::SolveCommand solveCommand;
    auto* solve = app.add_subcommand(
        "solve", "Decide whether each level can be won under the game's rules, with the winning taps, the fewest "
                 "open waiting slots that still win and the states explored; exit 1 when one cannot be won, 2 for a "
                 "file that cannot be read, 3 when a limit stopped a search");
    solve->add_option("FILE", solveCommand.files, "Level files")->required();
    solve->add_option("--slots", solveCommand.slots, "Open waiting slots (default: those open at the start)")
        ->check(CLI::Range(1, kerbside_rules::kMaxSlots));
    // Both bounds are spelled as 64-bit values so that the range is checked in the same type as
    // maxStates.
    solve->add_option("--max-states", solveCommand.limits.maxStates, "Stop a search after this many states")
        ->check(CLI::Range(std::int64_t{1}, std::int64_t{1'000'000'000}));
    // From a millisecond up to 86400 seconds, which is one day; zero is refused.
    solve->add_option("--timeout", solveCommand.limits.timeoutSeconds, "Stop a search after this many seconds")
        ->check(CLI::Range(0.001, 86400.0));
    solve->add_flag("--json", solveCommand.json, "One JSON object a file");
    solve->add_flag("--write-solutions", solveCommand.writeSolutions,
                    "Write the winning taps as a kerbside-sim script beside each level that can be won (.solution)");

    kerbside_levels::GenerateCommand generateCommand;
    // These options carry no range checks of their own. RunGenerate hands them to OptionsProblem
    // and returns 2 when it objects, the same code a parse error gives.
    auto& gen = generateCommand.options;
    // Has to be set before the options are declared: capture_default_str copies the value a
    // variable holds at that moment into the help text.
    gen.openSlots = kerbside_levels::SlotsOpenAtStart();
    auto* generate = app.add_subcommand(
        "generate", "Make levels the solver proves winnable within the moves with exactly the given slack; exit 3 "
                    "when none is found");
    generate->add_option("--seed", gen.seed, "The same seed and options make the same file")->required();
    generate->add_option("--cols", gen.cols, "Columns")->capture_default_str();
    generate->add_option("--rows", gen.rows, "Rows")->capture_default_str();
    generate->add_option("--colours", gen.colours, "Colours of the buses and passengers")->capture_default_str();
    // The default is put in words here, as there is no capture_default_str to show the stored
    // value.
    generate->add_option("--buses", gen.buses, "Buses (default: as many as the moves allow)");
    generate->add_option("--tunnels", gen.tunnels, "Tunnels of two to four passengers")->capture_default_str();
    generate->add_option("--reserved", gen.reserved, "Reserved passengers and seats")->capture_default_str();
    generate->add_option("--secret", gen.secret, "Secret passengers")->capture_default_str();
    generate->add_option("--walls", gen.walls, "Walls")->capture_default_str();
    generate->add_option("--max-moves", gen.maxMoves, "Taps a win may take")->capture_default_str();
    generate->add_option("--slack", gen.slack, "Open slots the level leaves spare; 0 needs them all")->capture_default_str();
    generate->add_option("--slots", gen.openSlots, "Open waiting slots")->capture_default_str();
    generate->add_option("--attempts", gen.attempts, "Random boards tried a level")->capture_default_str();
    generate->add_option("--max-states", gen.limits.maxStates, "Give up a board whose search passes this many states")
        ->capture_default_str();
    // With the default count of 1 the -o path is the level file itself; from 2 upwards it is a
    // folder.
    generate->add_option("--count", generateCommand.count, "Levels to make, written as 1.json ... into the -o folder");
    generate->add_option("-o", generateCommand.output, "The level file, or the folder with --count")->required();

    std::string showFile;
    auto* show = app.add_subcommand("show", "Draw the board as text under its exit row, and list the tunnels and buses");
    show->add_option("FILE", showFile, "Level file")->required();

    try {
        // CLI11 also leaves parse by an exception when help is asked for, so this handler sees
        // both help and real errors.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help is no failure; an option out of range is bad input, like a bad file.
        const int code = app.exit(error);
        // exit prints the message and returns 0 for help. Its other codes are folded into 2, so a
        // missing required option, 106 in CLI11, ends the program with 2.
        return code == 0 ? 0 : 2;
    }
    // An App tests true once it was named on the command line, so just one of these commands runs.
    if (*validate) return Validate(validateFiles);
    if (*stats) return Stats(statsFiles, json);
    if (*solve) return kerbside_levels::RunSolve(solveCommand);
    if (*generate) return kerbside_levels::RunGenerate(generateCommand);
    return Show(showFile);
}
