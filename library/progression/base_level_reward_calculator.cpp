/*
 * Fetches the reward list from the remote config in Awake and keeps it, with an empty
 * configuration as fallback.
 */
#include "library/progression/base_level_reward_calculator.hpp"

#include "library/services/remote_config_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

void BaseLevelRewardCalculator::Awake() {
    _levelRewards =
        Library::Config::RemoteConfigAPI::Get("LEVEL_REWARDS", std::make_shared<Config::LevelRewardsConfig>());
}

}  // namespace Tallowin::Library::LevelBasedGameplay
