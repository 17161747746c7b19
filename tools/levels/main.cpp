// kerbside-levels: checks level files the way the running game reads them, prints their
// per-colour figures, and draws a board as text.
#include <iostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tools/levels/level_check.hpp"
#include "tools/levels/level_report.hpp"

namespace {

using kerbside_levels::LevelFile;

// Every problem of every file on standard output, "FILE: problem"; 1 when any was found.
int Validate(const std::vector<std::string>& files) {
    int result = 0;
    for (const auto& name : files) {
        const LevelFile file = kerbside_levels::ReadLevelFile(name);
        const std::vector<std::string> problems =
            file.level ? kerbside_levels::LevelProblems(*file.level) : std::vector<std::string>{file.error};
        for (const auto& problem : problems) std::cout << name << ": " << problem << '\n';
        if (!problems.empty()) result = 1;
    }
    return result;
}

// A file that cannot be read is named on standard error, and the others still print.
int Stats(const std::vector<std::string>& files, bool json) {
    int result = 0;
    for (const auto& name : files) {
        const LevelFile file = kerbside_levels::ReadLevelFile(name);
        if (!file.level) {
            std::cerr << name << ": " << file.error << '\n';
            result = 1;
        } else if (json) {
            std::cout << kerbside_levels::StatsJson(name, *file.level).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        } else {
            std::cout << kerbside_levels::StatsText(name, *file.level);
        }
    }
    return result;
}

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

int main(int argc, char** argv) {
    CLI::App app{"Checks Kerbside level files as the game reads them, prints their figures, and draws a board."};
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

    std::string showFile;
    auto* show = app.add_subcommand("show", "Draw the board as text under its exit row, and list the tunnels and buses");
    show->add_option("FILE", showFile, "Level file")->required();

    CLI11_PARSE(app, argc, argv);
    if (*validate) return Validate(validateFiles);
    if (*stats) return Stats(statsFiles, json);
    return Show(showFile);
}
