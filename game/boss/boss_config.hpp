#pragma once
// The boss tuning record, as the remote configuration delivers it under
// "BOSS_CONFIG_v2_1", and the built-in default used when it delivers nothing.
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/component.hpp"

namespace Game::Scripts::Boss {

// One boss: the level file played, its move and time limits, and its coin reward.
struct BossValues {
    int32_t levelID = 0;
    int32_t moves = 0;
    int32_t timeInSeconds = 0;
    int32_t reward = 0;
    bool operator==(const BossValues&) const = default;
};

struct BossConfig {
    bool enableBoss = false;
    int32_t firstLevelToShow = 0;
    int32_t showAgainEveryXLevels = 0;
    std::vector<BossValues> bossValues;  // played in order, then again from the first
    bool operator==(const BossConfig&) const = default;
};

// A member missing from the text keeps the record's default; a member of the wrong type
// throws nlohmann's type_error naming it.
void from_json(const nlohmann::json& json, BossValues& values);
void from_json(const nlohmann::json& json, BossConfig& config);

class BossConfigDefault final : public engine::Component {
public:
    // A new record on every call: bosses on from level 14, every 5 levels, 31 entries.
    BossConfig GetDefaultConfig() const;
};

}  // namespace Game::Scripts::Boss
