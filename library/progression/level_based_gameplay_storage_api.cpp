/*
 * Translates the progression values between their stored form and the types the game uses, keeping
 * no copy between calls. Challenge text is cut at its bars, ParseState turns each piece into a
 * state with the help of ParseInt, and one unreadable piece empties the whole result. Writing
 * builds the same bar-and-comma format that the reader takes apart, so the two must change
 * together.
 */
#include "library/progression/level_based_gameplay_storage_api.hpp"

#include <charconv>
#include <optional>
#include <string_view>
#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/storage_api.hpp"

namespace Tallowin::Library::LevelBasedGameplay {
namespace {

Storage::IStorageAPI& StorageService() { return DI::ServiceLocator::Get<Storage::IStorageAPI>(); }

// Accepts a piece only when the whole of it, outer spaces aside, is one decimal int: " 12 " gives
// 12, while "12x", "+5", an empty piece and a number beyond the int range give nothing.
std::optional<int> ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// One piece "state" or "2,best"; fields after the ones read are ignored.
std::optional<ChallengeLevelState> ParseState(std::string_view piece) {
    const auto comma = piece.find(',');
    // Without a comma the position is npos, so substr takes the whole piece as the state.
    const auto state = ParseInt(piece.substr(0, comma));
    if (!state) return std::nullopt;
    if (*state != static_cast<int>(ChallengeLevelStateEnum::finished)) {
        // A number that is neither finished nor unlocked reads as locked instead of failing the
        // text.
        const auto kind = *state == static_cast<int>(ChallengeLevelStateEnum::unlocked)
                              ? ChallengeLevelStateEnum::unlocked
                              : ChallengeLevelStateEnum::locked;
        return ChallengeLevelState{kind, 0};
    }
    if (comma == std::string_view::npos) return std::nullopt;
    const auto rest = piece.substr(comma + 1);
    // Stops at a second comma, so "2,57,9" gives a best of 57.
    const auto best = ParseInt(rest.substr(0, rest.find(',')));
    if (!best) return std::nullopt;
    return ChallengeLevelState{ChallengeLevelStateEnum::finished, *best};
}

}  // namespace

void LevelBasedGameplayStorageAPI::Awake() { DI::ServiceLocator::Add<ILevelBasedGameplayStorageAPI>(this); }

int LevelBasedGameplayStorageAPI::Level() const {
    const int stored = StorageService().GetInt(STORAGEKEY_LEVEL, 1);
    if (stored >= 1) return stored;
    // The exchange sets the flag and returns its old value, so repeated reads of a bad level log
    // only once.
    if (!std::exchange(_oddLevelReported, true)) {
        engine::Log::Error(fmt::format("The stored level under \"{}\" is {}, below the first level; playing level 1",
                                       STORAGEKEY_LEVEL, stored));
    }
    return 1;
}

void LevelBasedGameplayStorageAPI::SetLevel(int value) { StorageService().SetInt(STORAGEKEY_LEVEL, value); }

std::vector<ChallengeLevelState> LevelBasedGameplayStorageAPI::ChallengeLevelStates() const {
    const std::string text = StorageService().GetString(STORAGEKEY_CHALLENGE_LEVELS, std::string());
    std::vector<ChallengeLevelState> states;
    if (text.empty()) return states;
    std::string_view rest = text;
    while (true) {
        const auto bar = rest.find('|');
        const auto state = ParseState(rest.substr(0, bar));
        if (!state) {
            engine::Log::Error(fmt::format("The challenge states under \"{}\" cannot be read: \"{}\"; reading none",
                                           STORAGEKEY_CHALLENGE_LEVELS, text));
            // States already read are dropped too; a caller gets the full list or none.
            return {};
        }
        states.push_back(*state);
        // The last piece has no bar after it. A trailing bar, as in "0|", leaves an empty last
        // piece, which fails to parse.
        if (bar == std::string_view::npos) return states;
        rest.remove_prefix(bar + 1);
    }
}

void LevelBasedGameplayStorageAPI::SetChallengeLevelStates(const std::vector<ChallengeLevelState>& states) {
    std::string text;
    for (const auto& state : states) {
        // The text is non-empty once one state is written, so bars stand only between pieces.
        if (!text.empty()) text += '|';
        text += std::to_string(static_cast<int>(state.StateEnum));
        if (state.StateEnum == ChallengeLevelStateEnum::finished) text += "," + std::to_string(state.Best);
    }
    StorageService().SetString(STORAGEKEY_CHALLENGE_LEVELS, text);
}

}  // namespace Tallowin::Library::LevelBasedGameplay
