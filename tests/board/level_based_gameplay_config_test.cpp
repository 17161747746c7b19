/*
 * Pins how coin rewards are computed and how the progression record is read from JSON. A reward
 * depends on the two reward numbers and the level alone, so those tests set nothing else. The JSON
 * tests go from text to record and back, and rely on the record's equality operator to catch a
 * lost field. A member left out reads as zero, while a member of the wrong type fails the whole
 * record.
 */
#include "board/level_based_gameplay_config.hpp"

#include <limits>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

using namespace Tallowin::Library::LevelBasedGameplay::Config;

LevelBasedGameplayConfig Rewards(float base, float increment) {
    LevelBasedGameplayConfig config;
    config.BaseProgressionConfig.RewardBase = base;
    config.BaseProgressionConfig.RewardIncement = increment;
    return config;
}

// The reward is base x increment^(level - 1), rounded up to a whole number and then up to a
// multiple of ten. With base 10 and increment 2, level 4 gives 10 x 8 = 80. An exact multiple
// stays as it is: 100 is not raised to 110.
TEST(LevelBasedGameplayConfig, CoinRewardGrowsAndRoundsUpToTens) {
    struct Case {
        float base;
        float increment;
        int level;
        int reward;
    };
    const std::vector<Case> cases = {
        {95.0F, 1.0F, 1, 100},
        {100.0F, 1.0F, 1, 100},
        {101.0F, 1.0F, 1, 110},
        {100.0F, 1.0F, 57, 100},
        // 25 x 1.21 = 30.25: up to 31, then up to 40.
        {25.0F, 1.1F, 3, 40},
        {25.0F, 1.1F, 1, 30},
        {20.0F, 1.5F, 2, 30},
        {10.0F, 2.0F, 4, 80},
        {0.0F, 1.0F, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Rewards(c.base, c.increment).GetCoinReward(c.level), c.reward)
            << c.base << " x " << c.increment << " at level " << c.level;
    }
}

TEST(LevelBasedGameplayConfig, CoinRewardThatOverflowsStaysAtTheLargestMultipleOfTen) {
    // 2147483640 is the largest multiple of ten a 32-bit int holds, so the cap keeps the rounding
    // rule too.
    EXPECT_EQ(Rewards(100.0F, 2.0F).GetCoinReward(1000), 2147483640);
    EXPECT_EQ(Rewards(std::numeric_limits<float>::max(), 1.0F).GetCoinReward(1), 2147483640);
    // Zero times infinity is not a number, which has to end as a reward of 0 and not as the cap.
    EXPECT_EQ(Rewards(0.0F, std::numeric_limits<float>::infinity()).GetCoinReward(3), 0);
}

TEST(DefaultLevelBasedGameplayConfig, BuiltInValues) {
    const auto config = DefaultLevelBasedGameplayConfig::DefaultConfig();
    EXPECT_EQ(config.BaseProgressionConfig.Order, (std::vector<int32_t>{1, 2, 3, 4, 100, 101}));
    EXPECT_EQ(config.BaseProgressionConfig.LoopFrom, 1);
    EXPECT_EQ(config.BaseProgressionConfig.RewardBase, 100.0F);
    EXPECT_EQ(config.BaseProgressionConfig.RewardIncement, 1.0F);
    EXPECT_EQ(config.ChallengeLevels,
              (std::vector<ChallengeLevelConfig>{
                  {.LevelID = 10000, .UnlocksAtLevel = 100, .Cost = {.Coins = 100, .RewardedVideos = 0}}}));
    // An increment of 1 keeps the reward flat, so level 12 still pays the base.
    EXPECT_EQ(config.GetCoinReward(12), 100);
}

TEST(LevelBasedGameplayConfigJson, ReadsTheRemoteRecordAndRoundTrips) {
    const auto json = nlohmann::json::parse(R"({
        "BaseProgressionConfig": {"Order": [5, 6, 7], "LoopFrom": 2, "RewardBase": 25, "RewardIncement": 1.1},
        "ChallengeLevels": [{"LevelID": 3, "UnlocksAtLevel": 20, "Cost": {"Coins": 50, "RewardedVideos": 2}}]
    })");
    const auto config = json.get<LevelBasedGameplayConfig>();
    EXPECT_EQ(config.BaseProgressionConfig.Order, (std::vector<int32_t>{5, 6, 7}));
    EXPECT_EQ(config.BaseProgressionConfig.LoopFrom, 2);
    EXPECT_EQ(config.BaseProgressionConfig.RewardBase, 25.0F);
    EXPECT_EQ(config.BaseProgressionConfig.RewardIncement, 1.1F);
    EXPECT_EQ(config.ChallengeLevels,
              (std::vector<ChallengeLevelConfig>{
                  {.LevelID = 3, .UnlocksAtLevel = 20, .Cost = {.Coins = 50, .RewardedVideos = 2}}}));

    EXPECT_EQ(nlohmann::json(config).get<LevelBasedGameplayConfig>(), config);
    const auto builtIn = DefaultLevelBasedGameplayConfig::DefaultConfig();
    EXPECT_EQ(nlohmann::json(builtIn).get<LevelBasedGameplayConfig>(), builtIn);
}

// LoopFrom is 1 in the built-in record but 0 here, so a reader of the record can tell that it was
// left out.
TEST(LevelBasedGameplayConfigJson, MissingMembersAreZeroNotTheBuiltInValues) {
    const auto config =
        nlohmann::json::parse(R"({"BaseProgressionConfig": {"Order": [1]}, "ChallengeLevels": [{"Cost": {}}]})")
            .get<LevelBasedGameplayConfig>();
    EXPECT_EQ(config.BaseProgressionConfig.LoopFrom, 0);
    EXPECT_EQ(config.BaseProgressionConfig.RewardBase, 0.0F);
    EXPECT_EQ(config.ChallengeLevels, (std::vector<ChallengeLevelConfig>(1)));
    EXPECT_EQ(nlohmann::json::object().get<LevelBasedGameplayConfig>(), LevelBasedGameplayConfig());
}

TEST(LevelBasedGameplayConfigJson, WrongTypesFailLikeAnyReadingError) {
    // Each text is valid JSON, so parsing succeeds and the failure comes from the conversion.
    // Nothing is coerced: true is no integer, 0.5 is not cut to 0, and 1e300 fits a double but not
    // a float.
    const std::vector<const char*> texts = {
        R"([])",
        R"({"BaseProgressionConfig": []})",
        R"({"BaseProgressionConfig": {"Order": [1, "2"]}})",
        R"({"BaseProgressionConfig": {"Order": 1}})",
        R"({"BaseProgressionConfig": {"LoopFrom": true}})",
        R"({"BaseProgressionConfig": {"RewardBase": "100"}})",
        R"({"BaseProgressionConfig": {"RewardBase": 1e300}})",
        R"({"ChallengeLevels": [{"Cost": {"Coins": 0.5}}]})",
    };
    for (const auto* text : texts) {
        const auto json = nlohmann::json::parse(text);
        EXPECT_THROW(json.get<LevelBasedGameplayConfig>(), nlohmann::json::type_error) << text;
    }
}

}  // namespace
