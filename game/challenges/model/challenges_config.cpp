/*
 * Reads the challenge configuration from JSON and builds the default one. The JSON library finds
 * the from_json overloads by argument type, so the list, its entries and their cost and reward
 * records are each read by their own overload. Each overload fills a fresh local and assigns it at
 * the end, so a throw leaves the caller's object unchanged.
 */
#include "game/challenges/model/challenges_config.hpp"

#include <utility>

#include <nlohmann/json.hpp>

#include "board/json_members.hpp"

namespace Game::Scripts::Challenges::Model {

namespace JsonMembers = Tallowin::Library::LevelBasedGameplay::Config::JsonMembers;

void from_json(const nlohmann::json& json, CostConfig& config) {
    JsonMembers::RequireObject(json, "Cost");
    // Starting from a new object means that a missing member gets its default and not whatever
    // config held before.
    CostConfig read;
    JsonMembers::ReadMember(json, "Coins", read.Coins);
    JsonMembers::ReadMember(json, "RewardedVideo", read.RewardedVideo);
    config = read;
}

void from_json(const nlohmann::json& json, RewardConfig& config) {
    JsonMembers::RequireObject(json, "Reward");
    RewardConfig read;
    JsonMembers::ReadMember(json, "Coins", read.Coins);
    config = read;
}

void from_json(const nlohmann::json& json, ChallengeConfig& config) {
    JsonMembers::RequireObject(json, "ChallengeConfig");
    ChallengeConfig read;
    JsonMembers::ReadMember(json, "LevelID", read.LevelID);
    JsonMembers::ReadMember(json, "MinLevel", read.MinLevel);
    JsonMembers::ReadMember(json, "Moves", read.Moves);
    JsonMembers::ReadMember(json, "Cost", read.Cost);
    JsonMembers::ReadMember(json, "Reward", read.Reward);
    JsonMembers::ReadMember(json, "Tab", read.Tab);
    config = read;
}

void from_json(const nlohmann::json& json, ChallengesConfig& config) {
    JsonMembers::RequireObject(json, "ChallengesConfig");
    ChallengesConfig read;
    JsonMembers::ReadMember(json, "Challenges", read.Challenges);
    // Moved because the list may be long; the smaller records above are simply copied.
    config = std::move(read);
}

ChallengesConfig DefaultChallengesConfig() {
    struct Row {
        int32_t levelID, minLevel, cost, reward;
    };
    // Row order becomes display order and stored order. The first row reads: level 100, unlockable
    // from ordinary level 10, costs 50 coins and pays 100 at its first finish.
    constexpr Row kRows[] = {
        {100, 10, 50, 100},  {101, 20, 150, 300}, {102, 30, 250, 400}, {103, 40, 350, 500},  {104, 50, 450, 600},
        {105, 60, 550, 700}, {106, 70, 650, 800}, {107, 80, 750, 900}, {108, 90, 850, 1000},
    };
    ChallengesConfig config;
    for (const Row& row : kRows) {
        config.Challenges.push_back(ChallengeConfig{.LevelID = row.levelID,
                                                    .MinLevel = row.minLevel,
                                                    .Moves = 40,
                                                    .Cost = {.Coins = row.cost, .RewardedVideo = false},
                                                    .Reward = {.Coins = row.reward},
                                                    .Tab = 0});
    }
    return config;
}

}  // namespace Game::Scripts::Challenges::Model
