/*
 * Reads boss settings from JSON and builds the default set in code. Both readers fill a fresh
 * local object and assign it only at the end, so a read that throws leaves the caller's object
 * unchanged, and no earlier values mix with the new ones.
 */
#include "game/boss/boss_config.hpp"

#include "board/json_members.hpp"

namespace Game::Scripts::Boss {

namespace JsonMembers = Tallowin::Library::LevelBasedGameplay::Config::JsonMembers;

void from_json(const nlohmann::json& json, BossValues& values) {
    JsonMembers::RequireObject(json, "BossValues");
    BossValues read;
    JsonMembers::ReadMember(json, "levelID", read.levelID);
    JsonMembers::ReadMember(json, "moves", read.moves);
    JsonMembers::ReadMember(json, "timeInSeconds", read.timeInSeconds);
    JsonMembers::ReadMember(json, "reward", read.reward);
    values = read;
}

void from_json(const nlohmann::json& json, BossConfig& config) {
    JsonMembers::RequireObject(json, "BossConfig");
    BossConfig read;
    JsonMembers::ReadMember(json, "enableBoss", read.enableBoss);
    JsonMembers::ReadMember(json, "firstLevelToShow", read.firstLevelToShow);
    JsonMembers::ReadMember(json, "showAgainEveryXLevels", read.showAgainEveryXLevels);
    JsonMembers::ReadMember(json, "bossValues", read.bossValues);
    config = std::move(read);
}

BossConfig BossConfigDefault::GetDefaultConfig() const {
    BossConfig config;
    config.enableBoss = true;
    config.firstLevelToShow = 14;
    config.showAgainEveryXLevels = 5;
    // The first fourteen bosses tighten their limits one by one; the rest share them.
    const int32_t moves[] = {33, 30, 30, 30, 35, 35, 40, 45, 48, 28, 43, 46, 42, 38};
    // Must stay as long as moves, since the loop checks its index against the length of moves
    // alone.
    const int32_t seconds[] = {200, 260, 300, 360, 420, 480, 540, 600, 660, 700, 760, 820, 880, 940};
    constexpr int32_t kEntries = 31;
    constexpr int32_t kFirstFile = 9000;
    constexpr int32_t kReward = 200;
    for (int32_t index = 0; index < kEntries; ++index) {
        // Index 13 is the last one taken from the tables: level 9013 with 38 moves and 940
        // seconds. Index 14 gets level 9014 with 45 moves and 1000 seconds, and the list ends at
        // level 9030.
        const bool early = index < static_cast<int32_t>(std::size(moves));
        config.bossValues.push_back({kFirstFile + index, early ? moves[index] : 45, early ? seconds[index] : 1000,
                                     kReward});
    }
    return config;
}

}  // namespace Game::Scripts::Boss
