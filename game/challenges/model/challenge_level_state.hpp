#pragma once
// The stored state of one challenge. These are the game's own; the studio library's
// progression storage has different types of the same names.
#include <cstdint>

namespace Game::Scripts::Challenges::Model {

// Stored as the integer value.
enum class ChallengeLevelStateEnum : int32_t {
    not_reached = 0,  // the player's level is below the challenge's MinLevel
    locked = 1,       // reachable, not paid for
    unlocked = 2,     // paid for, never started
    repeat = 3,       // started at least once; Best tells whether it was finished
};

struct ChallengeLevelState {
    int32_t LevelID = 0;
    ChallengeLevelStateEnum StateEnum = ChallengeLevelStateEnum::not_reached;
    // For repeat: the most moves left with which the challenge was finished (0 is a
    // finish with no move to spare), or -1 while it was never finished. Stored as -1 for
    // the other states.
    int32_t Best = -1;

    bool Finished() const { return StateEnum == ChallengeLevelStateEnum::repeat && Best >= 0; }
    bool operator==(const ChallengeLevelState&) const = default;
};

}  // namespace Game::Scripts::Challenges::Model
