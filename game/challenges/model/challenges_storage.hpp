#pragma once
// The challenge states, kept as one text under "CHALLENGE_LEVELS" in the device's
// key/value store: one record "LevelID,state,Best" per challenge, joined by "|", in the
// order of the configuration (100,3,12|101,2,-1|102,1,-1). Best is written for repeat
// states only, -1 for the others. Nothing else writes that key.
//
// Every operation but Initialize loads the stored text afresh and, when it changes
// something, saves the whole list again; nothing is cached between calls.
#include <optional>
#include <string>
#include <vector>

#include "engine/key_value_store.hpp"
#include "game/challenges/model/challenge_level_state.hpp"
#include "game/challenges/model/challenges_config.hpp"

namespace Game::Scripts::Challenges::Model {

class ChallengesStorage {
public:
    static constexpr const char* STORAGEKEY_CHALLENGE_LEVELS = "CHALLENGE_LEVELS";
    // Where Initialize keeps a damaged text before it writes a sound one in its place.
    static constexpr const char* kDamagedCopyKey = "CHALLENGE_LEVELS_DAMAGED";

    explicit ChallengesStorage(engine::KeyValueStore& store) : _store(store) {}

    // Writes one state per entry of `config`, in its order: a challenge keeps the first
    // stored state of its LevelID, a new one starts locked when `currentLevel` reaches its
    // MinLevel and not reached otherwise, and states of challenges no longer configured
    // are dropped.
    void Initialize(const ChallengesConfig& config, int currentLevel);

    // The stored states in stored order; none when the text is absent or empty. A record
    // that is not three integers is skipped, with one error line for the text.
    std::vector<ChallengeLevelState> Load() const;
    void Save(const std::vector<ChallengeLevelState>& states);

    // Reachable challenges move from not reached to locked.
    void NotifyBaseLevelFinished(int currentLevel);
    // Locked to unlocked; false, with nothing changed, unless the state at `index` is locked.
    bool NotifyUnlocked(int index);
    // The challenge at `index` is started: it becomes repeat, and a challenge never
    // finished has Best -1. A finished one keeps its Best. False for a challenge that was
    // never unlocked.
    bool NotifyStarted(int index);
    // The challenge at `index` was won with `movesLeft`: its Best becomes the larger of
    // the two. Returns true when this was its first finish.
    bool NotifyFinished(int index, int movesLeft);
    // The challenge at `index` was lost: it stays repeat with its Best.
    void NotifyFailed(int index);

    bool HasLocked() const;

    // The stored text of `states`, and the states of a text. `damaged` (when given)
    // receives whether any record had to be skipped.
    static std::string Format(const std::vector<ChallengeLevelState>& states);
    static std::vector<ChallengeLevelState> Parse(const std::string& text, bool* damaged = nullptr);

private:
    // The loaded list, and a pointer into it for the state at `index` (null, with an
    // error line naming `operation`, when the list has no such position).
    ChallengeLevelState* StateAt(std::vector<ChallengeLevelState>& states, int index, const char* operation) const;

    engine::KeyValueStore& _store;
    std::optional<ChallengesConfig> _config;  // the configuration of the last Initialize
};

}  // namespace Game::Scripts::Challenges::Model
