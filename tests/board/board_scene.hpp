#pragma once
// A headless scene holding the real board content: the board's holders and templates, the
// ten passenger and bus templates, a bus line with its scene points, a main camera, and
// levels written as text.
#include <cmath>
#include <string>
#include <vector>

#include "app/scene/board_templates.hpp"
#include "app/scene/bus_templates.hpp"
#include "app/scene/passenger_templates.hpp"
#include "board/level.hpp"
#include "board/level_config.hpp"
#include "engine/key_value_store.hpp"
#include "engine/math.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "play/buses_manager.hpp"
#include "support/shipped_strings.hpp"

namespace board_test {

using Tallowin::Library::LevelBasedGameplay::Config::BusConfig;
using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

inline constexpr float kFrame = 1.0f / 60.0f;

class SilentSound final : public Tallowin::Library::Sound::ISoundAPI {
public:
    void SwitchMuted() override {}
    void MuteAudio(bool) override {}
    void PlaySFX(Tallowin::Library::Sound::SoundType, float) override {}
};

inline PassengerConfig Passenger(int color) {
    PassengerConfig passenger;
    passenger.color = static_cast<ColorEnum>(color);
    return passenger;
}

// A level drawn as text, row 0 (next to the exits) first: '.' an empty cell, '#' a
// disabled one, a digit a cell holding a passenger of that colour. Two green buses.
inline LevelConfig MakeLevel(const std::vector<std::string>& rows) {
    auto level = LevelConfig::EmptyConfig(static_cast<int>(rows.front().size()), static_cast<int>(rows.size()));
    for (int y = 0; y < level.gridY; ++y) {
        for (int x = 0; x < level.gridX; ++x) {
            CellConfig& cell = *level.GetCellConfig(x, y);
            const char c = rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            cell.isDisabled = c == '#';
            if (c >= '0' && c <= '9') cell.AddPassenger(Passenger(c - '0'));
        }
    }
    level.AddBus(BusConfig{});
    level.AddBus(BusConfig{});
    return level;
}

// Makes cell (x, y) a tunnel facing `direction` with passengers of the given colours.
inline void PutTunnel(LevelConfig& level, int x, int y, RotationEnum direction, const std::vector<int>& colors) {
    CellConfig& cell = *level.GetCellConfig(x, y);
    cell = CellConfig(direction, {}, false);
    for (int color : colors) cell.AddPassenger(Passenger(color));
}

class BoardScene {
public:
    BoardScene()
        : camera(scene_content::BuildMainCamera(scene, nullptr)),
          buses(BuildBusLine()),
          board(scene_content::BuildBoard(scene, nullptr, scene_content::MakePassengerTemplates(),
                                          scene_content::MakeBusTemplates(), buses)),
          level(board.level) {
        test_support::UseShippedStrings(scene, engine::Strings::kEnglish);
    }
    ~BoardScene() { Tallowin::Library::DI::ServiceLocator::ResetForTests(); }

    void Run(float seconds) {
        const long frames = std::lround(seconds / kFrame);
        for (long i = 0; i < frames; ++i) scene.Tick(kFrame);
    }

    // The cell at the level's column x and row y, or null.
    Slot* CellAt(int x, int y) const { return level.GetSlotByGridIndex({x, y + 1}); }
    Character* PassengerAt(int x, int y) const {
        Slot* cell = CellAt(x, y);
        return cell != nullptr ? cell->CharacterInTop() : nullptr;
    }

    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    SilentSound sound;
    engine::Scene scene{engine::Platform{.store = &store, .remoteConfig = &remote}};
    engine::Camera& camera;
    BusesManager& buses;
    scene_content::BoardScene board;
    Level& level;

private:
    BusesManager& BuildBusLine() {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::DI::ServiceLocator::Add<Tallowin::Library::Sound::ISoundAPI>(&sound);
        engine::Node& line = scene.CreateNode("BusLine");
        BusesManager& manager = line.AddComponent<BusesManager>();
        const auto point = [&](const char* name, const engine::Vec3& position) {
            engine::Node& node = scene.CreateNode(name, &line);
            node.SetPosition(position);
            return &node;
        };
        manager.gamePosition = point("game", {0.0f, 0.0f, 12.0f});
        manager.queuePosition = point("queue", {-6.0f, 0.0f, 12.0f});
        manager.exitPosition = point("exit", {12.0f, 0.0f, 12.0f});
        manager.instantiatePosition = point("create", {-14.0f, 0.0f, 12.0f});
        manager.entryDoorsPosition = point("door", {0.0f, 0.0f, 11.0f});
        return manager;
    }
};

inline bool Near(const engine::Vec3& a, const engine::Vec3& b, float tolerance = 1e-4f) {
    return glm::distance(a, b) < tolerance;
}

}  // namespace board_test
