#pragma once
// The simulator's driver on the real gameplay scene, with every reported event kept for
// the test, and level files written inline.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "support/temp_folder.hpp"
#include "tools/sim/simulator.hpp"

namespace sim_test {

using kerbside_sim::Json;

inline std::filesystem::path ContentFolder() {
    const char* content = std::getenv("KERBSIDE_CONTENT");
    return content ? std::filesystem::path(content) : std::filesystem::path("content");
}

// A scratch folder removed with the object.
using TempFolder = test_support::TempFolder;

// One row of passengers next to the exits, by colour number (-1 for an empty cell), then
// further rows; and the buses by colour number.
inline std::string LevelJson(const std::vector<std::vector<int>>& rows, const std::vector<int>& buses) {
    Json level{{"gridX", rows.front().size()}, {"gridY", rows.size()}, {"cellMatrix", Json::array()},
               {"busConfigs", Json::array()}};
    for (const auto& row : rows) {
        Json cells = Json::array();
        for (int colour : row) {
            Json passengers = Json::array();
            if (colour >= 0) passengers.push_back({{"color", colour}});
            cells.push_back({{"passengers", passengers}});
        }
        level["cellMatrix"].push_back({{"cellArray", cells}});
    }
    for (int colour : buses) level["busConfigs"].push_back({{"color", colour}});
    return level.dump();
}

class SimWorld {
public:
    explicit SimWorld(kerbside_sim::SimOptions options = {}) {
        if (options.dataDir.empty()) options.dataDir = ContentFolder();
        dt = options.dt;
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        sim = std::make_unique<kerbside_sim::Simulator>(options, [this](const Json& event) {
            events.push_back(event);
            if (onEvent) onEvent(event);
        });
        sim->Start();
    }
    ~SimWorld() {
        sim.reset();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    void Script(const std::string& text) {
        std::istringstream in(text);
        sim->RunScript(in);
    }

    std::vector<Json> Named(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& event : events)
            if (event["event"] == name) out.push_back(event);
        return out;
    }

    // The first event of the name for which `match` holds; fails the test when none.
    Json First(const std::string& name, const std::function<bool(const Json&)>& match = {}) const {
        for (const Json& event : events)
            if (event["event"] == name && (!match || match(event))) return event;
        ADD_FAILURE() << "no " << name << " event";
        return Json{{"t", -1.0}};
    }

    double T(const std::string& name, const std::function<bool(const Json&)>& match = {}) const {
        return First(name, match)["t"].get<double>();
    }

    // Runs frames until an event of the name has been reported, at most `maxSeconds` of game
    // time; false when it never came, so that a stuck rule fails the test instead of hanging it.
    bool FramesUntil(const std::string& name, double maxSeconds = 10.0) {
        const double end = sim->Time() + maxSeconds;
        while (Named(name).empty()) {
            if (sim->Time() >= end) return false;
            sim->Frame();
        }
        return true;
    }

    float dt = 1.0f / 60.0f;
    std::vector<Json> events;
    std::function<void(const Json&)> onEvent;
    std::unique_ptr<kerbside_sim::Simulator> sim;
};

}  // namespace sim_test
