/*
 * Decides by depth-first search whether a level can be won, and by which taps. Solve makes a
 * Search for one run; Explore goes one tap deeper with each call, while the StateTable turns away
 * states met before. The key of a state is written into the buffer of its depth before Explore is
 * called on it. When a limit trips, all calls unwind and the answer stays open; when a win is
 * found, the taps are gathered on the way back, last first.
 */
#include "tools/levels/solver.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace kerbside_rules {
namespace {

// Each word is mixed into the running value, so the order of words counts. The final shift brings
// high bits down, which matters because Find uses only the low bits.
std::uint64_t Hash(const std::uint64_t* key, std::size_t words) {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::size_t i = 0; i < words; ++i) {
        h ^= key[i] + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
        h ^= h >> 31;
    }
    return h;
}

using Clock = std::chrono::steady_clock;

// Good for one Run: the table, the path and the stop flag are not reset. It refers to the rules
// without copying them, so they must outlive it.
class Search {
public:
    // The buffers are sized once for the deepest line of play. With 10 passengers the depths run
    // from 0 to 10, giving 11 move lists, and 12 keys because Explore writes the key one depth
    // below its own. They are never resized, so pointers and references into them stay valid
    // during the recursion.
    Search(const BoardRules& rules, const SolveLimits& limits)
        : rules_(rules),
          limits_(limits),
          table_(rules.KeyWords()),
          keys_((static_cast<std::size_t>(rules.Passengers()) + 2) * rules.KeyWords()),
          moves_(static_cast<std::size_t>(rules.Passengers()) + 1),  // every tap takes one passenger off
          start_(Clock::now()) {}

    Solution Run() {
        Solution solution;
        const BoardState start = rules_.Start();
        rules_.Key(start, Keys(0));
        const bool won = Explore(start, 0);
        solution.states = static_cast<std::int64_t>(table_.Size());
        solution.stopped = stopped_;
        // Without a win, false is a proof only if no limit cut the search short; otherwise
        // solvable stays empty.
        if (stopped_ == Stopped::No) solution.solvable = won;
        if (won) solution.taps.assign(path_.rbegin(), path_.rend());
        solution.ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        return solution;
    }

private:
    // Taps that seat their passenger at once first, then those whose colour comes soonest
    // in the bus line: a win is usually found early, and an exhausted search is exact anyway.
    int Priority(const BoardState& state, int cell) const {
        // Priority 0 is kept for taps that board at once, and Explore's last-slot test relies on
        // that; the 1 + below keeps parking taps apart from them.
        const PassengerCode passenger = rules_.Occupant(state, cell);
        if (rules_.CanBoard(state, passenger)) return 0;
        return 1 + rules_.BusesUntilColour(state.bus, ColourOf(passenger));
    }

    std::uint64_t* Keys(std::size_t depth) { return &keys_[depth * rules_.KeyWords()]; }

    // The state's key is Keys(depth), written by the caller.
    bool Explore(const BoardState& state, std::size_t depth) {
        // A state met before needs no second look: had it led to a win, the search would have
        // ended there.
        if (!table_.Insert(Keys(depth))) return false;
        if (OverLimit()) return false;

        std::vector<std::pair<int, int>>& moves = moves_[depth];
        // cells_ is shared by all depths and overwritten by deeper calls, so its content is copied
        // into this depth's own list before any recursion.
        rules_.Movable(state, cells_);
        moves.clear();
        // A tap that parks in the last free slot loses; it is never worth a copy of the state.
        const bool lastSlot = rules_.Parked(state) + 1 == rules_.OpenSlots();
        for (const int cell : cells_) {
            const int priority = Priority(state, cell);
            // With 5 open slots and 4 passengers parked, only taps that board are kept.
            if (priority > 0 && lastSlot) continue;
            moves.emplace_back(priority, cell);
        }
        // Sorted by priority, by insertion: a handful of taps, and equal ones keep their order.
        for (std::size_t i = 1; i < moves.size(); ++i)
            for (std::size_t j = i; j > 0 && moves[j - 1].first > moves[j].first; --j) std::swap(moves[j - 1], moves[j]);

        for (const auto& [priority, cell] : moves) {
            BoardState next = state;
            rules_.Move(next, cell);
            if (next.outcome == Outcome::Lost) continue;
            // The child's key is derived from this state's key, which must therefore stay
            // untouched while the loop runs. A won state is not explored and needs none.
            if (next.outcome != Outcome::Won) rules_.ChildKey(Keys(depth), cell, next, Keys(depth + 1));
            if (next.outcome == Outcome::Won || Explore(next, depth + 1)) {
                path_.push_back(cell);
                return true;
            }
            // False from below means either a dead end or a stop. Only a dead end lets the next
            // tap be tried.
            if (stopped_ != Stopped::No) return false;
        }
        return false;
    }

    // Called after each new state. The state that passes the limit is already counted: with a
    // limit of 1000 the search stops at 1001. The clock is read only when the count is a multiple
    // of 1024, so a timeout can be noticed up to 1023 states late.
    bool OverLimit() {
        if (stopped_ != Stopped::No) return true;
        if (static_cast<std::int64_t>(table_.Size()) > limits_.maxStates) {
            stopped_ = Stopped::MaxStates;
        } else if ((table_.Size() & 1023) == 0 &&
                   std::chrono::duration<double>(Clock::now() - start_).count() > limits_.timeoutSeconds) {
            stopped_ = Stopped::Timeout;
        }
        return stopped_ != Stopped::No;
    }

    const BoardRules& rules_;
    SolveLimits limits_;
    StateTable table_;
    std::vector<std::uint64_t> keys_;  // per depth: the key of the state explored there
    std::vector<int> cells_;
    std::vector<std::vector<std::pair<int, int>>> moves_;  // per depth: (priority, cell)
    std::vector<int> path_;                                // the winning taps, last first
    Stopped stopped_ = Stopped::No;
    Clock::time_point start_;
};

}  // namespace

// The arrays are sized from capacity_, which is declared before them and so already holds 4096.
StateTable::StateTable(std::size_t keyWords)
    : words_(keyWords), keys_(capacity_ * keyWords), used_(capacity_, 0) {}

// Returns the slot holding the key, or the free slot where it belongs. The mask needs a capacity
// that is a power of two, and the probe ends only because there are free slots. The arrays are
// parameters so that Grow can search the new ones.
std::size_t StateTable::Find(const std::uint64_t* key, const std::vector<std::uint64_t>& keys,
                             const std::vector<std::uint8_t>& used, std::size_t capacity) const {
    std::size_t at = Hash(key, words_) & (capacity - 1);
    const auto same = [&](std::size_t slot) {
        for (std::size_t w = 0; w < words_; ++w)
            if (keys[slot * words_ + w] != key[w]) return false;
        return true;
    };
    while (used[at] && !same(at)) at = (at + 1) & (capacity - 1);
    return at;
}

bool StateTable::Insert(const std::uint64_t* key) {
    const std::size_t at = Find(key, keys_, used_, capacity_);
    if (used_[at]) return false;
    used_[at] = 1;
    std::memcpy(&keys_[at * words_], key, words_ * sizeof(std::uint64_t));
    // Kept at most half full: the 2049th key in 4096 slots doubles the table to 8192.
    if (++size_ * 2 > capacity_) Grow();
    return true;
}

// A key's slot depends on the capacity, so every key is placed anew. The old arrays are replaced
// only after the loop, since key points into them.
void StateTable::Grow() {
    const std::size_t capacity = capacity_ * 2;
    std::vector<std::uint64_t> keys(capacity * words_);
    std::vector<std::uint8_t> used(capacity, 0);
    for (std::size_t i = 0; i < capacity_; ++i) {
        if (!used_[i]) continue;
        const std::uint64_t* key = &keys_[i * words_];
        const std::size_t at = Find(key, keys, used, capacity);
        used[at] = 1;
        std::memcpy(&keys[at * words_], key, words_ * sizeof(std::uint64_t));
    }
    keys_ = std::move(keys);
    used_ = std::move(used);
    capacity_ = capacity;
}

Solution Solve(const BoardRules& rules, const SolveLimits& limits) { return Search(rules, limits).Run(); }

}  // namespace kerbside_rules
