// The level reader: any text read as a level file, then checked as kerbside-levels does.
// Nothing may crash, hang or exhaust memory; a record that reads must keep its shape.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "board/level_config.hpp"
#include "fuzz_support.hpp"
#include "tools/levels/level_check.hpp"

namespace Config = Tallowin::Library::LevelBasedGameplay::Config;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kerbside_fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const Config::LevelConfig level = Config::ParseLevelConfig(text, "fuzz.json");
    if (level.gridX < 0 || level.gridY < 0 || level.gridX > Config::LevelLimits::LargestSide ||
        level.gridY > Config::LevelLimits::LargestSide ||
        level.cellMatrix.size() != static_cast<std::size_t>(level.gridY)) {
        std::abort();
    }
    for (const auto& row : level.cellMatrix)
        if (row.cellArray.size() != static_cast<std::size_t>(level.gridX)) std::abort();
    kerbside_levels::LevelProblems(level);
    return 0;
}
