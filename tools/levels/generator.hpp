#pragma once
// New levels that the solver proves: random boards of the asked shape, kept only when they
// can be won with the open waiting slots and need exactly all but `slack` of them.
#include <cstdint>
#include <optional>
#include <string>

#include "tools/levels/board_rules.hpp"
#include "tools/levels/solver.hpp"

namespace kerbside_rules {

struct GenerateOptions {
    std::uint64_t seed = 1;
    int cols = 6;
    int rows = 7;
    int colours = 4;
    int buses = 0;  // 0: as many as the moves allow
    int tunnels = 0;
    int reserved = 0;
    int secret = 0;
    int walls = 0;
    int maxMoves = 40;
    int slack = 0;
    int openSlots = 5;
    int attempts = 4000;
    SolveLimits limits{.maxStates = 2'000'000, .timeoutSeconds = 20.0};
};

// Why the options cannot make a level (too many colours, passengers or tunnels for the
// board), or none when they can.
std::optional<std::string> OptionsProblem(const GenerateOptions& options);

struct Generated {
    LevelConfig level;
    Solution solution;
    int slotsNeeded = 0;
    int attempts = 0;
};

// One random board of the options' shape from the seed, not yet proven; none when its
// passengers did not fit.
std::optional<LevelConfig> RandomBoard(const GenerateOptions& options, std::uint64_t seed);

// The first proven level of the seed's sequence of attempts; none when no attempt made one.
std::optional<Generated> Generate(const GenerateOptions& options);

// The level file's text: one cell a line, as the shipped files are written.
std::string LevelFileText(const LevelConfig& level);

}  // namespace kerbside_rules
