#pragma once
// What costs a life, and what a missing life holds back. A lost level of any kind costs
// one life, and so does giving an attempt up (the restart button, or abandoning a boss or
// challenge level) once a passenger has moved; an attempt costs one life at most, also
// when a lost level plays on and is lost again. Losing a life renews the popup's rewarded
// life. A level starts only with a life: at 0 the more-lives popup opens and the start
// waits until a life arrives (from the countdown or the popup), then the popup closes and
// the level starts.
#include <functional>
#include <optional>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "game/lives/life_controller.hpp"
#include "game/lives/more_lives_popup.hpp"
#include "game/host/level_host.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "play/gameplay_manager.hpp"

namespace Game::Scripts::LifeSystem {

class LivesMediator final : public engine::Component {
public:
    // Puts the coordinator's level starts behind the lives and follows the moves and the
    // host's levels. Called while the scene is built, before the coordinator starts a level.
    void ConnectTo(GameplayManager& manager, Game::Scripts::Gameplay::LevelHost& host);
    void Start() override;
    void OnDestroy() override;

    // Runs `start` now when the player has a life, else once one arrives.
    void StartWhenALifeIsThere(std::function<void()> start);
    bool LevelStartHeldBack() const { return static_cast<bool>(pendingStart_); }

    // A new attempt begins: no passenger has moved yet, no life is taken.
    void HandleLevelStarted();
    void HandleCharMoved() { passengerMoved_ = true; }
    void HandleLevelLost();
    // The attempt is given up: costs a life once a passenger has moved. True when it did.
    bool HandleRestart();
    // The restart button: ignored while a level is ending, being rebuilt or held back;
    // otherwise the restart is paid for (HandleRestart) and the level on the board is
    // played again (a progression level's restart is reported as a loss).
    void HandleRestartTapped();

    engine::Ref<LifeController> lifeController;
    engine::Ref<MoreLivesPopup> moreLivesPopup;
    engine::Ref<GameplayManager> gameplayManager;
    engine::Ref<Game::Scripts::Gameplay::LevelHost> host;
    engine::Ref<Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI> progression;

private:
    void LoseALife();
    void HandleLivesChanged(int lives);

    bool passengerMoved_ = false;
    bool lifeTaken_ = false;  // this attempt has cost its life
    std::function<void()> pendingStart_;
    std::optional<engine::EventToken> livesToken_;
};

}  // namespace Game::Scripts::LifeSystem
