#pragma once
// The challenge configuration: the remote JSON record "CHALLENGES_CONFIG" and its built-in
// default of nine challenges. These are the game's own cost and reward records; the
// progression configuration has different ones of the same names.
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace Game::Scripts::Challenges::Model {

struct CostConfig {
    int32_t Coins = 0;
    // Carried in the record; unlocking is by coins only.
    bool RewardedVideo = false;

    bool operator==(const CostConfig&) const = default;
};

struct RewardConfig {
    int32_t Coins = 0;

    bool operator==(const RewardConfig&) const = default;
};

struct ChallengeConfig {
    int32_t LevelID = 0;   // names the challenge's level file and ties its stored state to it
    int32_t MinLevel = 0;  // unlockable once the ordinary level is at least this
    int32_t Moves = 0;     // move limit of the challenge level
    CostConfig Cost;
    RewardConfig Reward;
    int32_t Tab = 0;  // 0 normal, 1 hard; any other value shows on neither tab

    bool operator==(const ChallengeConfig&) const = default;
};

struct ChallengesConfig {
    // Both tabs; the order is the order of display within a tab and of the stored states.
    std::vector<ChallengeConfig> Challenges;

    bool operator==(const ChallengesConfig&) const = default;
};

// Missing members keep the defaults above; a member of the wrong type throws naming it.
void from_json(const nlohmann::json& json, CostConfig& config);
void from_json(const nlohmann::json& json, RewardConfig& config);
void from_json(const nlohmann::json& json, ChallengeConfig& config);
void from_json(const nlohmann::json& json, ChallengesConfig& config);

// Nine challenges on the normal tab, levels 100 to 108, each with 40 moves.
ChallengesConfig DefaultChallengesConfig();

}  // namespace Game::Scripts::Challenges::Model
