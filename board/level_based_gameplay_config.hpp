#pragma once
// The progression configuration, read from the remote value "PROGRESSION_v1.0": which
// level file each level number plays, where the order repeats, and how coin rewards grow.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Tallowin::Library::LevelBasedGameplay::Config {

struct BaseProgressionConfig {
    // Level file numbers in play order; position p (from 1) plays Order[p - 1].
    std::vector<int32_t> Order;
    // Position (from 1) the order repeats from once it runs out.
    int32_t LoopFrom = 0;
    float RewardBase = 0.0F;
    // Growth factor of the coin reward per level.
    float RewardIncement = 0.0F;

    bool operator==(const BaseProgressionConfig&) const = default;
};

struct CostConfig {
    int32_t Coins = 0;
    int32_t RewardedVideos = 0;

    bool operator==(const CostConfig&) const = default;
};

struct ChallengeLevelConfig {
    int32_t LevelID = 0;
    int32_t UnlocksAtLevel = 0;
    CostConfig Cost;

    bool operator==(const ChallengeLevelConfig&) const = default;
};

struct LevelBasedGameplayConfig {
    Config::BaseProgressionConfig BaseProgressionConfig;
    // Carried to the progression service's listeners; nothing in the level flow acts on them.
    std::vector<ChallengeLevelConfig> ChallengeLevels;

    // RewardBase x RewardIncement^(level - 1), rounded up to a whole coin and then up to a
    // multiple of ten.
    int32_t GetCoinReward(int level) const;

    bool operator==(const LevelBasedGameplayConfig&) const = default;
};

class DefaultLevelBasedGameplayConfig {
public:
    // A new record on every call: order 1, 2, 3, 4, 100, 101 looping from 1, reward 100
    // growing by 1.0, and one challenge level.
    static LevelBasedGameplayConfig DefaultConfig();
};

void to_json(nlohmann::json& json, const BaseProgressionConfig& config);
void from_json(const nlohmann::json& json, BaseProgressionConfig& config);
void to_json(nlohmann::json& json, const CostConfig& cost);
void from_json(const nlohmann::json& json, CostConfig& cost);
void to_json(nlohmann::json& json, const ChallengeLevelConfig& challenge);
void from_json(const nlohmann::json& json, ChallengeLevelConfig& challenge);
void to_json(nlohmann::json& json, const LevelBasedGameplayConfig& config);
void from_json(const nlohmann::json& json, LevelBasedGameplayConfig& config);

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
