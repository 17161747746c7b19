#pragma once
// What the simulator reports of the challenges: "challenge" when a challenge's stored
// state changes (its position, LevelID, state and best), "moves" after each counted move
// of any level with a move limit (the kind of level and the moves left), and "popup" as
// the challenge list and the challenge result popups show and hide.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/object.hpp"
#include "engine/scene.hpp"
#include "game/host/level_host.hpp"

namespace kerbside_sim {

class ChallengesReport {
public:
    using Report = std::function<void(const char* event, nlohmann::ordered_json fields)>;

    // Subscribes to the scene's challenges mediator (if it has one) and to `host`.
    ChallengesReport(engine::Scene& scene, Game::Scripts::Gameplay::LevelHost* host, Report report);

    // Once a frame: reports the popups that showed or hid since the last frame.
    void Poll();
    bool AnyPopupShown() const;

private:
    Report report_;
    std::vector<engine::Ref<engine::Node>> popups_;
    std::map<std::string, bool> shown_;
};

}  // namespace kerbside_sim
