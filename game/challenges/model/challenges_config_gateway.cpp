/*
 * Asks the remote configuration for the challenge record and hands it the built-in default to fall
 * back on.
 */
#include "game/challenges/model/challenges_config_gateway.hpp"

#include "library/services/remote_config_api.hpp"

namespace Game::Scripts::Challenges::Model {

std::shared_ptr<const ChallengesConfig> ChallengesConfigGateway::Config() {
    return Tallowin::Library::Config::RemoteConfigAPI::Get<ChallengesConfig>(kRemoteKey, DefaultConfig());
}

std::shared_ptr<ChallengesConfig> ChallengesConfigGateway::DefaultConfig() {
    // A function-local static is initialised once, even with concurrent first calls, so callers
    // share one object.
    static const auto defaultConfig = std::make_shared<ChallengesConfig>(DefaultChallengesConfig());
    return defaultConfig;
}

}  // namespace Game::Scripts::Challenges::Model
