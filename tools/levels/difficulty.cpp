/*
 * Rates a level by solving it exactly and by letting seeded random players try it, and writes a
 * list of taps out as a timed script. All of it works on BoardRules: the level becomes rules for
 * one slot count, and the solver or a play loop runs on those. The script comes from replaying the
 * taps from the start, because notes and waits depend on the board at each tap.
 */
#include "tools/levels/difficulty.hpp"

#include <fmt/format.h>

#include "app/scene/bus_templates.hpp"
#include "engine/random.hpp"

namespace kerbside_rules {
namespace {

const char* const kColourNames[] = {"Green", "Orange", "LightBlue", "Purple", "Red",
                                    "Blue",  "Pink",   "Cyan",      "Yellow", "White"};

// Empty in two cases, a level the rules cannot hold and a solver that came to no answer; Measure
// stops its search on either.
std::optional<bool> Solvable(const LevelConfig& level, int openSlots, const SolveLimits& limits) {
    auto rules = RulesOf(level, openSlots);
    if (!std::holds_alternative<BoardRules>(rules)) return std::nullopt;
    return Solve(std::get<BoardRules>(rules), limits).solvable;
}

// The route the game walks: the first one a depth-first search finds, trying up, left,
// right and down at every step; its number of cells, the exit included.
bool FirstRoute(const BoardRules& rules, const BoardState& state, int cell, std::vector<bool>& visited, int& length) {
    // Marks stay when the search backs out: a cell that failed to reach the exit would fail again,
    // so each cell is entered at most once.
    visited[static_cast<std::size_t>(cell)] = true;
    const int x = cell % rules.GridX();
    const int y = cell / rules.GridX();
    if (y == 0) {
        ++length;
        return true;
    }
    const int steps[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    for (const auto& step : steps) {
        const int nx = x + step[0];
        const int ny = y + step[1];
        // ny needs no check against 0, because a cell in row 0 has already returned above.
        if (nx < 0 || nx >= rules.GridX() || ny >= rules.GridY()) continue;
        const int next = nx + ny * rules.GridX();
        if (visited[static_cast<std::size_t>(next)] || !rules.IsEmptyCell(state, next)) continue;
        ++length;
        if (FirstRoute(rules, state, next, visited, length)) return true;
        // A dead end comes off the count again, so no route leaves 0. From row 2 up a free column
        // the count is two cells and the exit, 3; the starting cell is left out.
        --length;
    }
    return false;
}

}  // namespace

int RouteLength(const BoardRules& rules, const BoardState& state, int cell) {
    std::vector<bool> visited(static_cast<std::size_t>(rules.GridX() * rules.GridY()), false);
    int length = 0;
    FirstRoute(rules, state, cell, visited, length);
    return length;
}

std::variant<BoardRules, std::string> RulesOf(const LevelConfig& level, int openSlots) {
    return BoardRules::FromLevel(level, openSlots, scene_content::kSeatsPerBus);
}

// The level must already fit the rules with openSlots, as std::get throws otherwise.
Difficulty Measure(const LevelConfig& level, int openSlots, int largestSlots, const SolveLimits& limits, bool players) {
    Difficulty difficulty;
    const BoardRules rules = std::get<BoardRules>(RulesOf(level, openSlots));
    difficulty.solution = Solve(rules, limits);
    if (players) {
        difficulty.randomWinShare = RandomWinShare(rules);
        difficulty.boardingWinShare = BoardingWinShare(rules);
    }
    // Counting up makes the first win the fewest. Counts above openSlots are reached only when
    // that one loses, so slack can be negative: 5 open and a first win at 3 give 2, 3 open and a
    // first win at 5 give -2.
    for (int slots = 1; slots <= std::max(openSlots, largestSlots); ++slots) {
        const std::optional<bool> won =
            slots == openSlots ? difficulty.solution.solvable : Solvable(level, slots, limits);
        if (!won) break;  // a limit stopped it: the fewest is not known
        if (*won) {
            difficulty.slotsNeeded = slots;
            difficulty.slack = openSlots - slots;
            break;
        }
    }
    return difficulty;
}

// Share of the players who win when each picks its tap among `choices` of the movable.
namespace {

// choose must overwrite choices, which is reused from tap to tap, and may put in only cells from
// movable, because Move does not check them. A player's seed is its number, so a repeated run
// gives the same share.
template <typename Choose>
double WinShare(const BoardRules& rules, int players, Choose choose) {
    int wins = 0;
    std::vector<int> movable;
    std::vector<int> choices;
    for (int player = 1; player <= players; ++player) {
        engine::Random random(static_cast<std::uint64_t>(player));
        BoardState state = rules.Start();
        while (state.outcome == Outcome::Playing) {
            rules.Movable(state, movable);
            choose(state, movable, choices);
            if (choices.empty()) break;
            rules.Move(state, choices[static_cast<std::size_t>(random.Range(0, static_cast<int>(choices.size())))]);
        }
        if (state.outcome == Outcome::Won) ++wins;
    }
    return players > 0 ? static_cast<double>(wins) / players : 0.0;
}

}  // namespace

double RandomWinShare(const BoardRules& rules, int players) {
    return WinShare(rules, players,
                    [](const BoardState&, const std::vector<int>& movable, std::vector<int>& choices) { choices = movable; });
}

double BoardingWinShare(const BoardRules& rules, int players) {
    return WinShare(rules, players, [&rules](const BoardState& state, const std::vector<int>& movable, std::vector<int>& choices) {
        choices.clear();
        for (const int cell : movable)
            if (rules.CanBoard(state, rules.Occupant(state, cell))) choices.push_back(cell);
        // When nobody can take a seat, the player parks one of all the movable passengers instead
        // of giving up.
        if (choices.empty()) choices = movable;
    });
}

std::string SolutionScript(const BoardRules& rules, const std::vector<int>& taps) {
    std::string script = "until interactive\n";
    BoardState state = rules.Start();
    for (std::size_t i = 0; i < taps.size(); ++i) {
        const int cell = taps[i];
        // Measured before the tap, while the board is still the one the passenger walks through. A
        // route of 4 with one bus change waits 0.4 + 0.6 + 0.6 + 1.6 = 3.2 seconds.
        const int route = RouteLength(rules, state, cell);
        TapReport report;
        rules.Tap(state, cell, &report);
        std::string note = kColourNames[ColourOf(report.passenger)];
        if (IsReserved(report.passenger)) note += " reserved";
        note += report.boarded ? " boards" : " parks";
        if (report.busChanges == 1) note += ", the bus leaves";
        if (report.busChanges > 1) note += fmt::format(", {} buses leave", report.busChanges);
        script += fmt::format("tap {} {}  # {}\n", cell % rules.GridX(), cell / rules.GridX(), note);
        // The walk (about a tenth of a second a cell), the run to the seat or the slot, and
        // a second and a half for each bus change, the waiting passengers' boarding included.
        if (i + 1 < taps.size())
            script += fmt::format("wait {:.1f}\n", 0.4 + 0.15 * route + 0.6 + 1.6 * report.busChanges);
    }
    script += "until win\nwait 2\nclick BaseRewardButton\n";
    return script;
}

}  // namespace kerbside_rules
