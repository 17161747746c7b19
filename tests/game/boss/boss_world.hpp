/*
 * Puts the boss UI on a scene of its own and lets a test drive it in steps of one frame. The
 * constructor clears the process-wide service locator and remote configuration, installs its own
 * source, and only then builds the scene and the popups that use them. A test lets time pass with
 * Run, clicks with Press, and reads the outcome with Text and Shown.
 */
#pragma once
// The boss module as the gameplay scene builds it (popups, clock, mediator, controller),
// on a memory store and remote configuration, with a level host that plays nothing.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "app/scene/boss_ui.hpp"
#include "engine/key_value_store.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/boss/boss_mediator.hpp"
#include "game/host/level_host.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "support/shipped_strings.hpp"

namespace boss_test {

inline constexpr float kFrame = 1.0f / 60.0f;

class BossWorld {
public:
    // `remoteConfig`: the text under "BOSS_CONFIG_v2_1", none by default.
    explicit BossWorld(const std::string& remoteConfig = "", bool start = true) {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        // Set before the scene exists, so the text is in place for the first read. Without it the
        // key stays absent.
        if (!remoteConfig.empty()) remote.Set(Game::Scripts::Boss::BossMediator::kConfigKey, remoteConfig);
        Tallowin::Library::Config::RemoteConfigAPI::SetSource(&remote);
        scene = std::make_unique<engine::Scene>(engine::Platform{.store = &store, .remoteConfig = &remote});
        test_support::UseShippedStrings(*scene, engine::Strings::kEnglish);
        engine::Node& hud = scene->CreateNode("HUDCanvas");
        hud.AddComponent<engine::Canvas>();
        hud.AddComponent<engine::UIRect>();
        auto& host = scene->CreateNode("Host").AddComponent<Game::Scripts::Gameplay::LevelHost>();
        boss = &scene_content::BuildBossUI(*scene, hud, host, {});
        // With `start` false no frame has run yet, so a test can act before the first tick.
        if (start) scene->Tick(kFrame);
    }

    ~BossWorld() {
        // The scene goes first, while the services and configuration its components may use are
        // still in place.
        scene.reset();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
    }

    void Run(double seconds) {
        // Whole frames only, rounded up: 0.1 s runs 6 frames and 0.02 s runs 2. The tolerance
        // keeps a rounding error in `t` from adding a frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kFrame) scene->Tick(kFrame);
    }

    // Presses the named button for one frame as a finger would; true when it clicked.
    bool Press(const std::string& name) {
        engine::Node* node = scene->Find(name);
        if (!node) return false;
        auto* button = node->GetComponent<engine::Button>();
        auto* rect = node->GetComponent<engine::UIRect>();
        if (!button || !rect) return false;
        bool clicked = false;
        // The handler refers to a local variable, so it has to be unsubscribed before returning.
        const engine::EventToken token = button->onClick.Subscribe([&clicked] { clicked = true; });
        scene->input().SetPointer(rect->ScreenRect().Center(), true);
        scene->Tick(kFrame);
        scene->input().SetPointerHeld(false);
        scene->Tick(kFrame);
        button->onClick.Unsubscribe(token);
        return clicked;
    }

    std::string Text(const std::string& name) const {
        engine::Node* node = scene->Find(name, true);
        engine::Label* label = node ? node->GetComponentInChildren<engine::Label>(true) : nullptr;
        return label ? label->Text() : "<no label>";
    }

    bool Shown(const std::string& name) const {
        engine::Node* node = scene->Find(name, true);
        return node && node->activeInHierarchy();
    }

    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    // Declared after the store and the source, whose addresses it holds.
    std::unique_ptr<engine::Scene> scene;
    Game::Scripts::Boss::BossMediator* boss = nullptr;
};

}  // namespace boss_test
