// The remote-configuration reader: any text delivered under every remote key, read as
// each record and number the game asks for, and the progression order put to use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "board/level_based_gameplay_config.hpp"
#include "board/level_loader.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "fuzz_support.hpp"
#include "game/boss/boss_config.hpp"
#include "game/challenges/model/challenges_config_gateway.hpp"
#include "game/shop/shop_values_config.hpp"
#include "library/progression/level_completed_popup_config.hpp"
#include "library/progression/level_rewards_config.hpp"
#include "library/services/remote_config_api.hpp"

namespace {

namespace LBG = Tallowin::Library::LevelBasedGameplay;
using Tallowin::Library::Config::RemoteConfigAPI;

// Every key here receives the same input text. A record added to the reads below needs its key in
// this list, or the input never reaches it.
const char* const kKeys[] = {"PROGRESSION_v1.0", "LEVEL_COMPLETED_POPUP", "LEVEL_REWARDS", "SHOP_VALUES_v2_0",
                             "BOSS_CONFIG_v2_1", "CHALLENGES_CONFIG", "NO_THANKS_DELAY", "RW_EXTRA_MOVES",
                             "UNLOCK_HARD_CHALLENGES_AFTER", "MAX_LIVES", "LIFE_COOLDOWN", "Slot_Unlock_1",
                             "Slot_Unlock_2", "Undo_Level", "Undo_Price", "TOUCH_AREA"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kerbside_fuzz::QuietLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::MemoryRemoteConfigSource source;
    for (const char* key : kKeys) source.Set(key, text);
    // The API is static and one process runs many inputs, so state from the previous run is
    // dropped before this run's source goes in.
    RemoteConfigAPI::ResetForTests();
    RemoteConfigAPI::SetSource(&source);

    // The only record kept, because the loader uses it below; the others are read just to exercise
    // their parsing.
    const auto progression = RemoteConfigAPI::Get(
        "PROGRESSION_v1.0",
        std::make_shared<LBG::Config::LevelBasedGameplayConfig>(LBG::Config::DefaultLevelBasedGameplayConfig::DefaultConfig()));
    RemoteConfigAPI::Get("LEVEL_COMPLETED_POPUP", std::make_shared<LBG::Config::LevelCompletedPopupConfig>());
    RemoteConfigAPI::Get("LEVEL_REWARDS", std::make_shared<LBG::Config::LevelRewardsConfig>());
    RemoteConfigAPI::Get(Game::Scripts::Shop::ShopValuesConfig::kRemoteKey, Game::Scripts::Shop::ShopValuesConfig::Default());
    RemoteConfigAPI::Get("BOSS_CONFIG_v2_1", std::make_shared<Game::Scripts::Boss::BossConfig>());
    Game::Scripts::Challenges::Model::ChallengesConfigGateway::Config();
    // Keys meant for records are read as numbers too, so the number readers also meet text shaped
    // like a record.
    for (const char* key : kKeys) {
        RemoteConfigAPI::GetInt(key, 1);
        RemoteConfigAPI::GetFloat(key, 1.0f);
    }

    // The order in use: every level number maps onto a position, also at the ends of int.
    LBG::LevelLoader loader{engine::Resources("/nonexistent")};
    // Relies on Get giving an object even when the text does not read as one.
    loader.Initialize(*progression);
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int
    // literal.
    for (const int level : {-2147483647 - 1, 0, 1, 7, 1000, 2147483647}) {
        int iteration = 0;
        loader.SanitizeLevel(level, iteration);
    }
    progression->GetCoinReward(2147483647);
    // The source is a local of this function, so the static API must let go of its pointer before
    // returning.
    RemoteConfigAPI::SetSource(nullptr);
    RemoteConfigAPI::ResetForTests();
    return 0;
}
