#pragma once
// Persistence of the level progression: the level the player is on (from 1, under
// "LEVEL"), and the library's list of challenge states as text under "CHALLENGE_LEVELS",
// e.g. "0|1|2,57": one piece per state, a finished state followed by "," and its best.
// Every read and write goes through the storage service, fetched at each use.
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "library/progression/challenge_level_state.hpp"

namespace Tallowin::Library::LevelBasedGameplay {

class ILevelBasedGameplayStorageAPI {
public:
    virtual ~ILevelBasedGameplayStorageAPI() = default;
    virtual int Level() const = 0;
    virtual void SetLevel(int value) = 0;
    virtual std::vector<ChallengeLevelState> ChallengeLevelStates() const = 0;
};

// Registers itself as ILevelBasedGameplayStorageAPI when added to the scene.
class LevelBasedGameplayStorageAPI final : public engine::Component, public ILevelBasedGameplayStorageAPI {
public:
    const std::string STORAGEKEY_LEVEL = "LEVEL";
    // The game's challenges write this key in a format of their own; SetChallengeLevelStates
    // must not be used while they own it.
    const std::string STORAGEKEY_CHALLENGE_LEVELS = "CHALLENGE_LEVELS";

    void Awake() override;

    // A stored level below 1 reads as 1, with one logged error; the next SetLevel
    // rewrites it.
    int Level() const override;
    void SetLevel(int value) override;
    // Empty for an absent or empty text. A text that is not in this format logs one error
    // naming the key and reads as empty; the stored text is left as it is.
    std::vector<ChallengeLevelState> ChallengeLevelStates() const override;
    void SetChallengeLevelStates(const std::vector<ChallengeLevelState>& states);

private:
    mutable bool _oddLevelReported = false;
};

}  // namespace Tallowin::Library::LevelBasedGameplay
