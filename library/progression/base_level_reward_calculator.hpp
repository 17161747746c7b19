#pragma once
// The level reward calculator: a flat 100 coins for every level. It loads the remote
// per-level reward list when it is added to the scene, but does not use it yet.
#include <memory>

#include "engine/component.hpp"
#include "library/progression/level_rewards_config.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

class BaseLevelRewardCalculator final : public engine::Component {
public:
    static constexpr int kReward = 100;

    // Reads "LEVEL_REWARDS" (an empty list by default).
    void Awake() override;
    int Execute() const { return kReward; }

private:
    std::shared_ptr<Config::LevelRewardsConfig> _levelRewards;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
