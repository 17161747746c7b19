// A level file built into the real scene and played: the simulator plays the file at
// level 2 (no tutorial) and taps every cell of the board in turn, then waits for the end.
// Nothing may crash, and the game must end or wait for a tap.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "board/level_config.hpp"
#include "fuzz_support.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "tools/sim/simulator.hpp"

namespace Config = Tallowin::Library::LevelBasedGameplay::Config;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kerbside_fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Boards the reader refuses never reach the scene; they are the level reader's target.
    const Config::LevelConfig level = Config::ParseLevelConfig(text, "fuzz.json");
    if (level.gridX == 0 || level.gridY == 0 || level.busConfigs.empty()) return 0;

    static const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kerbside-fuzz-level-" + std::to_string(::getpid()) + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;

    Tallowin::Library::DI::ServiceLocator::ResetForTests();
    Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    kerbside_sim::SimOptions options;
    options.dataDir = kerbside_fuzz::ContentFolder();
    options.level = 2;
    options.levelFile = file;
    options.dt = 1.0f / 20.0f;
    {
        kerbside_sim::Simulator sim(options, [](const kerbside_sim::Json&) {});
        sim.Start();
        sim.Until(kerbside_sim::Goal::Interactive, 3.0);
        int taps = 0;
        for (int y = 0; y < level.gridY && taps < 40; ++y) {
            for (int x = 0; x < level.gridX && taps < 40; ++x, ++taps) {
                sim.Tap(x, y, 0);
                sim.Wait(0.2);
            }
        }
        sim.Wait(10.0);
        sim.ReportEnd();
    }
    Tallowin::Library::DI::ServiceLocator::ResetForTests();
    Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    return 0;
}
