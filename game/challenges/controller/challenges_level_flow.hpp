#pragma once
// Plays the challenges through the host of the level being played: a challenge asked for
// from the list is played by its level file (Levels/{LevelID}.json) with its moves; each
// move, the win and the loss go to the challenges mediator, whose popups then send the
// board back to the ordinary level; the stop button gives the challenge up.
//
// The mediator is initialised with the player's level when the first ordinary level
// starts, and hears of every later one (challenges become reachable); the challenges
// button shows whenever an ordinary level is on the board, and the stop button goes the
// moment a challenge is won or lost.
#include "engine/component.hpp"
#include "engine/object.hpp"
#include "game/challenges/controller/challenges_mediator.hpp"
#include "game/host/level_host.hpp"
#include "library/progression/level_based_gameplay_api.hpp"

namespace Game::Scripts::Challenges::Controller {

class ChallengesLevelFlow final : public engine::Component {
public:
    // Subscribes at once, so that the first level started after it is seen.
    void Connect(ChallengesMediator& mediator, Gameplay::LevelHost& host,
                 Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI& progression);

private:
    void HandleLevelStarted(const Gameplay::PlayedLevel& level);
    void Play(const Model::ChallengeConfig& challenge);

    engine::Ref<ChallengesMediator> _mediator;
    engine::Ref<Gameplay::LevelHost> _host;
    engine::Ref<Tallowin::Library::LevelBasedGameplay::LevelBasedGameplayAPI> _progression;
    bool _initialized = false;
};

}  // namespace Game::Scripts::Challenges::Controller
