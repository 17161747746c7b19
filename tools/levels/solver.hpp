#pragma once
// An exact solver of one level: a depth-first search over the rules' states with a table
// of the states already explored, so that it says "cannot be won" only when no sequence
// of taps wins.
#include <cstdint>
#include <optional>
#include <vector>

#include "tools/levels/board_rules.hpp"

namespace kerbside_rules {

struct SolveLimits {
    std::int64_t maxStates = 5'000'000;
    double timeoutSeconds = 60.0;
};

enum class Stopped { No, MaxStates, Timeout };

struct Solution {
    std::optional<bool> solvable;  // none when a limit stopped the search
    Stopped stopped = Stopped::No;
    std::vector<int> taps;  // the winning taps, cells numbered as in BoardRules
    std::int64_t states = 0;
    double ms = 0.0;
};

Solution Solve(const BoardRules& rules, const SolveLimits& limits = {});

// The states a search has met, as packed keys in one open-addressed table.
class StateTable {
public:
    explicit StateTable(std::size_t keyWords);
    // True when the key was not in the table yet.
    bool Insert(const std::uint64_t* key);
    std::size_t Size() const { return size_; }

private:
    void Grow();
    std::size_t Find(const std::uint64_t* key, const std::vector<std::uint64_t>& keys,
                     const std::vector<std::uint8_t>& used, std::size_t capacity) const;

    std::size_t words_;
    std::size_t capacity_ = 1 << 12;
    std::size_t size_ = 0;
    std::vector<std::uint64_t> keys_;
    std::vector<std::uint8_t> used_;
};

}  // namespace kerbside_rules
