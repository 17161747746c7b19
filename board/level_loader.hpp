#pragma once
// Turns the endless level count into level records: maps a level number onto a position
// of the configured order, reads that level file, and shifts every colour of the level on
// each pass through the repeating part of the order after the first.
#include <filesystem>
#include <optional>

#include "board/level_based_gameplay_config.hpp"
#include "board/level_config.hpp"
#include "engine/resources.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

class LevelLoader {
public:
    // Until Initialize is called the loader plays the built-in order.
    explicit LevelLoader(engine::Resources resources);

    // An empty order is logged as an error and replaced by the built-in order; a LoopFrom
    // below 1 (or missing) is logged as an error and played as 1, keeping the order.
    void Initialize(Config::LevelBasedGameplayConfig config);

    // From now on every level plays `file` as written (no colour shift) in place of the
    // file the order names: a tool's way to try one level file in the real flow.
    void OverrideLevelFile(std::filesystem::path file);

    // A fresh record read from the file that plays `level` (values below 1 act as 1). A
    // file that is missing, empty, unreadable or without cells is logged and the next
    // level of the order plays in its place; when none of the order's files gives a board,
    // an empty record, logged. An overriding file is read as it is.
    Config::LevelConfig LoadLevel(int level) const;
    // Whether the record has cells to play on.
    static bool HasBoard(const Config::LevelConfig& level);

    // A fresh record read from the file Levels/{fileNumber} as written (no colour shift,
    // no override, no "Loading Level File" line): how levels outside the progression
    // order are read. An empty record when the file is missing, empty or unreadable.
    Config::LevelConfig LoadLevelFile(int fileNumber) const;

    // The position (from 1) in the order that plays `level`; `iteration` receives the
    // number of completed passes through the repeating part (0 on the first pass).
    int SanitizeLevel(int level, int& iteration) const;

    // Shifts the colour of every bus and every passenger (walls included) by `iteration`,
    // modulo the number of real colours; None counts as one step before Green.
    static void Iterate(Config::LevelConfig& levelConfig, int iteration);

private:
    engine::Resources _resources;
    Config::LevelBasedGameplayConfig _config;
    std::optional<std::filesystem::path> _overrideFile;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
