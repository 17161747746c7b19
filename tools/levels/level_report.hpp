#pragma once
// What kerbside-levels prints about a level: its LevelMetaData figures, as text or as
// one JSON object, and the board drawn as text.
#include <string>

#include <nlohmann/json.hpp>

#include "tools/levels/level_check.hpp"

namespace kerbside_levels {

using Json = nlohmann::ordered_json;

// Size, tunnels, winnable in LevelMetaData's sense, and a table of the colours in use.
std::string StatsText(const std::string& name, const LevelConfig& level);
// Every LevelMetaData field and derived figure under its own name.
Json StatsJson(const std::string& name, const LevelConfig& level);
// One fixed-width text cell per grid cell under a row of exits, then the tunnels'
// queues, the bus line and a legend.
std::string BoardText(const std::string& name, const LevelConfig& level);

}  // namespace kerbside_levels
