/*
 * Formats a level for printing, each public function returning one finished string or JSON object
 * and changing nothing. The two statistics functions build a LevelMetaData from the level and add
 * a separate count of entries whose colour its per-colour figures cannot hold. The board drawing
 * works from the level's cells instead: it turns them all into short tokens first, since the
 * column width depends on the widest, and then lays out the rows.
 */
#include "tools/levels/level_report.hpp"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "board/level_meta_data.hpp"
#include "board/tallo_extensions.hpp"
#include "tools/levels/level_names.hpp"

namespace kerbside_levels {
namespace {

using Game::Scripts::LevelEditor::LevelMetaData;
using Game::Scripts::Utility::TalloExtensions;
using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

// Bus entries and passenger entries on enabled cells whose colour has no slot in the
// per-colour figures.
struct Uncounted {
    int buses = 0;
    int passengers = 0;
};

// Counts entries, not seats: a bus with an odd colour adds 1 however many it seats. Walls are
// skipped along with any passengers they hold.
Uncounted CountUncounted(const LevelConfig& level) {
    Uncounted uncounted;
    for (const auto& bus : level.busConfigs) uncounted.buses += IsRealColor(bus.color) ? 0 : 1;
    for (const auto& row : level.cellMatrix) {
        for (const auto& cell : row.cellArray) {
            if (cell.isDisabled) continue;
            for (const auto& passenger : cell.passengers) uncounted.passengers += IsRealColor(passenger.color) ? 0 : 1;
        }
    }
    return uncounted;
}

// Gathers each reason that applies instead of stopping at the first, so seat and reservation
// trouble show up together on one line.
std::string Winnable(const LevelMetaData& data) {
    if (data.IsWinnable()) return "winnable";
    std::vector<std::string> why;
    if (data.NeedsMoreSeats()) why.emplace_back("needs more seats");
    if (data.HasEmptySeats()) why.emplace_back("has empty seats");
    if (data.NeedsMoreReservations()) why.emplace_back("needs more reserved seats");
    if (data.HasEmptyReservations()) why.emplace_back("has empty reserved seats");
    return fmt::format("not winnable: {}", fmt::join(why, ", "));
}

// A passenger as one colour initial, lower case when reserved, after "?" when secret.
std::string PassengerToken(const PassengerConfig& passenger) {
    // A secret reserved Red passenger gives "?r", a plain Blue one "B". The "!" of a colour
    // outside 0 to 9 has no lower case and stays as it is.
    const char initial = ColorInitial(passenger.color);
    std::string token = passenger.isSecret ? "?" : "";
    token += passenger.isReserved ? static_cast<char>(std::tolower(initial)) : initial;
    return token;
}

// The order decides what is shown: a wall hides whatever its cell holds, and a tunnel shows its
// arrow and queue length, its passengers being listed under the board.
std::string CellToken(const CellConfig& cell) {
    if (cell.isDisabled) return "#";
    if (cell.IsTunnel()) return TalloExtensions::ToArrowChar(cell.cellOrientation) + std::to_string(cell.PassengerCount());
    if (cell.SinglePassenger()) return PassengerToken(cell.passengers.front());
    return ".";
}

// Characters on screen, not bytes: the arrows take three bytes of UTF-8 each.
std::size_t Width(const std::string& text) {
    // UTF-8 continuation bytes have the top bits 10, so masking with 0xC0 gives 0x80 for them and
    // they are not counted. An arrow followed by 12 is five bytes but three characters wide.
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Pad(const std::string& text, std::size_t width) {
    // The min keeps the unsigned subtraction from wrapping when the text is already wider than the
    // column; such text is left uncut and unpadded.
    return text + std::string(width - std::min(width, Width(text)), ' ');
}

}  // namespace

std::string StatsText(const std::string& name, const LevelConfig& level) {
    const LevelMetaData data(level);
    std::string text = fmt::format("{}: {} x {}, {}, {}\n", name, data.gridX, data.gridY,
                                   Plural(data.tunnelCount, "tunnel", "tunnels"), Winnable(data));
    text += fmt::format("  {:<10}  {:>10}  {:>8}  {:>9}  {:>14}\n", "colour", "passengers", "reserved", "bus seats",
                        "reserved seats");
    // The index is the colour value. A row is dropped only when all four figures are 0, so a
    // colour with buses but no passengers still appears.
    for (std::size_t c = 0; c < data.passengerCounts.size(); ++c) {
        const int figures[] = {data.passengerCounts[c], data.reservedCounts[c], data.busCapacities[c],
                               data.reservedCapacities[c]};
        if (std::all_of(std::begin(figures), std::end(figures), [](int figure) { return figure == 0; })) continue;
        text += fmt::format("  {:<10}  {:>10}  {:>8}  {:>9}  {:>14}\n", ColorName(static_cast<ColorEnum>(c)), figures[0],
                            figures[1], figures[2], figures[3]);
    }
    text += fmt::format("  {:<10}  {:>10}  {:>8}  {:>9}  {:>14}\n", "total", data.TotalPassengerCount(),
                        data.TotalReservedCount(), data.TotalBusCapacity(), data.TotalReservedCapacity());
    // These entries are missing from the table above, so the line warns that its figures do not
    // cover the whole level. It is left out when both counts are 0.
    const Uncounted uncounted = CountUncounted(level);
    if (uncounted.buses != 0 || uncounted.passengers != 0) {
        text += fmt::format("  not counted, as their colour is not 0 to 9: {} and {}\n",
                            Plural(uncounted.buses, "bus", "buses"),
                            Plural(uncounted.passengers, "passenger", "passengers"));
    }
    return text;
}

Json StatsJson(const std::string& name, const LevelConfig& level) {
    const LevelMetaData data(level);
    const Uncounted uncounted = CountUncounted(level);
    // The JSON library reads a braced list of pairs that each start with a string as an object,
    // and ordered_json keeps the keys in the order written here.
    return {
        {"file", name},
        {"gridX", data.gridX},
        {"gridY", data.gridY},
        {"tunnelCount", data.tunnelCount},
        {"passengerCounts", data.passengerCounts},
        {"reservedCounts", data.reservedCounts},
        {"busCapacities", data.busCapacities},
        {"reservedCapacities", data.reservedCapacities},
        {"emptySeats", data.EmptySeats()},
        {"emptyReservations", data.EmptyReservations()},
        {"totalPassengerCount", data.TotalPassengerCount()},
        {"totalReservedCount", data.TotalReservedCount()},
        {"totalBusCapacity", data.TotalBusCapacity()},
        {"totalReservedCapacity", data.TotalReservedCapacity()},
        {"hasEmptySeats", data.HasEmptySeats()},
        {"needsMoreSeats", data.NeedsMoreSeats()},
        {"hasEmptyReservations", data.HasEmptyReservations()},
        {"needsMoreReservations", data.NeedsMoreReservations()},
        {"isWinnable", data.IsWinnable()},
        {"uncountedBuses", uncounted.buses},
        {"uncountedPassengers", uncounted.passengers},
    };
}

std::string BoardText(const std::string& name, const LevelConfig& level) {
    std::vector<std::vector<std::string>> tokens;
    // Starts from the widest column number, so 12 columns, numbered up to 11, need at least 2. The
    // max keeps an empty grid from measuring "-1".
    std::size_t width = std::to_string(std::max(level.gridX - 1, 0)).size();
    for (const auto& row : level.cellMatrix) {
        auto& rowTokens = tokens.emplace_back();
        for (const auto& cell : row.cellArray) {
            rowTokens.push_back(CellToken(cell));
            width = std::max(width, Width(rowTokens.back()));
        }
    }
    // Five is the length of "exits", the longest fixed label; only row numbers of more than five
    // digits would widen it.
    const std::size_t labelWidth = std::max<std::size_t>(5, std::to_string(std::max(level.gridY - 1, 0)).size());
    // Lays out the column numbers, the exits and the rows alike, so they line up. With width 2,
    // label 3 and cells R and "." it pads the label to five, puts two spaces before each padded
    // cell and trims the end, giving "3      R   .".
    const auto line = [&](const std::string& label, const std::vector<std::string>& cells) {
        std::string text = Pad(label, labelWidth);
        for (const auto& cell : cells) text += "  " + Pad(cell, width);
        while (text.ends_with(' ')) text.pop_back();
        return text + "\n";
    };

    std::string text = fmt::format("{}: {} x {}\n", name, level.gridX, level.gridY);
    std::vector<std::string> columns, exits;
    for (int x = 0; x < level.gridX; ++x) {
        columns.push_back(std::to_string(x));
        exits.emplace_back("^");
    }
    text += line("", columns);
    text += line("exits", exits);
    for (std::size_t y = 0; y < tokens.size(); ++y) text += line(std::to_string(y), tokens[y]);

    // Collected in a string of its own so that the heading is printed only when there is a tunnel
    // to list.
    std::string tunnels;
    for (std::size_t y = 0; y < level.cellMatrix.size(); ++y) {
        const auto& row = level.cellMatrix[y].cellArray;
        for (std::size_t x = 0; x < row.size(); ++x) {
            if (row[x].isDisabled || !row[x].IsTunnel()) continue;
            std::vector<std::string> queue;
            for (const auto& passenger : row[x].passengers) queue.push_back(PassengerToken(passenger));
            tunnels += fmt::format("  ({}, {}) {}: {}\n", x, y, RotationName(row[x].cellOrientation), fmt::join(queue, " "));
        }
    }
    if (!tunnels.empty()) text += "tunnels, first out first:\n" + tunnels;

    text += "buses, the door first:\n";
    // The index printed here is the one LevelProblems uses for a bus, so its messages can be
    // matched to this list.
    for (std::size_t i = 0; i < level.busConfigs.size(); ++i) {
        const auto& bus = level.busConfigs[i];
        text += fmt::format("  {:>2}  {:<10} {}\n", i, ColorName(bus.color), TalloExtensions::GetGUIContentText(&bus));
    }
    if (level.busConfigs.empty()) text += "  none\n";
    text += "legend: " + ColorLegend() + "; lower case reserved, ? secret, # wall, . empty, arrow and count a tunnel\n";
    return text;
}

}  // namespace kerbside_levels
