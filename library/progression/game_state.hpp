#pragma once
// A snapshot of the player's progression as the library describes it: the level the
// player is on and the library's own challenge states.
#include <vector>

#include "library/progression/challenge_level_state.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

struct GameState {
    int Level = 1;
    std::vector<ChallengeLevelState> ChallengeLevelStates;

    bool operator==(const GameState&) const = default;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
