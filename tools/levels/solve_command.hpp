#pragma once
// kerbside-levels solve and generate, and the difficulty figures stats adds for a level
// that can be won.
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/levels/generator.hpp"
#include "tools/levels/solver.hpp"

namespace kerbside_levels {

// The waiting slots open when a level starts below the remote unlock levels: all but
// the first and the last of the scene's row.
int SlotsOpenAtStart();

struct SolveCommand {
    std::vector<std::string> files;
    int slots = 0;  // 0: SlotsOpenAtStart()
    kerbside_rules::SolveLimits limits;
    bool json = false;
    bool writeSolutions = false;
};

// One line a file on standard output. Exit 2 when a file cannot be read or played by
// the rules, else 3 when a limit stopped a search, else 1 when a level cannot be won.
int RunSolve(const SolveCommand& command);

struct GenerateCommand {
    kerbside_rules::GenerateOptions options;
    int count = 1;
    std::string output;  // the file, or with a count above one the folder
};

// Exit 2 for options out of range, 3 when no level was found within the attempts.
int RunGenerate(const GenerateCommand& command);

// The difficulty figures of a level for stats, as JSON members and as one text line;
// empty when the rules cannot play the level.
nlohmann::ordered_json DifficultyJson(const kerbside_rules::LevelConfig& level);
std::string DifficultyText(const nlohmann::ordered_json& difficulty);

}  // namespace kerbside_levels
