#pragma once
// Serves the challenge configuration in force: the remote record "CHALLENGES_CONFIG",
// or the built-in nine challenges when the remote has none or it cannot be read.
#include <memory>

#include "game/challenges/model/challenges_config.hpp"

namespace Game::Scripts::Challenges::Model {

class ChallengesConfigGateway {
public:
    static constexpr const char* kRemoteKey = "CHALLENGES_CONFIG";

    // The same object on every call once the remote record was read (the remote
    // configuration caches what it parsed); the built-in default is built once.
    static std::shared_ptr<const ChallengesConfig> Config();

private:
    static std::shared_ptr<ChallengesConfig> DefaultConfig();
};

}  // namespace Game::Scripts::Challenges::Model
