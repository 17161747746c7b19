#pragma once
// The level being played: an ordinary level of the progression, a boss entry or a
// challenge entry, with its level file, its move limit, its clock and where its win and
// its loss go. LevelHost plays one at a time.
#include <functional>
#include <optional>

#include "play/level_fail_reason.hpp"

namespace Game::Scripts::Gameplay {

enum class PlayedLevelKind { Progression, Boss, Challenge };

constexpr const char* PlayedLevelKindName(PlayedLevelKind kind) {
    switch (kind) {
        case PlayedLevelKind::Progression: return "progression";
        case PlayedLevelKind::Boss: return "boss";
        case PlayedLevelKind::Challenge: return "challenge";
    }
    return "unknown";
}

struct PlayedLevel {
    PlayedLevelKind kind = PlayedLevelKind::Progression;
    // The file Levels/{levelFile}.json; unused for a progression level, whose file the
    // progression's order picks.
    int levelFile = 0;
    // Moves the level allows; none for progression levels.
    std::optional<int> moveLimit;
    // The boss clock in seconds, run by the boss flow; none for other levels.
    std::optional<int> clockSeconds;

    // Where the level's events go (progression levels go to the progression, these stay
    // empty). A move was made: `movesLeft` is the host's count, for the flow's mediator
    // to write its own count into; left empty, the host takes one off.
    std::function<void(int& movesLeft)> onMove;
    // The win: the flow shows its result and pays, then calls
    // LevelHost::PlayProgressionLevel. Left empty, the host does that at once.
    std::function<void()> onWon;
    // The loss: the flow makes its offer, then calls LevelHost::Resume to play on or
    // LevelHost::PlayProgressionLevel to go back. Left empty, the host goes back at once.
    std::function<void(GameElements::LevelFailReason reason)> onLost;
};

}  // namespace Game::Scripts::Gameplay
