#pragma once
// The per-level coin rewards of the remote value "LEVEL_REWARDS". Loaded by the reward
// calculator; the completion flow pays the progression's RewardBase instead.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tallowin::Library::LevelBasedGameplay::Config {

struct LevelRewardsConfig {
    std::vector<int32_t> levelRewards;

    bool operator==(const LevelRewardsConfig&) const = default;
};

void from_json(const nlohmann::json& json, LevelRewardsConfig& config);

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
