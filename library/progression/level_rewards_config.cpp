/*
 * Builds the per-level reward list from a JSON object, assigning it only after the whole read, so
 * a read that throws leaves the caller's list unchanged.
 */
#include "library/progression/level_rewards_config.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "board/json_members.hpp"

namespace Tallowin::Library::LevelBasedGameplay::Config {

void from_json(const nlohmann::json& json, LevelRewardsConfig& config) {
    JsonMembers::RequireObject(json, "LevelRewardsConfig");
    LevelRewardsConfig read;
    JsonMembers::ReadMember(json, "levelRewards", read.levelRewards);
    config = std::move(read);
}

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
