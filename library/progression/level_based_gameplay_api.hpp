#pragma once
// The level-progression service: the gameplay knows levels only through it. It reads the
// progression configuration, hands out the record of the current level (loaded once per
// level number and kept for the life of the service), reports level starts and losses,
// shows the level label, plays the confetti, runs the completion flow on a win and shows
// the failed popup on a loss. The level number itself is kept by the progression storage.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "board/level_config.hpp"
#include "board/level_loader.hpp"
#include "engine/component.hpp"
#include "engine/look.hpp"
#include "engine/object.hpp"
#include "library/progression/current_level_hud.hpp"
#include "library/progression/level_completion_mediator.hpp"
#include "library/progression/level_failed_popup_view.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

class ILevelBasedGameplayAPI {
public:
    virtual ~ILevelBasedGameplayAPI() = default;
    // Reads the progression configuration under the remote key `configName`.
    virtual void Initialize(const std::string& configName) = 0;
    // The record of the current level; the same object for every request of one level
    // number while the service lives.
    virtual const Config::LevelConfig& CurrentBaseLevelConfig() = 0;
    // Reports the level start and shows the level number.
    virtual void StartLevel() = 0;
    // Runs the completion flow; `onClosed` runs as the popup starts to close.
    virtual void CompleteCurrentBaseLevel(std::function<void()> onClosed) = 0;
    virtual void PlayConfetti() = 0;
    // Reports the loss and shows the failed popup; its continue button hides the popup and
    // then runs `onClosed`. The level number stays.
    virtual void FailCurrentBaseLevel(std::function<void()> onClosed) = 0;
};

// Registers itself as ILevelBasedGameplayAPI when added to the scene, and creates its
// level loader over the scene's packaged resources.
class LevelBasedGameplayAPI final : public engine::Component, public ILevelBasedGameplayAPI {
public:
    static constexpr const char* kConfettiName = "Confetti";

    void Awake() override;

    void Initialize(const std::string& configName) override;
    const Config::LevelConfig& CurrentBaseLevelConfig() override;
    void StartLevel() override;
    void CompleteCurrentBaseLevel(std::function<void()> onClosed) override;
    // Finds the object named "Confetti" on first use and plays its effect.
    void PlayConfetti() override;
    void FailCurrentBaseLevel(std::function<void()> onClosed) override;

    // Every level plays this file in place of the one the progression order names (see
    // LevelLoader::OverrideLevelFile). Call it after the service has been added.
    void OverrideLevelFile(const std::filesystem::path& file);

    // The stored level number, read at every use.
    int CurrentLevel() const;
    // Reports the loss and runs `onRestart` at once.
    void RestartCurrentBaseLevel(const std::function<void()>& onRestart);

    // Raised when the level just loaded has no board to play (no level file of the order
    // gives one): the game cannot go on.
    engine::Event<> OnNoPlayableLevel;

    engine::Ref<LevelBasedGameplay::View::CurrentLevelHUD> CurrentLevelHUD;
    engine::Ref<LevelBasedGameplay::LevelCompletionMediator> LevelCompletionMediator;
    engine::Ref<LevelBasedGameplay::View::LevelFailedPopupView> levelFailedPopupView;

private:
    // Absent only when the scene has no packaged resources: every level then reads as a
    // missing file.
    std::optional<LevelLoader> _levelLoader;
    std::map<int, Config::LevelConfig> _cachedConfigs;  // nodes never move: references stay valid
    engine::Ref<engine::Effect> _confetti;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
