// Building a board and refreshing the movability of its passengers, on boards of 10 x 10,
// 20 x 20 and 40 x 40 cells of three kinds: full (a passenger on every cell), mixed (half
// the cells hold a passenger, a tenth are walls, the rest are empty) and sealed (mixed,
// with the row next to the exits walled up, so no passenger has a way out).
#include <cstdint>

#include <benchmark/benchmark.h>

#include "app/scene/board_templates.hpp"
#include "app/scene/bus_templates.hpp"
#include "app/scene/passenger_templates.hpp"
#include "board/level.hpp"
#include "board/level_config.hpp"
#include "engine/random.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "play/buses_manager.hpp"

namespace {

using Tallowin::Library::LevelBasedGameplay::Config::BusConfig;
using Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

class SilentSound final : public Tallowin::Library::Sound::ISoundAPI {
public:
    void SwitchMuted() override {}
    void MuteAudio(bool) override {}
    void PlaySFX(Tallowin::Library::Sound::SoundType, float) override {}
};

enum Kind { Full, Mixed, Sealed };

LevelConfig MakeBoard(int side, Kind kind) {
    engine::Random random(static_cast<std::uint64_t>(side));
    auto level = LevelConfig::EmptyConfig(side, side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            auto& cell = *level.GetCellConfig(x, y);
            const int roll = kind == Full ? 0 : random.Range(0, 10);
            if (roll == 9 || (kind == Sealed && y == 0)) {
                cell.isDisabled = true;
            } else if (roll < 5) {
                PassengerConfig passenger;
                passenger.color = static_cast<ColorEnum>(random.Range(0, RealColorCount));
                cell.AddPassenger(passenger);
            }
        }
    }
    for (int i = 0; i < 4; ++i) level.AddBus(BusConfig{});
    return level;
}

struct Board {
    Board() {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::DI::ServiceLocator::Add<Tallowin::Library::Sound::ISoundAPI>(&sound);
        scene_content::BuildMainCamera(scene, nullptr);
        BusesManager& buses = scene.CreateNode("BusLine").AddComponent<BusesManager>();
        level = &scene_content::BuildBoard(scene, nullptr, scene_content::MakePassengerTemplates(),
                                           scene_content::MakeBusTemplates(), buses)
                     .level;
    }
    ~Board() { Tallowin::Library::DI::ServiceLocator::ResetForTests(); }

    SilentSound sound;
    engine::Scene scene;
    Level* level = nullptr;
};

void RenderLevel(benchmark::State& state) {
    const LevelConfig config = MakeBoard(static_cast<int>(state.range(0)), static_cast<Kind>(state.range(1)));
    Board board;
    for (auto _ : state) {
        board.level->RenderLevel(config);
        state.PauseTiming();
        board.level->ResetLevel();
        board.scene.Tick(1.0f / 60.0f);
        state.ResumeTiming();
    }
}

void CheckIfCharactersCanMove(benchmark::State& state) {
    const LevelConfig config = MakeBoard(static_cast<int>(state.range(0)), static_cast<Kind>(state.range(1)));
    Board board;
    board.level->RenderLevel(config);
    for (auto _ : state) board.level->CheckIfCharactersCanMove();
}

}  // namespace

// The second argument is the kind: 0 full, 1 mixed, 2 sealed.
BENCHMARK(RenderLevel)->ArgNames({"side", "kind"})->ArgsProduct({{10, 20, 40}, {Full, Mixed}})->Unit(benchmark::kMillisecond);
BENCHMARK(CheckIfCharactersCanMove)
    ->ArgNames({"side", "kind"})
    ->ArgsProduct({{10, 20, 40}, {Full, Mixed, Sealed}})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
