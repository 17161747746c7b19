#include "tools/levels/board_rules.hpp"

#include <algorithm>
#include <bit>

#include <fmt/format.h>

namespace kerbside_rules {
namespace {

using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;

bool IsRealColour(ColorEnum colour) {
    const auto value = static_cast<int>(colour);
    return value >= 0 && value <= 9;
}

// Appends `bits` low bits of `value` to a packed key.
class KeyWriter {
public:
    explicit KeyWriter(std::uint64_t* out, std::size_t words) : out_(out) { std::fill(out, out + words, 0); }
    void Put(std::uint64_t value, int bits) {
        if (bits == 0) return;
        out_[bit_ / 64] |= value << (bit_ % 64);
        const std::size_t spill = bit_ % 64 + static_cast<std::size_t>(bits);
        if (spill > 64) out_[bit_ / 64 + 1] |= value >> (64 - bit_ % 64);
        bit_ += static_cast<std::size_t>(bits);
    }

private:
    std::uint64_t* out_;
    std::size_t bit_ = 0;
};

int BitsFor(int largestValue) { return static_cast<int>(std::bit_width(static_cast<unsigned>(largestValue))); }

constexpr int kCodeBits = 5;  // codes 0 to 20

}  // namespace

std::variant<BoardRules, std::string> BoardRules::FromLevel(const LevelConfig& level, int openSlots, int seatsPerBus) {
    if (openSlots < 1 || openSlots > kMaxSlots)
        return fmt::format("{} open waiting slots; the rules hold 1 to {}", openSlots, kMaxSlots);
    if (seatsPerBus < 1 || seatsPerBus > 3) return fmt::format("buses of {} seats; the rules hold 1 to 3", seatsPerBus);
    if (level.gridX <= 0 || level.gridY <= 0) return std::string("the board has no cells");
    if (level.busConfigs.size() > static_cast<std::size_t>(kMaxBuses))
        return fmt::format("{} buses; the rules hold at most {}", level.busConfigs.size(), kMaxBuses);

    BoardRules rules;
    rules.gridX_ = level.gridX;
    rules.gridY_ = level.gridY;
    rules.openSlots_ = openSlots;
    rules.seats_ = seatsPerBus;
    const int cells = level.gridX * level.gridY;
    rules.plain_.assign(static_cast<std::size_t>(cells), false);
    rules.stackOfCell_.assign(static_cast<std::size_t>(cells), -1);
    rules.reach_.assign(static_cast<std::size_t>(cells), 0);
    rules.frontier_.reserve(static_cast<std::size_t>(cells));

    auto codeOf = [](const auto& passenger, int x, int y) -> std::variant<PassengerCode, std::string> {
        if (!IsRealColour(passenger.color))
            return fmt::format("cell ({}, {}) holds a passenger of colour {}, not 0 to 9", x, y,
                               static_cast<int>(passenger.color));
        return Code(static_cast<int>(passenger.color), passenger.isReserved);
    };
    auto stackOf = [&rules](int cell) -> Stack& {
        int& index = rules.stackOfCell_[static_cast<std::size_t>(cell)];
        if (index < 0) {
            index = static_cast<int>(rules.stacks_.size());
            rules.stacks_.emplace_back();
        }
        return rules.stacks_[static_cast<std::size_t>(index)];
    };

    // Plain cells and the passengers placed on them at the build.
    for (int y = 0; y < level.gridY; ++y) {
        for (int x = 0; x < level.gridX; ++x) {
            const CellConfig& config = *level.GetCellConfig(x, y);
            if (config.isDisabled || config.IsTunnel()) continue;
            const int cell = x + y * level.gridX;
            rules.plain_[static_cast<std::size_t>(cell)] = true;
            if (!config.SinglePassenger()) continue;
            auto code = codeOf(config.passengers.front(), x, y);
            if (auto* error = std::get_if<std::string>(&code)) return *error;
            stackOf(cell).passengers.push_back(std::get<PassengerCode>(code));
        }
    }
    // Each time a cell in front of tunnels is left, the first of them in creation order
    // (column by column, top row first) that still holds passengers sends out its next.
    for (int x = 0; x < level.gridX; ++x) {
        for (int y = 0; y < level.gridY; ++y) {
            const CellConfig& config = *level.GetCellConfig(x, y);
            if (config.isDisabled || !config.IsTunnel()) continue;
            int frontX = x;
            int frontY = y;
            switch (config.cellOrientation) {
                case RotationEnum::Up: --frontY; break;
                case RotationEnum::Right: ++frontX; break;
                case RotationEnum::Down: ++frontY; break;
                case RotationEnum::Left: --frontX; break;
                default: continue;  // faces the exit row's first place: never releases
            }
            if (frontX < 0 || frontY < 0 || frontX >= level.gridX || frontY >= level.gridY) continue;
            const int front = frontX + frontY * level.gridX;
            if (!rules.plain_[static_cast<std::size_t>(front)]) continue;
            Stack& stack = stackOf(front);
            for (const auto& passenger : config.passengers) {
                auto code = codeOf(passenger, x, y);
                if (auto* error = std::get_if<std::string>(&code)) return *error;
                stack.passengers.push_back(std::get<PassengerCode>(code));
            }
        }
    }
    if (rules.stacks_.size() > static_cast<std::size_t>(kMaxStackedCells))
        return fmt::format("{} cells hold passengers; the rules hold at most {}", rules.stacks_.size(), kMaxStackedCells);

    for (std::size_t i = 0; i < level.busConfigs.size(); ++i) {
        const auto& bus = level.busConfigs[i];
        if (!IsRealColour(bus.color))
            return fmt::format("bus {} has colour {}, not 0 to 9", i, static_cast<int>(bus.color));
        rules.busColours_.push_back(static_cast<int>(bus.color));
        // The scene's buses clamp the reserved seats to their seats.
        rules.busReserved_.push_back(
            static_cast<std::uint8_t>(std::min<std::uint32_t>(bus.reservedCount, static_cast<std::uint32_t>(seatsPerBus))));
    }

    int bits = 0;
    for (Stack& stack : rules.stacks_) {
        if (stack.passengers.size() > static_cast<std::size_t>(kMaxStack))
            return fmt::format("a cell is fed {} passengers; the rules hold at most {}", stack.passengers.size(), kMaxStack);
        stack.keyBits = BitsFor(static_cast<int>(stack.passengers.size()));
        bits += stack.keyBits;
        rules.passengers_ += static_cast<int>(stack.passengers.size());
    }
    bits += BitsFor(std::max(rules.BusCount(), 1)) + 2 * BitsFor(seatsPerBus) + openSlots * kCodeBits;
    rules.keyWords_ = static_cast<std::size_t>((bits + 63) / 64);
    return rules;
}

BoardState BoardRules::Start() const {
    BoardState state;
    if (!busReserved_.empty()) state.reservedLeft = busReserved_.front();
    return state;
}

PassengerCode BoardRules::Occupant(const BoardState& state, int cell) const {
    if (cell < 0 || cell >= gridX_ * gridY_) return kNoPassenger;
    const int index = stackOfCell_[static_cast<std::size_t>(cell)];
    if (index < 0) return kNoPassenger;
    const auto& passengers = stacks_[static_cast<std::size_t>(index)].passengers;
    const std::size_t gone = state.gone[static_cast<std::size_t>(index)];
    return gone < passengers.size() ? passengers[gone] : kNoPassenger;
}

bool BoardRules::IsEmptyCell(const BoardState& state, int cell) const {
    return plain_[static_cast<std::size_t>(cell)] && Occupant(state, cell) == kNoPassenger;
}

void BoardRules::Movable(const BoardState& state, std::vector<int>& cells) const {
    cells.clear();
    // The empty cells joined to the exit row through empty cells: a passenger next to one
    // of them, or in the top row, has a way out.
    std::fill(reach_.begin(), reach_.end(), 0);
    frontier_.clear();
    for (int x = 0; x < gridX_; ++x) {
        if (!IsEmptyCell(state, x)) continue;
        reach_[static_cast<std::size_t>(x)] = 1;
        frontier_.push_back(x);
    }
    for (std::size_t next = 0; next < frontier_.size(); ++next) {
        const int cell = frontier_[next];
        const int x = cell % gridX_;
        const int y = cell / gridX_;
        const int neighbours[4] = {y > 0 ? cell - gridX_ : -1, x > 0 ? cell - 1 : -1, x + 1 < gridX_ ? cell + 1 : -1,
                                   y + 1 < gridY_ ? cell + gridX_ : -1};
        for (const int n : neighbours) {
            if (n < 0 || reach_[static_cast<std::size_t>(n)] || !IsEmptyCell(state, n)) continue;
            reach_[static_cast<std::size_t>(n)] = 1;
            frontier_.push_back(n);
        }
    }
    for (int cell = 0; cell < gridX_ * gridY_; ++cell) {
        if (Occupant(state, cell) == kNoPassenger) continue;
        const int x = cell % gridX_;
        const int y = cell / gridX_;
        const bool out = y == 0 || reach_[static_cast<std::size_t>(cell - gridX_)] ||
                         (x > 0 && reach_[static_cast<std::size_t>(cell - 1)]) ||
                         (x + 1 < gridX_ && reach_[static_cast<std::size_t>(cell + 1)]) ||
                         (y + 1 < gridY_ && reach_[static_cast<std::size_t>(cell + gridX_)]);
        if (out) cells.push_back(cell);
    }
}

bool BoardRules::CanBoard(const BoardState& state, PassengerCode passenger) const {
    if (busColours_.empty() || state.seated >= seats_) return false;
    if (busColours_[state.bus] != ColourOf(passenger)) return false;
    const int empty = seats_ - state.seated;
    // A reserved passenger never takes an ordinary seat, and the seats still owed to
    // reserved passengers stay free for them.
    return IsReserved(passenger) ? state.reservedLeft >= 1 : empty > state.reservedLeft;
}

void BoardRules::Seat(BoardState& state, PassengerCode passenger) const {
    ++state.seated;
    if (IsReserved(passenger)) --state.reservedLeft;
}

// The bus that just filled leaves; the next pulls up and the waiting passengers it can
// take board it in slot order, which may fill it in turn. The last bus of the line stays
// full at the door once it has left.
int BoardRules::SettleBuses(BoardState& state) const {
    int departures = 0;
    while (state.seated == seats_) {
        ++departures;
        if (state.bus + 1 >= BusCount()) break;
        ++state.bus;
        state.seated = 0;
        state.reservedLeft = busReserved_[state.bus];
        for (int i = 0; i < openSlots_; ++i) {
            PassengerCode& waiting = state.slots[static_cast<std::size_t>(i)];
            if (waiting == kNoPassenger || !CanBoard(state, waiting)) continue;
            Seat(state, waiting);
            waiting = kNoPassenger;
        }
    }
    return departures;
}

bool BoardRules::AllGone(const BoardState& state) const {
    for (std::size_t i = 0; i < stacks_.size(); ++i)
        if (state.gone[i] < stacks_[i].passengers.size()) return false;
    return true;
}

int BoardRules::Parked(const BoardState& state) const {
    return static_cast<int>(
        std::count_if(state.slots.begin(), state.slots.begin() + openSlots_, [](PassengerCode c) { return c != kNoPassenger; }));
}

bool BoardRules::Tap(BoardState& state, int cell, TapReport* report) const {
    if (state.outcome != Outcome::Playing || Occupant(state, cell) == kNoPassenger) return false;
    std::vector<int> movable;
    Movable(state, movable);
    if (!std::binary_search(movable.begin(), movable.end(), cell)) return false;
    Move(state, cell, report);
    return true;
}

void BoardRules::Move(BoardState& state, int cell, TapReport* report) const {
    const int index = stackOfCell_[static_cast<std::size_t>(cell)];
    const PassengerCode passenger = Occupant(state, cell);
    // The cell is free at once; a tunnel in front of it refills it from its queue.
    ++state.gone[static_cast<std::size_t>(index)];
    TapReport made{passenger, false, 0};
    if (CanBoard(state, passenger)) {
        made.boarded = true;
        Seat(state, passenger);
        made.busChanges = SettleBuses(state);
    } else {
        auto free = std::find(state.slots.begin(), state.slots.begin() + openSlots_, kNoPassenger);
        *free = passenger;  // there is one: the game is lost once the last is taken
        if (Parked(state) == openSlots_) state.outcome = Outcome::Lost;
    }
    if (state.outcome == Outcome::Playing && Parked(state) == 0 && AllGone(state)) state.outcome = Outcome::Won;
    if (report) *report = made;
}

void BoardRules::Key(const BoardState& state, std::uint64_t* out) const {
    KeyWriter key(out, keyWords_);
    for (std::size_t i = 0; i < stacks_.size(); ++i) key.Put(state.gone[i], stacks_[i].keyBits);
    key.Put(state.bus, BitsFor(std::max(BusCount(), 1)));
    key.Put(state.seated, BitsFor(seats_));
    key.Put(state.reservedLeft, BitsFor(seats_));
    std::array<PassengerCode, kMaxSlots> waiting = state.slots;
    std::sort(waiting.begin(), waiting.begin() + openSlots_);
    for (int i = 0; i < openSlots_; ++i) key.Put(waiting[static_cast<std::size_t>(i)], kCodeBits);
}

}  // namespace kerbside_rules
