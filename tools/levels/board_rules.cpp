/*
 * Turns a level into compact tables and plays the game on them without the scene, for searches
 * that visit many states. FromLevel checks the level and builds the tables; after that the
 * position lives in a BoardState that the caller owns and passes in. Start gives the first state,
 * Movable lists the cells that may be tapped and Move plays one, while Tap does both steps with
 * the check. Key packs a state into a few words, and ChildKey derives them from the parent's key.
 * Movable writes to scratch members although it is const, so one object must not run it on two
 * threads at once.
 */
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

// The bits needed for values from 0 to the largest: 3 takes two bits, 4 takes three. A largest
// value of 0 takes none, which suits a cell that is fed nobody, as its count stays 0.
int BitsFor(int largestValue) { return static_cast<int>(std::bit_width(static_cast<unsigned>(largestValue))); }

constexpr int kCodeBits = 5;  // codes 0 to 20

}  // namespace

// Gives either finished rules or a text saying why the level does not fit them. The limits are
// checked here once, and the methods that play rely on them without checking again.
std::variant<BoardRules, std::string> BoardRules::FromLevel(const LevelConfig& level, int openSlots, int seatsPerBus) {
    // The waiting passengers stand in an array of kMaxSlots places, of which the first openSlots
    // are used.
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
    rules.plain_.assign(static_cast<std::size_t>(cells), 0);
    rules.stackOfCell_.assign(static_cast<std::size_t>(cells), -1);
    rules.reach_.assign(static_cast<std::size_t>(cells), 0);
    rules.frontier_.reserve(static_cast<std::size_t>(cells));
    for (int cell = 0; cell < cells; ++cell) {
        const int x = cell % level.gridX;
        const int y = cell / level.gridX;
        // Up, left, right, down, with -1 beyond an edge. On a board 3 wide and 3 high, cell 4 has
        // the neighbours 1, 3, 5 and 7.
        rules.neighbours_.push_back({y > 0 ? cell - level.gridX : -1, x > 0 ? cell - 1 : -1,
                                     x + 1 < level.gridX ? cell + 1 : -1, y + 1 < level.gridY ? cell + level.gridX : -1});
    }

    auto codeOf = [](const auto& passenger, int x, int y) -> std::variant<PassengerCode, std::string> {
        if (!IsRealColour(passenger.color))
            return fmt::format("cell ({}, {}) holds a passenger of colour {}, not 0 to 9", x, y,
                               static_cast<int>(passenger.color));
        return Code(static_cast<int>(passenger.color), passenger.isReserved);
    };
    // Finds the queue of passengers that will stand on a cell, and creates it on first use. Its
    // index also selects the cell's entry in a state's gone counts and in the key. The reference
    // holds only until the next new stack, as stacks_ may then move.
    auto stackOf = [&rules](int cell) -> Stack& {
        int& index = rules.stackOfCell_[static_cast<std::size_t>(cell)];
        if (index < 0) {
            index = static_cast<int>(rules.stacks_.size());
            rules.stacks_.push_back({{}, cell});
        }
        return rules.stacks_[static_cast<std::size_t>(index)];
    };

    // Plain cells and the passengers placed on them at the build.
    for (int y = 0; y < level.gridY; ++y) {
        // This pass has to finish before the one over the tunnels: a cell's own passenger must
        // come first in its stack, and the tunnels look up in plain_ whether the cell in front of
        // them is usable.
        for (int x = 0; x < level.gridX; ++x) {
            const CellConfig& config = *level.GetCellConfig(x, y);
            if (config.isDisabled || config.IsTunnel()) continue;
            const int cell = x + y * level.gridX;
            rules.plain_[static_cast<std::size_t>(cell)] = 1;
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
            // A tunnel that faces off the board, a wall or another tunnel feeds no stack. Its
            // passengers are then left out of passengers_ as well, so a win does not wait for
            // them.
            if (frontX < 0 || frontY < 0 || frontX >= level.gridX || frontY >= level.gridY) continue;
            const int front = frontX + frontY * level.gridX;
            if (!rules.plain_[static_cast<std::size_t>(front)]) continue;
            Stack& stack = stackOf(front);
            // Appending puts all the passengers of one tunnel before those of the next. A cell
            // holding a red, fed by a tunnel with two blues and then by one with a yellow, gets
            // the stack red, blue, blue, yellow.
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

    for (const Stack& stack : rules.stacks_) {
        if (stack.passengers.size() > static_cast<std::size_t>(kMaxStack))
            return fmt::format("a cell is fed {} passengers; the rules hold at most {}", stack.passengers.size(), kMaxStack);
        rules.stackLength_.push_back(static_cast<std::uint8_t>(stack.passengers.size()));
        rules.passengers_ += static_cast<int>(stack.passengers.size());
    }
    // Comes last, as the layout depends on the stack lengths, the buses, the seats and the slots.
    rules.LayOutKey();
    return rules;
}

// Gives each part of a state its place in the key: first a count for each stack, then the bus, its
// seats and the slots. Also fills the table of how far away the next bus of each colour is.
void BoardRules::LayOutKey() {
    int bit = 0;
    const auto place = [&bit](int bits) {
        // No field is split between two words: with 62 bits used, a field of 5 bits starts at bit
        // 64, which is word 1, shift 0.
        if (bit % 64 + bits > 64) bit += 64 - bit % 64;
        const KeyField field{static_cast<std::uint16_t>(bit / 64), static_cast<std::uint8_t>(bit % 64)};
        bit += bits;
        return field;
    };
    for (const std::uint8_t length : stackLength_) stackFields_.push_back(place(BitsFor(length)));
    const int tailStart = bit;
    busField_ = place(BitsFor(std::max(BusCount(), 1)));
    seatedField_ = place(BitsFor(seats_));
    reservedField_ = place(BitsFor(seats_));
    for (int i = 0; i < openSlots_; ++i) slotFields_.push_back(place(kCodeBits));
    keyWords_ = static_cast<std::size_t>((bit + 63) / 64);
    busAndSlotsMask_.assign(keyWords_, 0);
    // Marks every bit from the bus field to the end, so that ChildKey can clear that part in one
    // step and keep the stack counts.
    for (int b = tailStart; b < bit; ++b) busAndSlotsMask_[static_cast<std::size_t>(b / 64)] |= 1ull << (b % 64);

    // For each place in the line and each colour, how many buses must leave until one of that
    // colour is at the door, or BusCount() if none comes. Filled from the back, since each place
    // builds on the one after it. With blue, red, yellow, yellow is 0 at place 2, 1 at place 1 and
    // 2 at place 0, while green stays at 3.
    busesUntil_.assign(static_cast<std::size_t>(std::max(BusCount(), 1) * 10), BusCount());
    for (int position = BusCount() - 1; position >= 0; --position) {
        for (int colour = 0; colour < 10; ++colour) {
            const bool here = busColours_[static_cast<std::size_t>(position)] == colour;
            const int later = position + 1 < BusCount() ? busesUntil_[static_cast<std::size_t>((position + 1) * 10 + colour)]
                                                        : BusCount();
            busesUntil_[static_cast<std::size_t>(position * 10 + colour)] =
                here ? 0 : std::min(BusCount(), later + 1);
        }
    }
}

BoardState BoardRules::Start() const {
    BoardState state;
    // Passengers still inside tunnels that feed a cell count as on the board, so this reaches 0
    // only when those tunnels are empty too.
    state.onBoard = static_cast<std::uint16_t>(passengers_);
    if (!busReserved_.empty()) state.reservedLeft = busReserved_.front();
    return state;
}

// The passenger now standing on a cell: those before index gone in its stack have left, so with
// red, blue, blue and one gone it is a blue. Walls, tunnels and empty cells all give kNoPassenger;
// IsEmptyCell tells them apart.
PassengerCode BoardRules::Occupant(const BoardState& state, int cell) const {
    if (cell < 0 || cell >= gridX_ * gridY_) return kNoPassenger;
    const int index = stackOfCell_[static_cast<std::size_t>(cell)];
    if (index < 0) return kNoPassenger;
    const auto& passengers = stacks_[static_cast<std::size_t>(index)].passengers;
    const std::size_t gone = state.gone[static_cast<std::size_t>(index)];
    return gone < passengers.size() ? passengers[gone] : kNoPassenger;
}

bool BoardRules::IsEmptyCell(const BoardState& state, int cell) const {
    if (!plain_[static_cast<std::size_t>(cell)]) return false;
    const int index = stackOfCell_[static_cast<std::size_t>(cell)];
    return index < 0 || state.gone[static_cast<std::size_t>(index)] >= stackLength_[static_cast<std::size_t>(index)];
}

void BoardRules::Movable(const BoardState& state, std::vector<int>& cells) const {
    cells.clear();
    // Flood the empty cells joined to the exit row through empty cells; a passenger next
    // to one of them, or in the top row, has a way out. One mark serves both: an empty
    // cell marked is joined, a passenger marked is listed.
    if (++mark_ == 0) {  // the marks wrapped: start again from clean ones
        // reach_ starts as zeros, so 0 has to keep meaning "not marked". Counting mark_ up saves
        // clearing the whole board on each call.
        std::fill(reach_.begin(), reach_.end(), 0);
        mark_ = 1;
    }
    frontier_.clear();
    for (int x = 0; x < gridX_; ++x) {
        if (IsEmptyCell(state, x)) {
            frontier_.push_back(x);
        } else if (Occupant(state, x) != kNoPassenger) {
            cells.push_back(x);
        } else {
            continue;
        }
        reach_[static_cast<std::size_t>(x)] = mark_;
    }
    // An index rather than an iterator, because the loop appends to frontier_ while it walks
    // through it.
    for (std::size_t next = 0; next < frontier_.size(); ++next) {
        for (const int n : neighbours_[static_cast<std::size_t>(frontier_[next])]) {
            // The mark keeps a passenger who borders several joined empty cells from being listed
            // more than once.
            if (n < 0 || reach_[static_cast<std::size_t>(n)] == mark_) continue;
            if (IsEmptyCell(state, n)) {
                frontier_.push_back(n);
            } else if (Occupant(state, n) != kNoPassenger) {
                // Listed but not added to the frontier: the way out does not lead through a
                // standing passenger.
                cells.push_back(n);
            } else {
                continue;  // a wall or a tunnel
            }
            reach_[static_cast<std::size_t>(n)] = mark_;
        }
    }
}

bool BoardRules::CanBoard(const BoardState& state, PassengerCode passenger) const {
    // Also covers a line without buses, which the colour lookup below could not index, and the
    // last bus, which stays full at the door.
    if (busColours_.empty() || state.seated >= seats_) return false;
    if (busColours_[state.bus] != ColourOf(passenger)) return false;
    // With 3 seats and 1 of them reserved, two ordinary passengers fit (3 > 1, 2 > 1) and a third
    // does not (1 > 1 fails).
    const int empty = seats_ - state.seated;
    // A reserved passenger never takes an ordinary seat, and the seats still owed to
    // reserved passengers stay free for them.
    return IsReserved(passenger) ? state.reservedLeft >= 1 : empty > state.reservedLeft;
}

// Call only after CanBoard has agreed. The two together keep reservedLeft from exceeding the empty
// seats, which holds at the start because FromLevel clamps it.
void BoardRules::Seat(BoardState& state, PassengerCode passenger) const {
    ++state.seated;
    if (IsReserved(passenger)) --state.reservedLeft;
}

// The bus that just filled leaves; the next pulls up and the waiting passengers it can
// take board it in slot order, which may fill it in turn. The last bus of the line stays
// full at the door once it has left.
int BoardRules::SettleBuses(BoardState& state) const {
    // One boarding can set off several departures: if three reds wait when a blue bus of 3 seats
    // fills and a red one without reserved seats follows, the red bus fills at once and the count
    // is 2.
    int departures = 0;
    while (state.seated == seats_) {
        ++departures;
        // Without this exit the loop would not end, as the last bus stays full.
        if (state.bus + 1 >= BusCount()) break;
        ++state.bus;
        state.seated = 0;
        state.reservedLeft = busReserved_[state.bus];
        for (int i = 0; i < openSlots_; ++i) {
            PassengerCode& waiting = state.slots[static_cast<std::size_t>(i)];
            if (waiting == kNoPassenger || !CanBoard(state, waiting)) continue;
            Seat(state, waiting);
            waiting = kNoPassenger;
            --state.parked;
        }
    }
    return departures;
}

// The checked way to play: returns false and leaves the state as it was if the game is over or the
// cell has no passenger with a way out. A caller that already has the list from Movable can call
// Move directly.
bool BoardRules::Tap(BoardState& state, int cell, TapReport* report) const {
    if (state.outcome != Outcome::Playing || Occupant(state, cell) == kNoPassenger) return false;
    std::vector<int> movable;
    Movable(state, movable);
    if (std::find(movable.begin(), movable.end(), cell) == movable.end()) return false;
    Move(state, cell, report);
    return true;
}

// Expects a game still in play and a cell that Movable lists; neither is checked here.
void BoardRules::Move(BoardState& state, int cell, TapReport* report) const {
    const int index = stackOfCell_[static_cast<std::size_t>(cell)];
    // Has to be read before the count below goes up, which brings the next passenger of the stack
    // to this cell.
    const PassengerCode passenger = Occupant(state, cell);
    // The cell is free at once; a tunnel in front of it refills it from its queue.
    ++state.gone[static_cast<std::size_t>(index)];
    --state.onBoard;
    TapReport made{passenger, false, 0};
    if (CanBoard(state, passenger)) {
        made.boarded = true;
        Seat(state, passenger);
        // Waiting passengers are tried only when a new bus pulls up. One who could not board the
        // present bus cannot do so later either, since its seats for either kind only become
        // fewer.
        made.busChanges = SettleBuses(state);
    } else {
        auto free = std::find(state.slots.begin(), state.slots.begin() + openSlots_, kNoPassenger);
        *free = passenger;  // there is one: the game is lost once the last is taken
        // Taking the last open slot loses at once, so with five slots at most four passengers can
        // wait.
        if (++state.parked == openSlots_) state.outcome = Outcome::Lost;
    }
    // Only the passengers decide the win: buses may still be waiting in line.
    if (state.outcome == Outcome::Playing && state.parked == 0 && state.onBoard == 0) state.outcome = Outcome::Won;
    if (report) *report = made;
}

// Writes keyWords_ words to out. The counts onBoard and parked are left out, as they follow from
// the stack counts and the slots.
void BoardRules::Key(const BoardState& state, std::uint64_t* out) const {
    std::fill(out, out + keyWords_, 0);
    for (std::size_t i = 0; i < stackFields_.size(); ++i)
        out[stackFields_[i].word] |= static_cast<std::uint64_t>(state.gone[i]) << stackFields_[i].shift;
    PutBusAndSlots(state, out);
}

// Gives the same words as Key(child), without going through all the stacks. The child must be the
// parent's state after one Move on this cell.
void BoardRules::ChildKey(const std::uint64_t* parentKey, int cell, const BoardState& child, std::uint64_t* out) const {
    const KeyField field = stackFields_[static_cast<std::size_t>(stackOfCell_[static_cast<std::size_t>(cell)])];
    for (std::size_t w = 0; w < keyWords_; ++w) out[w] = parentKey[w] & ~busAndSlotsMask_[w];
    // Cannot carry into the next field, as the field is wide enough for the full length of the
    // stack.
    out[field.word] += 1ull << field.shift;  // one more passenger gone from that cell
    PutBusAndSlots(child, out);
}

// Only sets bits, so this part of the key must be zero beforehand; Key and ChildKey both see to
// that.
void BoardRules::PutBusAndSlots(const BoardState& state, std::uint64_t* out) const {
    const auto put = [out](KeyField field, std::uint64_t value) { out[field.word] |= value << field.shift; };
    put(busField_, state.bus);
    put(seatedField_, state.seated);
    put(reservedField_, state.reservedLeft);
    // Sorted, by insertion: a handful of slots.
    std::array<PassengerCode, kMaxSlots> waiting = state.slots;
    // States that differ only in who waits in which slot get one key. That loses nothing: ordinary
    // and reserved passengers draw on separate seats, so the slot order does not change which
    // kinds board.
    for (int i = 1; i < openSlots_; ++i)
        for (int j = i; j > 0 && waiting[static_cast<std::size_t>(j - 1)] > waiting[static_cast<std::size_t>(j)]; --j)
            std::swap(waiting[static_cast<std::size_t>(j - 1)], waiting[static_cast<std::size_t>(j)]);
    for (int i = 0; i < openSlots_; ++i) put(slotFields_[static_cast<std::size_t>(i)], waiting[static_cast<std::size_t>(i)]);
}

}  // namespace kerbside_rules
