#pragma once
// The studio library's own challenge states (the game's challenges keep theirs apart).
namespace Tallowin::Library::LevelBasedGameplay {

enum class ChallengeLevelStateEnum : int { locked = 0, unlocked = 1, finished = 2 };

struct ChallengeLevelState {
    ChallengeLevelStateEnum StateEnum = ChallengeLevelStateEnum::locked;
    int Best = 0;  // meaningful only when finished

    bool operator==(const ChallengeLevelState&) const = default;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
