#pragma once
// How hard a level is, in figures a designer can compare along the order in which a
// player meets the levels, and the winning taps as a kerbside-sim script.
#include <optional>
#include <string>

#include "tools/levels/board_rules.hpp"
#include "tools/levels/solver.hpp"

namespace kerbside_rules {

// Random players: each taps a uniformly chosen passenger with a way out until the level
// is won or lost; player i draws from the seed i.
inline constexpr int kRandomPlayers = 10000;

struct Difficulty {
    Solution solution;                // with the level's open slots
    std::optional<int> slotsNeeded;   // fewest open slots that still win; none when unknown
    std::optional<int> slack;         // open slots minus that
    double randomWinShare = 0.0;      // of kRandomPlayers; with `players` only
    double boardingWinShare = 0.0;    // of kRandomPlayers who seat a passenger whenever they can
};

// The rules of `level` with `openSlots` open; buses of the scene's seats.
std::variant<BoardRules, std::string> RulesOf(const LevelConfig& level, int openSlots);

// Solves with every count of open slots from one up to `largestSlots` until one wins,
// and with `players` lets the random players play too.
Difficulty Measure(const LevelConfig& level, int openSlots, int largestSlots, const SolveLimits& limits,
                   bool players = false);

double RandomWinShare(const BoardRules& rules, int players = kRandomPlayers);
// Random players who tap a passenger that takes a seat at once whenever there is one: a
// finer figure where purely random players all lose.
double BoardingWinShare(const BoardRules& rules, int players = kRandomPlayers);

// Cells of the route the game walks from the cell (the exit included), 0 with none.
int RouteLength(const BoardRules& rules, const BoardState& state, int cell);

// "until interactive", each tap with a note of what it does and a wait long enough for
// the buses to change, "until win", then the popup's button.
std::string SolutionScript(const BoardRules& rules, const std::vector<int>& taps);

}  // namespace kerbside_rules
