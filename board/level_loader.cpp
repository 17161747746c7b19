/*
 * Finds the level file for a level number, reads it, and recolours it when the order of files has
 * started to repeat. Initialize stores a progression whose order is not empty and whose loop start
 * is at least 1, and SanitizeLevel relies on both when it maps a level number to a position and a
 * count of repeats. LoadLevel uses that position to pick the file and the repeat count to shift
 * the colours. An override file, once set, bypasses the order, the replacement of unplayable
 * levels and the recolouring.
 */
#include "board/level_loader.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace Tallowin::Library::LevelBasedGameplay {
namespace {

// Reducing the step first keeps the sum from overflowing on very long runs.
ColorEnum Shifted(ColorEnum color, int iteration) {
    // White (9) shifted by 1 gives 10 % 10 = 0, which is Green.
    const int shifted = (static_cast<int>(color) + iteration % RealColorCount) % RealColorCount;
    // The remainder keeps the sign in C++, so None (-1) with iteration 10 leaves -1 and is wrapped
    // to 9.
    return static_cast<ColorEnum>(shifted < 0 ? shifted + RealColorCount : shifted);
}

}  // namespace

// Starting from the built-in progression lets levels load even before Initialize is called.
LevelLoader::LevelLoader(engine::Resources resources)
    : _resources(std::move(resources)), _config(Config::DefaultLevelBasedGameplayConfig::DefaultConfig()) {}

void LevelLoader::Initialize(Config::LevelBasedGameplayConfig config) {
    auto& progression = config.BaseProgressionConfig;
    if (progression.Order.empty()) {
        engine::Log::Error("Progression configuration has no level files; playing the built-in order instead");
        const auto fallback = Config::DefaultLevelBasedGameplayConfig::DefaultConfig().BaseProgressionConfig;
        // Order and loop start are replaced together, because the loop start is a position within
        // that order. The reward values of the given configuration stay.
        progression.Order = fallback.Order;
        progression.LoopFrom = fallback.LoopFrom;
    } else if (progression.LoopFrom < 1) {
        // Only the loop start is at fault (a record without it reads 0): the order stays.
        engine::Log::Error(fmt::format("Progression configuration has LoopFrom {}; the list repeats from position 1",
                                       progression.LoopFrom));
        progression.LoopFrom = 1;
    }
    _config = std::move(config);
}

int LevelLoader::SanitizeLevel(int level, int& iteration) const {
    const auto& progression = _config.BaseProgressionConfig;
    const int count = static_cast<int>(progression.Order.size());
    // A loop start beyond the end is pulled back to the last position, which keeps the repeating
    // part at least 1 long and the division below defined.
    const int loopFrom = std::min(progression.LoopFrom, count);
    const int repeating = count - loopFrom + 1;
    // With 6 files and a loop start of 3, 4 positions repeat. Level 7 gives (7 - 6 + 4 - 1) / 4 =
    // 1 and lands on 7 - 4 = 3; level 11 gives iteration 2 and lands on 3 again.
    const int position = std::max(level, 1);
    // Subtract the repeating part as often as needed to land inside the order.
    iteration = position > count ? (position - count + repeating - 1) / repeating : 0;
    return position - iteration * repeating;
}

void LevelLoader::OverrideLevelFile(std::filesystem::path file) { _overrideFile = std::move(file); }

Config::LevelConfig LevelLoader::LoadLevel(int level) const {
    if (_overrideFile) {
        const std::string name = _overrideFile->string();
        engine::Log::Info(fmt::format("Loading Level File: {}", name));
        std::string error;
        const auto text = engine::ReadRegularFile(*_overrideFile, Config::LevelLimits::LargestFileBytes, error);
        if (!text) {
            engine::Log::Error(fmt::format("Level file {} could not be read: {}", name, error));
            return {};
        }
        // An empty override file yields the empty record quietly, instead of the parse error its
        // text would cause.
        return text->empty() ? Config::LevelConfig{} : Config::ParseLevelConfig(*text, name);
    }
    // A file that is missing or gives no board would leave the player on an empty board for
    // good: the next level of the order plays in its place, up to once round the order.
    const int first = std::max(level, 1);
    const int tries = static_cast<int>(_config.BaseProgressionConfig.Order.size());
    // The second condition keeps first + step from overflowing for level numbers near the largest
    // int.
    for (int step = 0; step < tries && first <= std::numeric_limits<int>::max() - step; ++step) {
        const int next = first + step;
        int iteration = 0;
        const int position = SanitizeLevel(next, iteration);
        const int fileNumber = _config.BaseProgressionConfig.Order[static_cast<std::size_t>(position - 1)];
        engine::Log::Info(fmt::format("Loading Level File: {}.json", fileNumber));
        auto record = LoadLevelFile(fileNumber);
        if (HasBoard(record)) {
            // The iteration belongs to the level actually played. With the built-in order, if file
            // 101 of level 6 fails, level 7 takes over: file 1 with its colours shifted by 1.
            Iterate(record, iteration);
            return record;
        }
        engine::Log::Error(fmt::format(
            "Level file Levels/{}.json is missing or has no board; playing the next level of the order in its place",
            fileNumber));
    }
    engine::Log::Error("No level file of the order can be played; the game cannot go on");
    return {};
}

bool LevelLoader::HasBoard(const Config::LevelConfig& level) { return level.gridX > 0 && level.gridY > 0; }

Config::LevelConfig LevelLoader::LoadLevelFile(int fileNumber) const {
    const auto text = _resources.LoadText(fmt::format("Levels/{}", fileNumber));
    // No error is logged here, since LoadLevel reports each file that gives no board.
    if (!text || text->empty()) return {};
    return Config::ParseLevelConfig(*text, fmt::format("Levels/{}.json", fileNumber));
}

// Buses and passengers, tunnel queues included, shift by the same step, so those that shared a
// colour still do, and different real colours stay different.
void LevelLoader::Iterate(Config::LevelConfig& levelConfig, int iteration) {
    if (iteration == 0) return;
    for (auto& bus : levelConfig.busConfigs) bus.color = Shifted(bus.color, iteration);
    for (auto& row : levelConfig.cellMatrix) {
        for (auto& cell : row.cellArray) {
            for (auto& passenger : cell.passengers) passenger.color = Shifted(passenger.color, iteration);
        }
    }
}

}  // namespace Tallowin::Library::LevelBasedGameplay
