/*
 * Ties the level flow together: it loads and caches the current level's configuration, sends
 * starts and failures to tracking and hands completion to a mediator. Awake creates the level
 * loader when the platform has resources, so it has to run before Initialize can pass that loader
 * the remote configuration. The level number is read from storage on each call and not kept here.
 */
#include "library/progression/level_based_gameplay_api.hpp"

#include <memory>
#include <utility>

#include "board/level_based_gameplay_config.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "library/progression/level_based_gameplay_storage_api.hpp"
#include "library/services/remote_config_api.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/tracking_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay {
namespace {

using Library::DI::ServiceLocator;

Tracking::ITrackingAPI& TrackingService() { return ServiceLocator::Get<Tracking::ITrackingAPI>(); }

}  // namespace

void LevelBasedGameplayAPI::Awake() {
    ServiceLocator::Add<ILevelBasedGameplayAPI>(this);
    if (const engine::Resources* resources = scene().platform().resources) _levelLoader.emplace(*resources);
}

void LevelBasedGameplayAPI::Initialize(const std::string& configName) {
    const auto fallback =
        std::make_shared<Config::LevelBasedGameplayConfig>(Config::DefaultLevelBasedGameplayConfig::DefaultConfig());
    const auto config = Library::Config::RemoteConfigAPI::Get(configName, fallback);
    if (_levelLoader) _levelLoader->Initialize(*config);
}

const Config::LevelConfig& LevelBasedGameplayAPI::CurrentBaseLevelConfig() {
    const int level = CurrentLevel();
    auto cached = _cachedConfigs.find(level);
    // A level is loaded on its first request and then served from the cache, one without a board
    // included, so OnNoPlayableLevel is not raised again for a cached level.
    if (cached == _cachedConfigs.end()) {
        cached = _cachedConfigs.emplace(level, _levelLoader ? _levelLoader->LoadLevel(level) : Config::LevelConfig{})
                     .first;
        if (!LevelLoader::HasBoard(cached->second)) OnNoPlayableLevel.Raise();
    }
    return cached->second;
}

void LevelBasedGameplayAPI::StartLevel() {
    const int level = CurrentLevel();
    TrackingService().TrackLevelStarted(level);
    if (CurrentLevelHUD) CurrentLevelHUD->Render(level);
}

void LevelBasedGameplayAPI::CompleteCurrentBaseLevel(std::function<void()> onClosed) {
    if (LevelCompletionMediator) LevelCompletionMediator->StartLevelCompletionFlow(std::move(onClosed));
}

void LevelBasedGameplayAPI::PlayConfetti() {
    if (!_confetti) {
        // Looked up on first use and kept; a failed search is repeated on the next call.
        if (engine::Node* holder = scene().Find(kConfettiName)) _confetti = holder->GetComponent<engine::Effect>();
    }
    if (_confetti) _confetti->Play();
}

void LevelBasedGameplayAPI::FailCurrentBaseLevel(std::function<void()> onClosed) {
    TrackingService().TrackLevelFailed(CurrentLevel());
    if (!levelFailedPopupView) return;
    // The popup and the callback are captured by value; the popup is hidden first, so the callback
    // may open another view.
    levelFailedPopupView->Show([popup = levelFailedPopupView, callback = std::move(onClosed)] {
        if (popup) popup->Hide();
        if (callback) callback();
    });
}

void LevelBasedGameplayAPI::OverrideLevelFile(const std::filesystem::path& file) {
    // With no loader from Awake, one is created on the file's own directory.
    if (!_levelLoader) _levelLoader.emplace(engine::Resources(file.parent_path()));
    _levelLoader->OverrideLevelFile(file);
}

int LevelBasedGameplayAPI::CurrentLevel() const { return ServiceLocator::Get<ILevelBasedGameplayStorageAPI>().Level(); }

void LevelBasedGameplayAPI::RestartCurrentBaseLevel(const std::function<void()>& onRestart) {
    // A restart is tracked as a failure, and before onRestart runs, so the level reported is the
    // one being left.
    TrackingService().TrackLevelFailed(CurrentLevel());
    if (onRestart) onRestart();
}

}  // namespace Tallowin::Library::LevelBasedGameplay
