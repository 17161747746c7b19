/*
 * Keeps the challenge states as one text in the key/value store, with records of level, state and
 * best joined by "|". Each Notify method loads the whole list, changes it and saves it whole, so
 * nothing is held in memory between calls but the configuration. Callers name a challenge by its
 * position in the stored list, which matches the configuration once Initialize has rewritten the
 * text. A record moves from not_reached through locked and unlocked to repeat.
 */
#include "game/challenges/model/challenges_storage.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include <fmt/format.h>

#include "engine/log.hpp"

namespace Game::Scripts::Challenges::Model {

namespace {

using State = ChallengeLevelStateEnum;

// A whole field as a decimal integer, or nothing.
std::optional<int32_t> ParseInteger(std::string_view field) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end test refuses trailing text such as "12x"; a number too large for 32 bits comes back
    // as an error.
    if (error != std::errc() || end != field.data() + field.size() || field.empty()) return std::nullopt;
    return value;
}

// The parts are views into text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, begin)) {
        parts.push_back(text.substr(begin, at - begin));
        begin = at + 1;
    }
    // The last part is added even when empty, so "1,2," gives three fields, and ParseInteger then
    // refuses the empty one.
    parts.push_back(text.substr(begin));
    return parts;
}

// A record of three integers, or nothing.
std::optional<ChallengeLevelState> ParseRecord(std::string_view record) {
    const std::vector<std::string_view> fields = Split(record, ',');
    if (fields.size() != 3) return std::nullopt;
    const auto levelID = ParseInteger(fields[0]);
    const auto state = ParseInteger(fields[1]);
    const auto best = ParseInteger(fields[2]);
    if (!levelID || !state || !best) return std::nullopt;
    // A state value outside the four reads as not reached.
    const State stateEnum = *state >= 0 && *state <= 3 ? static_cast<State>(*state) : State::not_reached;
    return ChallengeLevelState{*levelID, stateEnum, *best};
}

}  // namespace

// Rebuilds the list in configuration order, dropping records of removed challenges and adding new
// ones. With challenges 101, 100 and 102 configured and level 25 reached, "100,3,12|101,1,-1"
// becomes "101,1,-1|100,3,12|102,0,-1" if 102 needs level 30.
void ChallengesStorage::Initialize(const ChallengesConfig& config, int currentLevel) {
    _config = config;
    const std::string stored = _store.GetString(STORAGEKEY_CHALLENGE_LEVELS, "");
    bool damaged = false;
    const std::vector<ChallengeLevelState> states = Parse(stored, &damaged);
    if (damaged) {
        engine::Log::Error(fmt::format("{} holds damaged records: \"{}\"; they read as absent, and the text is kept "
                                       "under {}",
                                       STORAGEKEY_CHALLENGE_LEVELS, stored, kDamagedCopyKey));
        // Must come before Save below, which overwrites the damaged text.
        _store.SetString(kDamagedCopyKey, stored);
    }

    std::vector<ChallengeLevelState> fresh;
    for (const ChallengeConfig& challenge : config.Challenges) {
        // If a LevelID is stored twice, the first record wins.
        const auto kept = std::find_if(states.begin(), states.end(), [&](const ChallengeLevelState& state) {
            return state.LevelID == challenge.LevelID;
        });
        if (kept != states.end()) {
            // Kept as it is, even when not_reached and the level now suffices;
            // NotifyBaseLevelFinished is what raises it.
            fresh.push_back(*kept);
        } else {
            // The 0 is not what gets stored: Format writes -1 for every state but repeat.
            fresh.push_back({challenge.LevelID, currentLevel >= challenge.MinLevel ? State::locked : State::not_reached, 0});
        }
    }
    Save(fresh);
}

std::vector<ChallengeLevelState> ChallengesStorage::Load() const {
    const std::string stored = _store.GetString(STORAGEKEY_CHALLENGE_LEVELS, "");
    bool damaged = false;
    std::vector<ChallengeLevelState> states = Parse(stored, &damaged);
    if (damaged) {
        engine::Log::Error(fmt::format("{} holds damaged records: \"{}\"; they read as absent",
                                       STORAGEKEY_CHALLENGE_LEVELS, stored));
    }
    return states;
}

void ChallengesStorage::Save(const std::vector<ChallengeLevelState>& states) {
    _store.SetString(STORAGEKEY_CHALLENGE_LEVELS, Format(states));
}

void ChallengesStorage::NotifyBaseLevelFinished(int currentLevel) {
    // Without the configuration from Initialize there is no MinLevel to compare with.
    if (!_config) return;
    std::vector<ChallengeLevelState> states = Load();
    bool changed = false;
    for (ChallengeLevelState& state : states) {
        if (state.StateEnum != State::not_reached) continue;
        const auto& challenges = _config->Challenges;
        const auto challenge = std::find_if(challenges.begin(), challenges.end(),
                                            [&](const ChallengeConfig& entry) { return entry.LevelID == state.LevelID; });
        if (challenge == challenges.end() || currentLevel < challenge->MinLevel) continue;
        state.StateEnum = State::locked;
        changed = true;
    }
    // Most calls change nothing, and then the store is not written.
    if (changed) Save(states);
}

bool ChallengesStorage::NotifyUnlocked(int index) {
    std::vector<ChallengeLevelState> states = Load();
    ChallengeLevelState* state = StateAt(states, index, "NotifyUnlocked");
    // Only a locked record can be unlocked, so a repeated call changes nothing and returns false.
    if (!state || state->StateEnum != State::locked) return false;
    state->StateEnum = State::unlocked;
    Save(states);
    return true;
}

bool ChallengesStorage::NotifyStarted(int index) {
    std::vector<ChallengeLevelState> states = Load();
    ChallengeLevelState* state = StateAt(states, index, "NotifyStarted");
    if (!state || (state->StateEnum != State::unlocked && state->StateEnum != State::repeat)) return false;
    // A finished record keeps its best when replayed; an unfinished one is set to -1, whatever
    // negative value it held.
    if (state->StateEnum == State::unlocked || state->Best < 0) *state = {state->LevelID, State::repeat, -1};
    Save(states);
    return true;
}

bool ChallengesStorage::NotifyFinished(int index, int movesLeft) {
    std::vector<ChallengeLevelState> states = Load();
    ChallengeLevelState* state = StateAt(states, index, "NotifyFinished");
    if (!state) return false;
    const bool first = !state->Finished();
    // With the clamp at 0 below, a finish always counts as finished; a negative best would make
    // the next finish look like the first again. Finishing with 5 moves left stores 5 and returns
    // true; a later finish with 3 keeps 5 and returns false.
    const int32_t best = first ? 0 : state->Best;
    *state = {state->LevelID, State::repeat, std::max({best, movesLeft, 0})};
    Save(states);
    return first;
}

void ChallengesStorage::NotifyFailed(int index) {
    std::vector<ChallengeLevelState> states = Load();
    ChallengeLevelState* state = StateAt(states, index, "NotifyFailed");
    if (!state) return;
    // After NotifyStarted the state is already repeat, so a loss keeps the earlier best.
    if (state->StateEnum != State::repeat) *state = {state->LevelID, State::repeat, -1};
    Save(states);
}

bool ChallengesStorage::HasLocked() const {
    const std::vector<ChallengeLevelState> states = Load();
    return std::any_of(states.begin(), states.end(),
                       [](const ChallengeLevelState& state) { return state.StateEnum == State::locked; });
}

std::string ChallengesStorage::Format(const std::vector<ChallengeLevelState>& states) {
    std::string text;
    for (const ChallengeLevelState& state : states) {
        text += fmt::format("{},{}", state.LevelID, static_cast<int32_t>(state.StateEnum));
        text += state.StateEnum == State::repeat ? fmt::format(",{}", state.Best) : std::string(",-1");
        text += "|";
    }
    // A trailing separator would be read back by Parse as an empty, damaged record.
    if (!text.empty()) text.pop_back();
    return text;
}

// Unreadable records are skipped and the rest move up: "100,3,12|x|102,1,-1" gives two states,
// with 102 at position 1. Initialize brings the list back to one record per challenge.
std::vector<ChallengeLevelState> ChallengesStorage::Parse(const std::string& text, bool* damaged) {
    if (damaged) *damaged = false;
    std::vector<ChallengeLevelState> states;
    // Split would return one empty part here, which would count as damage.
    if (text.empty()) return states;
    for (std::string_view record : Split(text, '|')) {
        if (const auto state = ParseRecord(record)) {
            states.push_back(*state);
        } else if (damaged) {
            *damaged = true;
        }
    }
    return states;
}

// The pointer leads into the caller's vector: it is valid while that vector is not resized, and a
// change made through it lasts only if the caller saves the list.
ChallengeLevelState* ChallengesStorage::StateAt(std::vector<ChallengeLevelState>& states, int index,
                                                const char* operation) const {
    if (index >= 0 && static_cast<std::size_t>(index) < states.size()) return &states[static_cast<std::size_t>(index)];
    engine::Log::Error(fmt::format("ChallengesStorage.{}: no stored challenge at position {} of {}", operation, index,
                                   states.size()));
    return nullptr;
}

}  // namespace Game::Scripts::Challenges::Model
