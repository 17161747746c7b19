#pragma once
// A small scene for the lives tests: a memory store and remote configuration, a wall clock
// set by hand, the one-second clock and the lives as the game builds them. Time moves
// one whole second a frame, the wall clock with it.
#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "app/scene/language.hpp"
#include "app/scene/lives_ui.hpp"
#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/resources.hpp"
#include "engine/scene.hpp"
#include "engine/wall_clock.hpp"
#include "library/services/ads_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/wallet_api.hpp"
#include "support/shipped_strings.hpp"

namespace lives_test {

using namespace std::chrono;
using namespace std::chrono_literals;

// A UTC moment on 1 March 2026.
inline engine::UtcTime At(hours h, minutes m, seconds s = 0s) {
    return engine::UtcTime{sys_days{year{2026} / March / 1} + h + m + s};
}

class LivesWorld {
public:
    explicit LivesWorld(engine::UtcTime now = At(10h, 0min)) : wallClock(now) {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::SetSource(&remote);
    }
    ~LivesWorld() {
        scene.reset();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
    }

    // Builds the services the popup needs and the lives, then runs the first frame.
    void Build() {
        scene = std::make_unique<engine::Scene>(engine::Platform{.store = &store, .remoteConfig = &remote,
                                                                 .wallClock = &wallClock});
        scene->SetStrings(scene_content::LoadStrings(engine::Resources(test_support::ContentFolder())));
        engine::Node& services = scene->CreateNode("Services");
        services.AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
        wallet = &services.AddComponent<Tallowin::Library::Wallet::WalletAPI>();
        auto& ads = services.AddComponent<Tallowin::Library::Ads::AdsAPI>();
        engine::Node& hud = scene->CreateNode("HUDCanvas");
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::UIRect>();
        lives.emplace(scene_content::BuildLivesUI(*scene, hud, ads));
        Frame();
    }

    // One frame of one second, real and wall clock alike.
    void Frame() {
        scene->Tick(1.0f);
        wallClock.Advance(1s);
    }
    void Seconds(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    std::string Text(const char* name) const { return scene->Find(name, true)->GetComponent<engine::Label>()->text; }
    engine::Button& Button(const char* name) const {
        return *scene->Find(name, true)->GetComponent<engine::Button>();
    }
    std::string Stamp() const { return store.GetString(scene_content::kLivesTimerName, "absent"); }

    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    engine::ManualWallClock wallClock;
    std::unique_ptr<engine::Scene> scene;
    Tallowin::Library::Wallet::WalletAPI* wallet = nullptr;
    std::optional<scene_content::LivesUI> lives;
};

}  // namespace lives_test
