#pragma once
// The real gameplay scene on memory devices, playing one inline level file whatever the
// progression picks, driven by simulated frames and real pointer presses.
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/scene/gameplay_scene.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/haptics.hpp"
#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "engine/wall_clock.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "support/shipped_strings.hpp"
#include "support/temp_folder.hpp"

namespace flow_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class FlowWorld {
public:
    // The stored level starts at 2, past the first level's tutorial overlay, which lets
    // only the passenger it points at be tapped.
    explicit FlowWorld(const std::string& levelJson, int storedLevel = 2) {
        std::filesystem::create_directories(folder_.path() / "Levels");
        const std::filesystem::path levelFile = folder_.Write("level.json", levelJson);
        std::filesystem::copy_file(test_support::ContentFolder() / "strings.json", folder_.path() / "strings.json");
        resources_ = std::make_unique<engine::Resources>(folder_.path());

        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        engine::Platform platform;
        platform.store = &store;
        platform.remoteConfig = &remote;
        platform.analytics = &analytics;
        platform.audio = &audio;
        platform.haptics = &haptics;
        platform.resources = resources_.get();
        platform.wallClock = &wallClock;
        haptics.SetEnabled(true);
        store.SetInt("LEVEL", storedLevel);
        scene = std::make_unique<engine::Scene>(platform);
        game = scene_content::BuildGameplayScene(*scene, {levelFile});
        scene->Tick(kFrame);  // starts everything: the stored level is built
    }

    ~FlowWorld() {
        scene.reset();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    double Now() const { return scene->clock().realTime(); }

    void Run(double seconds) {
        const double end = Now() + seconds - 1e-9;
        while (Now() < end) scene->Tick(kFrame);
    }

    // Runs frames until `done` holds, at most `maxSeconds`; false on a timeout.
    template <class Done>
    bool RunUntil(Done done, double maxSeconds = 10.0) {
        const double end = Now() + maxSeconds;
        while (!done()) {
            if (Now() >= end) return false;
            scene->Tick(kFrame);
        }
        return true;
    }

    Slot* Cell(int column, int row) const { return game.level->GetSlotByGridIndex(Vector2Int{column, row + 1}); }

    Character* PassengerAt(int column, int row) const {
        Slot* cell = Cell(column, row);
        return cell ? cell->CharacterInTop() : nullptr;
    }

    // Presses the pointer for one frame where the passenger of the cell is drawn (or the
    // cell's centre when it is empty), as a player's finger would.
    void Tap(int column, int row) {
        Slot* cell = Cell(column, row);
        ASSERT_NE(cell, nullptr) << "no cell at " << column << "," << row;
        engine::Vec3 point = cell->node().position();
        if (Character* passenger = cell->CharacterInTop()) point = passenger->node().position() + engine::Vec3(0, 0.45f, 0);
        const engine::Vec3 screen = game.mainCamera->WorldToScreenPoint(point);
        scene->input().SetPointer({screen.x, screen.y}, true);
        scene->Tick(kFrame);
        scene->input().SetPointer({screen.x, screen.y}, false);
    }

    // Adds the level file Levels/{number}.json to the world's content.
    void WriteLevelFile(int number, const std::string& json) const {
        folder_.Write("Levels/" + std::to_string(number) + ".json", json);
    }

    bool Interactable() const { return game.playerInputDetector->IsInteractable(); }

    // Waits for the level's opening to end, so that taps are delivered.
    void WaitForInput() { ASSERT_TRUE(RunUntil([this] { return Interactable(); })); }

    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAudioOutput audio;
    engine::RecordingHapticsDevice haptics;
    engine::ManualWallClock wallClock{engine::UtcTime{std::chrono::sys_days{std::chrono::year{2026} / 3 / 1}}};
    std::unique_ptr<engine::Scene> scene;
    scene_content::GameplayScene game;

private:
    test_support::TempFolder folder_{"kerbside-flow"};
    std::unique_ptr<engine::Resources> resources_;
};

// One row of passengers next to the exits, by colour number (-1 for an empty cell), and
// the buses by colour number, three seats each.
inline std::string RowLevel(const std::vector<int>& row, const std::vector<int>& buses) {
    std::string cells;
    for (std::size_t i = 0; i < row.size(); ++i) {
        if (i) cells += ",";
        cells += row[i] < 0 ? R"({"passengers":[]})"
                            : R"({"passengers":[{"color":)" + std::to_string(row[i]) + "}]}";
    }
    std::string busList;
    for (std::size_t i = 0; i < buses.size(); ++i) {
        if (i) busList += ",";
        busList += R"({"color":)" + std::to_string(buses[i]) + "}";
    }
    return R"({"gridX":)" + std::to_string(row.size()) + R"(,"gridY":1,"cellMatrix":[{"cellArray":[)" + cells +
           R"(]}],"busConfigs":[)" + busList + "]}";
}

}  // namespace flow_test
