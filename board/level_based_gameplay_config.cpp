/*
 * Computes the coin reward of a level, supplies the built-in progression, and converts the
 * progression records to and from JSON. The outer record converts its nested ones through the same
 * pairs of functions, so a challenge level reads its cost by way of the cost reader. Each reader
 * first requires a JSON object, then fills a fresh local record and assigns it to the caller's
 * only as its last step. An exception on the way therefore leaves the caller's record as it was.
 */
#include "board/level_based_gameplay_config.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "board/json_members.hpp"

namespace Tallowin::Library::LevelBasedGameplay::Config {

int32_t LevelBasedGameplayConfig::GetCoinReward(int level) const {
    // Level 1 has exponent 0, so it pays the plain base whatever the growth factor is.
    const double growth = std::pow(static_cast<double>(BaseProgressionConfig.RewardIncement), level - 1);
    const double product = static_cast<double>(BaseProgressionConfig.RewardBase) * growth;
    // A remote configuration can make the reward overflow: it then stays at the largest
    // multiple of ten an int32 holds (at 0 when it is not a number at all). The clamp
    // only keeps the narrowing to float defined; it lies far outside the int32 range.
    constexpr int32_t largest = std::numeric_limits<int32_t>::max() / 10 * 10;
    constexpr int32_t smallest = std::numeric_limits<int32_t>::min();
    if (std::isnan(product)) return 0;
    // Narrowing to float before rounding up drops the tiny excess of a float factor. With base 100
    // and factor 1.1F, level 2 gives about 110.0000024 in double; as a float that is exactly 110.
    // Rounding the double up would give 111, and the step to tens would then pay 120.
    const double reward = std::ceil(static_cast<float>(std::clamp(product, -1e10, 1e10)));
    // Both limits must be tested before the cast, because converting a double outside the int32
    // range is undefined. Staying below 2147483640 also means the rounding to tens cannot
    // overflow.
    if (reward >= largest) return largest;
    if (reward <= smallest) return smallest;
    auto coins = static_cast<int32_t>(reward);
    // 101 has remainder 1 and becomes 101 - 1 + 10 = 110, while 110 has remainder 0 and stays.
    if (coins % 10 > 0) coins = coins - coins % 10 + 10;
    return coins;
}

LevelBasedGameplayConfig DefaultLevelBasedGameplayConfig::DefaultConfig() {
    LevelBasedGameplayConfig config;
    config.BaseProgressionConfig.Order = {1, 2, 3, 4, 100, 101};
    config.BaseProgressionConfig.LoopFrom = 1;
    config.BaseProgressionConfig.RewardBase = 100.0F;
    config.BaseProgressionConfig.RewardIncement = 1.0F;
    config.ChallengeLevels = {{.LevelID = 10000, .UnlocksAtLevel = 100, .Cost = {.Coins = 100, .RewardedVideos = 0}}};
    return config;
}

using JsonMembers::ReadMember;
using JsonMembers::RequireObject;

// The reader below looks up these same key strings, so a key changed on one side only no longer
// survives a round trip.
void to_json(nlohmann::json& json, const BaseProgressionConfig& config) {
    json = {{"Order", config.Order},
            {"LoopFrom", config.LoopFrom},
            {"RewardBase", config.RewardBase},
            {"RewardIncement", config.RewardIncement}};
}

void from_json(const nlohmann::json& json, BaseProgressionConfig& config) {
    RequireObject(json, "BaseProgressionConfig");
    BaseProgressionConfig read;
    ReadMember(json, "Order", read.Order);
    ReadMember(json, "LoopFrom", read.LoopFrom);
    ReadMember(json, "RewardBase", read.RewardBase);
    ReadMember(json, "RewardIncement", read.RewardIncement);
    config = std::move(read);
}

void to_json(nlohmann::json& json, const CostConfig& cost) {
    json = {{"Coins", cost.Coins}, {"RewardedVideos", cost.RewardedVideos}};
}

void from_json(const nlohmann::json& json, CostConfig& cost) {
    RequireObject(json, "CostConfig");
    CostConfig read;
    ReadMember(json, "Coins", read.Coins);
    ReadMember(json, "RewardedVideos", read.RewardedVideos);
    cost = read;
}

void to_json(nlohmann::json& json, const ChallengeLevelConfig& challenge) {
    json = {{"LevelID", challenge.LevelID}, {"UnlocksAtLevel", challenge.UnlocksAtLevel}, {"Cost", challenge.Cost}};
}

void from_json(const nlohmann::json& json, ChallengeLevelConfig& challenge) {
    RequireObject(json, "ChallengeLevelConfig");
    ChallengeLevelConfig read;
    ReadMember(json, "LevelID", read.LevelID);
    ReadMember(json, "UnlocksAtLevel", read.UnlocksAtLevel);
    ReadMember(json, "Cost", read.Cost);
    challenge = read;
}

void to_json(nlohmann::json& json, const LevelBasedGameplayConfig& config) {
    json = {{"BaseProgressionConfig", config.BaseProgressionConfig}, {"ChallengeLevels", config.ChallengeLevels}};
}

void from_json(const nlohmann::json& json, LevelBasedGameplayConfig& config) {
    RequireObject(json, "LevelBasedGameplayConfig");
    LevelBasedGameplayConfig read;
    ReadMember(json, "BaseProgressionConfig", read.BaseProgressionConfig);
    ReadMember(json, "ChallengeLevels", read.ChallengeLevels);
    config = std::move(read);
}

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
