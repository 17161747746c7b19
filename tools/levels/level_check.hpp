#pragma once
// Reading a level file with the game's own strict reader, and the problems of a level
// that a designer must fix before the running game can play it through.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/level_config.hpp"

namespace kerbside_levels {

using LevelConfig = Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

// The record read from a level file, or, when there is none, why it could not be read.
struct LevelFile {
    std::optional<LevelConfig> level;
    std::string error;
};

// Reads the text with ParseLevelConfig and turns the error it logs into `error`.
LevelFile ReadLevelText(const std::string& text, const std::string& name);
LevelFile ReadLevelFile(const std::filesystem::path& path);

// One sentence per problem, in this order: the bus line, bus entries, passenger entries
// (row by row), per-colour seats and reserved seats, tunnels, and every passenger that no
// sequence of taps can ever free (walled in by walls and tunnels for good), by its cell.
// Empty for a playable level.
std::vector<std::string> LevelProblems(const LevelConfig& level);

}  // namespace kerbside_levels
