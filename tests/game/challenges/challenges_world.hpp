#pragma once
// The challenges as the game builds them (list, slots, popups, HUD buttons, mediator) on
// a small scene with a memory store and remote configuration, storage and the wallet.
// The test plays the host: it hears the play and stop requests and reports moves and
// results.
#include <string>
#include <vector>

#include "app/scene/challenges_ui.hpp"
#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/remote_config_source.hpp"
#include "engine/scene.hpp"
#include "engine/ui.hpp"
#include "game/challenges/controller/challenges_mediator.hpp"
#include "game/challenges/model/challenges_storage.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"
#include "library/services/wallet_api.hpp"
#include "support/shipped_strings.hpp"

namespace challenges_test {

using namespace Game::Scripts::Challenges;
using Mediator = Controller::ChallengesMediator;
using Model::ChallengeLevelState;
using State = Model::ChallengeLevelStateEnum;

inline constexpr float kFrame = 1.0f / 60.0f;

class ChallengesWorld {
public:
    // `remoteConfig`, when given, is the "CHALLENGES_CONFIG" text; `stored` the stored states.
    explicit ChallengesWorld(const std::string& remoteConfig = {}, const std::string& stored = {}) {
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        Tallowin::Library::Config::RemoteConfigAPI::SetSource(&remote);
        if (!remoteConfig.empty()) remote.Set("CHALLENGES_CONFIG", remoteConfig);
        if (!stored.empty()) store.SetString("CHALLENGE_LEVELS", stored);
        test_support::UseShippedStrings(scene, engine::Strings::kEnglish);
        services.AddComponent<Tallowin::Library::Storage::StorageAPI>(store);
        wallet = &services.AddComponent<Tallowin::Library::Wallet::WalletAPI>();
        mediator = &scene_content::BuildChallengesUI(scene, hud);
        mediator->OnPlayChallengeLevelRequested.Subscribe(
            [this](int position, const Model::ChallengeConfig&) { played.push_back(position); });
        mediator->OnStopPlayingTapped.Subscribe([this] { ++stops; });
        scene.Tick(kFrame);  // components start
    }
    ~ChallengesWorld() {
        Tallowin::Library::Config::RemoteConfigAPI::ResetForTests();
        Tallowin::Library::DI::ServiceLocator::ResetForTests();
    }
    ChallengesWorld(const ChallengesWorld&) = delete;
    ChallengesWorld& operator=(const ChallengesWorld&) = delete;

    void RunFor(double seconds) {
        const double end = scene.clock().realTime() + seconds;
        while (scene.clock().realTime() < end) scene.Tick(kFrame);
    }

    engine::Node& NodeNamed(const std::string& name) { return *scene.Find(name, true); }
    bool Shown(const std::string& name) { return NodeNamed(name).activeInHierarchy(); }
    // Clicks as a press would: refused unless the button is shown and takes input.
    bool Click(const std::string& name) { return NodeNamed(name).GetComponent<engine::Button>()->Click(); }
    std::string Text(const std::string& name) { return NodeNamed(name).GetComponent<engine::Label>()->Text(); }
    // A label under one slot's shown state view.
    std::string SlotText(int slot, const std::string& label) {
        engine::Node& slotNode = NodeNamed("ChallengeSlot" + std::to_string(slot));
        for (const auto& view : slotNode.children()) {
            if (!view->activeSelf()) continue;
            if (engine::Node* node = view->FindChild(label)) return node->GetComponent<engine::Label>()->Text();
        }
        return "(none)";
    }
    // The name of the one shown state view of a slot, or "" when none shows.
    std::string SlotState(int slot) {
        for (const auto& view : NodeNamed("ChallengeSlot" + std::to_string(slot)).children())
            if (view->activeSelf()) return view->name();
        return "";
    }

    std::vector<ChallengeLevelState> States() { return Model::ChallengesStorage(store).Load(); }
    ChallengeLevelState StateOf(int levelID) {
        for (const ChallengeLevelState& state : States())
            if (state.LevelID == levelID) return state;
        return {};
    }

    // Plays the challenge whose play button shows on `slot` of the tab shown, makes
    // `moves` moves and wins it.
    void PlayAndWin(int slot, int moves) {
        ClickPlay(slot);
        for (int i = 0; i < moves; ++i) Move();
        mediator->NotifyChallengeLevelFinished([this] { ++flowsFinished; });
    }
    void ClickPlay(int slot) {
        const std::string prefix = "Challenge" + std::to_string(slot);
        for (const char* button : {"PlayButton", "ReplayButton", "RetryButton"})
            if (Shown(prefix + button)) {
                Click(prefix + button);
                return;
            }
        ADD_FAILURE() << "slot " << slot << " shows no play button";
    }
    int Move() {
        int left = 0;
        mediator->NotifyModeMade(left);
        return left;
    }

    engine::MemoryKeyValueStore store;
    engine::MemoryRemoteConfigSource remote;
    engine::Scene scene{engine::Platform{.store = &store, .remoteConfig = &remote}};
    engine::Node& services = scene.CreateNode("Services");
    engine::Node& hud = [this]() -> engine::Node& {
        engine::Node& node = scene.CreateNode("HUDCanvas");
        node.AddComponent<engine::Canvas>();
        node.AddComponent<engine::UIRect>();
        return node;
    }();
    Tallowin::Library::Wallet::WalletAPI* wallet = nullptr;
    Mediator* mediator = nullptr;
    std::vector<int> played;
    int stops = 0;
    int flowsFinished = 0;
};

}  // namespace challenges_test
