/*
 * Runs the solver and the generator for the command line and turns their results into console
 * lines, files and exit codes. RunSolve collects the figures of each playable level in one JSON
 * report and prints either that or the line SolveLine words from it, so both forms show the same
 * numbers. RunGenerate writes its levels one after another and stops at the first failure.
 * DifficultyJson measures a level with the slots open at the start, and DifficultyText puts the
 * result into words.
 */
#include "tools/levels/solve_command.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <fmt/format.h>

#include "app/scene/waiting_slots.hpp"
#include "tools/levels/difficulty.hpp"
#include "tools/levels/level_check.hpp"

namespace kerbside_levels {
namespace {

using kerbside_rules::BoardRules;
using kerbside_rules::Stopped;
using Json = nlohmann::ordered_json;

constexpr int kExitUnsolvable = 1;
constexpr int kExitBadInput = 2;
constexpr int kExitStopped = 3;

// Anything but Timeout is named "max-states", so callers have to rule out Stopped::No first.
const char* StoppedName(Stopped stopped) { return stopped == Stopped::Timeout ? "timeout" : "max-states"; }

// An undecided search becomes null, which keeps it apart from false, a proven "cannot be won".
Json Verdict(const std::optional<bool>& solvable) { return solvable ? Json(*solvable) : Json(); }

Json OrNull(const std::optional<int>& value) { return value ? Json(*value) : Json(); }

// Takes a fraction, not a percentage: 0.1234 prints as 12.34%.
std::string Share(double share) { return fmt::format("{:.2f}%", share * 100.0); }

bool WriteText(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps line ends as they are in the text on every platform. An existing file is
    // replaced.
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// Words a report built by RunSolve and depends on its member names and types. The report is const,
// so reading a member that is absent is not allowed; "stopped" is therefore read only in the
// branch for an undecided level.
std::string SolveLine(const Json& report) {
    std::string line = report["file"].get<std::string>() + ": ";
    if (report["solvable"].is_null()) {
        line += fmt::format("not decided, stopped by {}", report["stopped"].get<std::string>());
    } else if (report["solvable"].get<bool>()) {
        line += fmt::format("won in {} moves", report["moves"].get<int>());
    } else {
        line += "cannot be won";
    }
    line += fmt::format(" ({} states, {:.1f} ms)", report["states"].get<std::int64_t>(), report["ms"].get<double>());
    // slack is read as a number whenever slots_needed is set, so the two have to be filled
    // together; a null slack would make get throw.
    if (!report["slots_needed"].is_null())
        line += fmt::format("; needs {} open slots, slack {}", report["slots_needed"].get<int>(), report["slack"].get<int>());
    if (!report["taps"].empty()) {
        std::vector<std::string> taps;
        // Each tap is printed as column,row, so [3,2] and [0,1] become "3,2 0,1".
        for (const auto& tap : report["taps"]) taps.push_back(fmt::format("{},{}", tap[0].get<int>(), tap[1].get<int>()));
        line += "; taps " + fmt::format("{}", fmt::join(taps, " "));
    }
    return line;
}

}  // namespace

int SlotsOpenAtStart() { return scene_content::kWaitingSlotCount - 2; }

int RunSolve(const SolveCommand& command) {
    // Zero or less stands for "not given".
    const int slots = command.slots > 0 ? command.slots : SlotsOpenAtStart();
    int result = 0;
    for (const auto& name : command.files) {
        const LevelFile file = ReadLevelFile(name);
        if (!file.level) {
            std::cerr << name << ": " << file.error << '\n';
            result = std::max(result, kExitBadInput);
            continue;
        }
        // Gives either the playable rules or a text saying why there are none. Measure below works
        // from the level itself; the rules are kept for the board width and the solution script.
        auto rules = kerbside_rules::RulesOf(*file.level, slots);
        if (const auto* error = std::get_if<std::string>(&rules)) {
            std::cerr << name << ": cannot be played: " << *error << '\n';
            result = std::max(result, kExitBadInput);
            continue;
        }
        const kerbside_rules::Difficulty difficulty =
            kerbside_rules::Measure(*file.level, slots, scene_content::kWaitingSlotCount, command.limits);
        const kerbside_rules::Solution& solution = difficulty.solution;
        const BoardRules& board = std::get<BoardRules>(rules);

        // The JSON type keeps insertion order, so the order of these assignments is the order of
        // members in the --json output.
        Json report{{"file", name}, {"solvable", Verdict(solution.solvable)}};
        // The member is left out altogether when the search ran to its end.
        if (solution.stopped != Stopped::No) report["stopped"] = StoppedName(solution.stopped);
        Json taps = Json::array();
        // Cells are numbered row by row. On a board 6 wide, cell 15 gives column 15 % 6 = 3 and
        // row 15 / 6 = 2.
        for (const int cell : solution.taps) taps.push_back({cell % board.GridX(), cell / board.GridX()});
        report["taps"] = taps;
        report["moves"] = solution.taps.size();
        report["states"] = solution.states;
        // Rounded to a tenth of a millisecond: 12.34 becomes 123.4, then 123, then 12.3.
        report["ms"] = std::round(solution.ms * 10.0) / 10.0;
        report["slots_needed"] = OrNull(difficulty.slotsNeeded);
        report["slack"] = OrNull(difficulty.slack);
        std::cout << (command.json ? report.dump() : SolveLine(report)) << '\n';

        // The stop is tested first because the other branch dereferences solvable, which Solve
        // leaves empty when a limit ended the search.
        if (solution.stopped != Stopped::No) result = std::max(result, kExitStopped);
        else if (!*solution.solvable) result = std::max(result, kExitUnsolvable);
        // Comparing the optional with true is false for an empty one as well, so an undecided
        // level writes no script.
        if (command.writeSolutions && solution.solvable == true) {
            std::filesystem::path script(name);
            // Only the extension changes, so levels/12.json gets levels/12.solution in the same
            // folder, replacing one already there.
            script.replace_extension(".solution");
            if (!WriteText(script, kerbside_rules::SolutionScript(board, solution.taps))) {
                std::cerr << script.string() << ": cannot be written\n";
                result = std::max(result, kExitBadInput);
            }
        }
    }
    return result;
}

int RunGenerate(const GenerateCommand& command) {
    // Options and count are checked before anything touches the disk, so bad input leaves no
    // folder behind.
    if (const auto problem = kerbside_rules::OptionsProblem(command.options)) {
        std::cerr << "generate: " << *problem << '\n';
        return kExitBadInput;
    }
    if (command.count < 1) {
        std::cerr << "generate: --count " << command.count << ": at least one level\n";
        return kExitBadInput;
    }
    if (command.count > 1) {
        std::error_code error;
        // A folder that already exists is no error, and the error_code overload reports a failure
        // here instead of throwing.
        std::filesystem::create_directories(command.output, error);
        if (error) {
            std::cerr << command.output << ": cannot make the folder: " << error.message() << '\n';
            return kExitBadInput;
        }
    }
    // A copy, because the command is const and the seed advances from level to level.
    kerbside_rules::GenerateOptions options = command.options;
    // With seed 7 and count 3 the levels come from seeds 7, 8 and 9, so 2.json can be made again
    // alone with seed 8. A failure partway leaves the levels already written in place.
    for (int i = 1; i <= command.count; ++i) {
        const auto generated = kerbside_rules::Generate(options);
        if (!generated) {
            // With 5 open slots and a slack of 1 this says "needing 4 of 5". The seed shown is
            // that of the level that failed, not the first of the batch.
            std::cerr << fmt::format("generate: no level needing {} of {} open slots found in {} attempts of seed {}\n",
                                     options.openSlots - options.slack, options.openSlots, options.attempts,
                                     options.seed);
            return kExitStopped;
        }
        const std::filesystem::path path =
            command.count > 1 ? std::filesystem::path(command.output) / fmt::format("{}.json", i)
                              : std::filesystem::path(command.output);
        if (!WriteText(path, kerbside_rules::LevelFileText(generated->level))) {
            std::cerr << path.string() << ": cannot be written\n";
            return kExitBadInput;
        }
        std::cout << fmt::format("{}: {} moves, needs {} of {} open slots, {} states, attempt {}\n", path.string(),
                                 generated->solution.taps.size(), generated->slotsNeeded, options.openSlots,
                                 generated->solution.states, generated->attempts);
        ++options.seed;  // the next level of a batch is the next seed's
    }
    return 0;
}

Json DifficultyJson(const kerbside_rules::LevelConfig& level) {
    const int slots = SlotsOpenAtStart();
    // Measuring is skipped when the rules refuse the level. The reason is dropped here, and the
    // empty object is what DifficultyText recognises.
    if (!std::holds_alternative<BoardRules>(kerbside_rules::RulesOf(level, slots))) return Json::object();
    // The empty braces stand for default limits, so the --max-states and --timeout of solve have
    // no effect on these figures.
    const auto difficulty = kerbside_rules::Measure(level, slots, scene_content::kWaitingSlotCount, {}, true);
    // moves is null unless a win was found, so that an empty tap list is not shown as a win in 0
    // moves.
    Json json{{"solvable", Verdict(difficulty.solution.solvable)},
              {"moves", difficulty.solution.solvable == true ? Json(difficulty.solution.taps.size()) : Json()},
              {"open_slots", slots},
              {"slots_needed", OrNull(difficulty.slotsNeeded)},
              {"slack", OrNull(difficulty.slack)},
              {"states", difficulty.solution.states},
              {"random_win_share", difficulty.randomWinShare},
              {"boarding_win_share", difficulty.boardingWinShare}};
    return json;
}

// The order of the tests matters: an empty object has no members to read, and a null verdict
// cannot be read as a bool. Only a level that can be won reaches the full line.
std::string DifficultyText(const Json& difficulty) {
    if (difficulty.empty()) return "  difficulty: the rules cannot play this level\n";
    if (difficulty["solvable"].is_null()) return "  difficulty: not decided, the search was stopped\n";
    if (!difficulty["solvable"].get<bool>())
        return fmt::format("  difficulty: cannot be won with {} open slots ({} states)\n", difficulty["open_slots"].get<int>(),
                           difficulty["states"].get<std::int64_t>());
    // The needed slots and the slack may be null even for a level that can be won, and then print
    // as "?".
    const auto figure = [](const Json& value) { return value.is_null() ? std::string("?") : value.dump(); };
    return fmt::format(
        "  difficulty: {} moves, needs {} of {} open slots (slack {}), {} states, random players win {}, "
        "those who seat a passenger whenever they can {}\n",
        difficulty["moves"].get<int>(), figure(difficulty["slots_needed"]), difficulty["open_slots"].get<int>(),
        figure(difficulty["slack"]), difficulty["states"].get<std::int64_t>(),
        Share(difficulty["random_win_share"].get<double>()), Share(difficulty["boarding_win_share"].get<double>()));
}

}  // namespace kerbside_levels
