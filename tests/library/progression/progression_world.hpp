#pragma once
// A small gameplay scene for the progression tests: memory store, remote configuration
// and analytics, recording audio and haptics, a data directory with two tiny level files,
// the studio services, and the progression interface and services as the game builds them.
#include <filesystem>
#include <string>
#include <vector>

#include "app/scene/progression_ui.hpp"
#include "engine/analytics_sink.hpp"
#include "engine/audio.hpp"
#include "engine/haptics.hpp"
#include "engine/key_value_store.hpp"
#include "engine/node.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "support/shipped_strings.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "library/services/ads_api.hpp"
#include "library/services/haptics_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/sound_api.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/tracking_api.hpp"
#include "library/services/wallet_api.hpp"
#include "support/temp_folder.hpp"

namespace progression_test {

namespace LBG = Tallowin::Library::LevelBasedGameplay;
using Tallowin::Library::Ads::RewardedVideoRequestResult;
using Tallowin::Library::Ads::RewardedVideoSource;

inline constexpr float kFrame = 1.0f / 60.0f;
// Two frames: enough to sit clearly before or after a due time.
inline constexpr double kMargin = 2.0 / 60.0;

// A data directory of its own: Levels/1.json is a 1 x 1 board, Levels/2.json a 2 x 1 one.
class LevelFiles {
public:
    LevelFiles() {
        folder_.Write("Levels/1.json",
                      R"({"gridX": 1, "gridY": 1, "cellMatrix": [{"cellArray": [{}]}], "busConfigs": [{"color": 0}]})");
        folder_.Write("Levels/2.json",
                      R"({"gridX": 2, "gridY": 1, "cellMatrix": [{"cellArray": [{}, {}]}], "busConfigs": [{"color": 1}]})");
    }

    const std::filesystem::path& directory() const { return folder_.path(); }

private:
    test_support::TempFolder folder_{"kerbside-progression"};
};

// A rewarded video that answers what the test says.
class ScriptedAdsAPI final : public Tallowin::Library::Ads::AdsAPI {
public:
    void WatchRewardedAds(RewardedVideoSource /*source*/, const Callback& onComplete) override {
        ++requests;
        if (onComplete) onComplete(result);
    }
    RewardedVideoRequestResult result = RewardedVideoRequestResult::success;
    int requests = 0;
};

class ProgressionWorld {
public:
    ProgressionWorld() {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::SetSource(&remote);
        TalloShared::Library::Haptics::HapticsAPI::SetDevice(&haptics);
        haptics.SetEnabled(true);
        services.AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
        wallet = &services.AddComponent<Tallowin::Library::Wallet::WalletAPI>();
        services.AddComponent<Tallowin::Library::Sound::SoundAPI>(
            audio, store,
            std::vector<Tallowin::Library::Sound::SoundEffect>{
                {Tallowin::Library::Sound::SoundType::LevelComplete, engine::AudioClip{"levelComplete"}}});
        services.AddComponent<Tallowin::Library::Tracking::TrackingAPI>(analytics);
        ads = &services.AddComponent<ScriptedAdsAPI>();
        progression = &scene_content::AddProgressionServices(services, ui, *ads);
        wallet->OnWalletUpdated.Subscribe([this](float balance, const std::string&) { shownMoney = balance; });
        scene.Tick(kFrame);  // components start
    }
    ~ProgressionWorld() {
        TalloShared::Library::Haptics::HapticsAPI::SetDevice(nullptr);
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
    }
    ProgressionWorld(const ProgressionWorld&) = delete;
    ProgressionWorld& operator=(const ProgressionWorld&) = delete;

    double Now() const { return scene.clock().realTime(); }
    // Ticks 60 fps frames until the real clock has reached `time`.
    void RunUntil(double time) {
        while (scene.clock().realTime() < time) scene.Tick(kFrame);
    }
    void RunFor(double seconds) { RunUntil(Now() + seconds); }

    engine::Node& NodeNamed(const std::string& name) { return *scene.Find(name, true); }
    // Clicks as a press would: refused unless the button and every fader above take input.
    bool Click(const std::string& buttonName) { return NodeNamed(buttonName).GetComponent<engine::Button>()->Click(); }

    int StoredLevel() const { return store.GetInt("LEVEL", 1); }
    // The balance the coin counter was last shown; the stored one may run ahead of it
    // while coins are in flight.
    float Money() const { return shownMoney; }
    float StoredMoney() const { return store.GetFloat("TL_MONEY", 0.0f); }
    std::size_t CoinsInFlight() const { return ui.coinCollect.from->childCount(); }
    std::vector<int> EventLevels(const std::string& name) const {
        std::vector<int> levels;
        for (const auto& event : analytics.Events())
            if (event.name == name) levels.push_back(event.level);
        return levels;
    }

    LevelFiles files;
    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    engine::RecordingAnalyticsSink analytics;
    engine::RecordingAudioOutput audio;
    engine::RecordingHapticsDevice haptics;
    engine::Resources resources{files.directory()};
    engine::Scene scene{engine::Platform{.store = &store,
                                         .remoteConfig = &remote,
                                         .analytics = &analytics,
                                         .audio = &audio,
                                         .haptics = &haptics,
                                         .resources = &resources}};
    scene_content::ProgressionUI ui =
        scene_content::BuildProgressionUI(test_support::UseShippedStrings(scene, engine::Strings::kEnglish));
    engine::Node& services = scene.CreateNode("Services");
    Tallowin::Library::Wallet::WalletAPI* wallet = nullptr;
    ScriptedAdsAPI* ads = nullptr;
    float shownMoney = 0.0f;
    LBG::LevelBasedGameplayAPI* progression = nullptr;
};

}  // namespace progression_test
