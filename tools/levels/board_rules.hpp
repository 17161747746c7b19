#pragma once
// The game's rules for one level as a small value state and a move function, for the
// solver and the generator: what stands on each cell, the bus at the door and its seats,
// what each waiting slot holds, won or lost. A move is one tap made once everything has
// come to rest, followed by everything the game does until it rests again (the walk, the
// seat or the waiting slot, the bus changes and the boarding from the waiting slots).
//
// It lives beside the gameplay scene and never replaces it; a test steps both side by
// side on random levels and compares them after every tap.
#include <array>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "board/level_config.hpp"

namespace kerbside_rules {

using LevelConfig = Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

// Room in a state: cells that ever hold a passenger, waiting slots, buses, passengers a cell.
inline constexpr int kMaxStackedCells = 256;
inline constexpr int kMaxSlots = 16;
inline constexpr int kMaxBuses = 255;
inline constexpr int kMaxStack = 255;

// A passenger as the rules see it, in one byte: 0 for none, else 1 + colour (0 to 9),
// plus 10 when it is reserved. The rules know the colours of secret passengers.
using PassengerCode = std::uint8_t;
inline constexpr PassengerCode kNoPassenger = 0;
constexpr PassengerCode Code(int colour, bool reserved) {
    return static_cast<PassengerCode>(1 + colour + (reserved ? 10 : 0));
}
constexpr int ColourOf(PassengerCode code) { return (code - 1) % 10; }
constexpr bool IsReserved(PassengerCode code) { return code > 10; }

enum class Outcome : std::uint8_t { Playing, Won, Lost };

struct BoardState {
    std::array<std::uint8_t, kMaxStackedCells> gone{};  // per stacked cell: passengers that have left it
    std::array<PassengerCode, kMaxSlots> slots{};        // the open waiting slots in their order
    std::uint8_t bus = 0;           // position in the bus line of the bus at the door
    std::uint8_t seated = 0;        // its seats taken
    std::uint8_t reservedLeft = 0;  // its reserved seats still to fill
    std::uint8_t parked = 0;        // waiting slots taken
    std::uint16_t onBoard = 0;      // passengers standing on cells or still to come out of tunnels
    Outcome outcome = Outcome::Playing;

    bool operator==(const BoardState&) const = default;
};

// What a tap changed, for the solution scripts' notes.
struct TapReport {
    PassengerCode passenger = kNoPassenger;
    bool boarded = false;  // took a seat at once; otherwise parked
    int busChanges = 0;    // buses that left because of it
};

class BoardRules {
public:
    // The level as the scene builds it, with `openSlots` waiting slots open and buses of
    // `seatsPerBus` seats; a text saying why when the level does not fit the state.
    static std::variant<BoardRules, std::string> FromLevel(const LevelConfig& level, int openSlots, int seatsPerBus);

    BoardState Start() const;

    int GridX() const { return gridX_; }
    int GridY() const { return gridY_; }
    int OpenSlots() const { return openSlots_; }
    int Seats() const { return seats_; }
    int BusCount() const { return static_cast<int>(busColours_.size()); }
    int BusColour(int position) const { return busColours_[static_cast<std::size_t>(position)]; }
    // Passengers that come to stand on the board: the taps of every win.
    int Passengers() const { return passengers_; }

    // Cells are numbered x + y * GridX() in the level file's columns and rows.
    PassengerCode Occupant(const BoardState& state, int cell) const;
    // The cells whose passenger has a way out, in the rules' own fixed order.
    void Movable(const BoardState& state, std::vector<int>& cells) const;
    // Whether the passenger at the exit would take a seat in the bus at the door now.
    bool CanBoard(const BoardState& state, PassengerCode passenger) const;
    // The tap of the cell and everything up to the next rest. False, and nothing changes,
    // when the game ignores it: no passenger, no way out, or the level is over.
    bool Tap(BoardState& state, int cell, TapReport* report = nullptr) const;
    // The same for a cell that Movable listed for this state, without checking again.
    void Move(BoardState& state, int cell, TapReport* report = nullptr) const;
    int Parked(const BoardState& state) const { return state.parked; }
    // A plain cell with nobody on it: routes pass through it.
    bool IsEmptyCell(const BoardState& state, int cell) const;

    // The state packed into KeyWords() words, with the waiting slots as a sorted multiset:
    // which slot holds whom changes nothing that can still happen.
    std::size_t KeyWords() const { return keyWords_; }
    void Key(const BoardState& state, std::uint64_t* out) const;
    // The key of `child`, the state after the tap of `cell` from the state whose key is
    // `parentKey`: the same as Key(child), for the cost of the bus and the slots alone.
    void ChildKey(const std::uint64_t* parentKey, int cell, const BoardState& child, std::uint64_t* out) const;
    // Buses from the door to the next one of the colour, counting from the bus at `position`
    // (0 when it is that colour); none left: the length of the line.
    int BusesUntilColour(int position, int colour) const {
        return busesUntil_[static_cast<std::size_t>(position * 10 + colour)];
    }

private:
    BoardRules() = default;
    void Seat(BoardState& state, PassengerCode passenger) const;
    int SettleBuses(BoardState& state) const;

    struct Stack {
        std::vector<PassengerCode> passengers;  // in the order they stand on the cell
        int cell = 0;
    };
    // Where a figure of the state lies in the packed key; no figure spans two words.
    struct KeyField {
        std::uint16_t word = 0;
        std::uint8_t shift = 0;
    };
    void LayOutKey();
    void PutBusAndSlots(const BoardState& state, std::uint64_t* out) const;

    int gridX_ = 0;
    int gridY_ = 0;
    int openSlots_ = 0;
    int seats_ = 0;
    int passengers_ = 0;
    std::vector<std::uint8_t> plain_;  // per cell: walkable when empty
    std::vector<int> stackOfCell_;     // per cell: its stack, or -1
    std::vector<std::uint8_t> stackLength_;
    std::vector<std::array<int, 4>> neighbours_;  // per cell: up, left, right, down, or -1
    std::vector<Stack> stacks_;
    std::vector<int> busColours_;
    std::vector<std::uint8_t> busReserved_;
    std::size_t keyWords_ = 1;
    std::vector<KeyField> stackFields_;
    std::vector<KeyField> slotFields_;
    KeyField busField_, seatedField_, reservedField_;
    std::vector<std::uint64_t> busAndSlotsMask_;  // per key word: the bits of the bus and the slots
    std::vector<int> busesUntil_;                 // per bus position and colour
    mutable std::vector<int> frontier_;         // flood fill scratch
    mutable std::vector<std::uint32_t> reach_;  // per cell: the fill's mark when empty and joined to the exits
    mutable std::uint32_t mark_ = 0;
};

}  // namespace kerbside_rules
