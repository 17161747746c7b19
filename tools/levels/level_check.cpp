/*
 * Loads a level and lists what would keep it from being played through, as ready-made sentences.
 * ReadLevelFile fetches the bytes and hands them to ReadLevelText, which learns of a parse failure
 * from the captured log. LevelProblems runs its checks in a fixed order over one shared list; a
 * check only appends and never stops the next, so later checks must cope with faults already
 * reported, such as colours outside 0 to 9. The tunnel check and the walled-in check both ask
 * TunnelWithoutFront, so a tunnel with no usable front is reported by the first and skipped by the
 * second.
 */
#include "tools/levels/level_check.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <ios>
#include <iterator>
#include <utility>

#include <fmt/format.h>

#include "app/scene/bus_templates.hpp"
#include "board/level.hpp"
#include "board/level_meta_data.hpp"
#include "engine/log.hpp"
#include "tools/levels/level_names.hpp"

namespace kerbside_levels {
namespace {

using Game::Scripts::LevelEditor::LevelMetaData;
using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::ParseLevelConfig;

// Every bus of the game seats this many, whatever its passengerCapacity says.
constexpr int kSeats = scene_content::kSeatsPerBus;

void CheckBuses(const LevelConfig& level, std::vector<std::string>& problems) {
    const int buses = static_cast<int>(level.busConfigs.size());
    // A short bus line does not end the check: the entries that do exist are still examined below.
    if (buses < 2) {
        problems.push_back(
            fmt::format("has {}; the bus line needs at least two", buses == 0 ? "no bus" : Plural(buses, "bus", "buses")));
    }
    for (std::size_t i = 0; i < level.busConfigs.size(); ++i) {
        const auto& bus = level.busConfigs[i];
        if (!IsRealColor(bus.color)) {
            problems.push_back(fmt::format("bus {} has colour {}, not a colour 0 to 9; no seat of it is counted", i,
                                           static_cast<int>(bus.color)));
        }
        // Reserving exactly kSeats is allowed; only more is a problem. The bus's own
        // passengerCapacity plays no part here.
        if (bus.reservedCount > static_cast<uint32_t>(kSeats)) {
            problems.push_back(fmt::format("bus {} ({}) reserves {} seats, but a bus has {}", i, ColorName(bus.color),
                                           bus.reservedCount, kSeats));
        }
    }
}

// Walls are skipped whatever passengers they hold. A tunnel's entries are named by their index in
// its queue, counted from 0, so the designer can find the one at fault.
void CheckPassengerColors(const LevelConfig& level, std::vector<std::string>& problems) {
    for (std::size_t y = 0; y < level.cellMatrix.size(); ++y) {
        const auto& row = level.cellMatrix[y].cellArray;
        for (std::size_t x = 0; x < row.size(); ++x) {
            const CellConfig& cell = row[x];
            if (cell.isDisabled) continue;
            for (std::size_t k = 0; k < cell.passengers.size(); ++k) {
                const auto color = cell.passengers[k].color;
                if (IsRealColor(color)) continue;
                const std::string which = cell.IsTunnel() ? fmt::format("tunnel entry {}", k) : "the passenger";
                problems.push_back(fmt::format("cell ({}, {}): {} has colour {}, not a colour 0 to 9", x, y, which,
                                               static_cast<int>(color)));
            }
        }
    }
}

// Compares passengers with seats colour by colour, and the two must be equal: spare seats are as
// much a problem as missing ones. Seats are worked out as kSeats times the buses of the colour,
// because data.busCapacities follows the passengerCapacity in the level, which the game ignores.
void CheckSeats(const LevelConfig& level, std::vector<std::string>& problems) {
    const LevelMetaData data(level);
    std::array<int, RealColorCount> buses{};
    std::array<bool, RealColorCount> designerCountsOther{};
    for (const auto& bus : level.busConfigs) {
        // The colour becomes an array index just below, so a value outside the range has to be
        // dropped first. CheckBuses has reported it already.
        if (!IsRealColor(bus.color)) continue;
        const auto c = static_cast<std::size_t>(bus.color);
        ++buses[c];
        if (bus.passengerCapacity != static_cast<uint32_t>(kSeats)) designerCountsOther[c] = true;
    }
    for (std::size_t c = 0; c < buses.size(); ++c) {
        const std::string name = ColorName(static_cast<ColorEnum>(c));
        const int seats = kSeats * buses[c];
        if (data.passengerCounts[c] != seats) {
            std::string problem = fmt::format("{}: {} for {} in {}", name,
                                              Plural(data.passengerCounts[c], "passenger", "passengers"),
                                              Plural(seats, "seat", "seats"), Plural(buses[c], "bus", "buses"));
            // A passengerCapacity other than kSeats is no problem by itself. It is mentioned only
            // when the count is off, to explain why the level's own figures may seem to add up.
            if (designerCountsOther[c]) {
                problem += fmt::format("; passengerCapacity counts {}, but a bus seats {}", data.busCapacities[c], kSeats);
            }
            problems.push_back(problem);
        }
        // Tested apart from the seats, so one colour can give two sentences, one for all its
        // passengers and one for its reserved ones.
        if (data.reservedCounts[c] != data.reservedCapacities[c]) {
            problems.push_back(fmt::format("{}: {} for {}", name,
                                           Plural(data.reservedCounts[c], "reserved passenger", "reserved passengers"),
                                           Plural(data.reservedCapacities[c], "reserved seat", "reserved seats")));
        }
    }
}

// Why the tunnel at (x, y) has no plain cell in front of it, if it has none.
std::optional<std::string> TunnelWithoutFront(const LevelConfig& level, int x, int y, RotationEnum direction) {
    // The direction is range-checked before anything else uses it, so the slot lookup and
    // RotationName below only see the values 0 to 3.
    const auto value = static_cast<int>(direction);
    if (value < 0 || value > 3) return fmt::format("the tunnel's cellOrientation {} is no direction", value);
    // The exit row is not part of the level's cells, so this case gets its own wording before the
    // general lookup.
    if (y == 0 && direction == RotationEnum::Up) return std::string("the tunnel in the top row faces Up into the exit row");
    // Grid indices count the exit row as y = 0, so the level's row y is y + 1.
    const Vector2Int front = Level::GetNextSlotByDirection({x, y + 1}, direction);
    // Takes the exit row off again. A tunnel at (2, 3) facing Up is looked up from grid slot (2,
    // 4), gets (2, 3) as its front, and that is level cell (2, 2).
    const int frontX = front.x;
    const int frontY = front.y - 1;
    const CellConfig* cell = level.GetCellConfig(frontX, frontY);
    const std::string faces = "the tunnel faces " + RotationName(direction);
    // The null test must stay ahead of the two below, which read the cell.
    if (cell == nullptr) return faces + " off the board";
    if (cell->isDisabled) return fmt::format("{} into the wall at ({}, {}), not a plain cell", faces, frontX, frontY);
    if (cell->IsTunnel()) return fmt::format("{} into the tunnel at ({}, {}), not a plain cell", faces, frontX, frontY);
    return std::nullopt;
}

// Reports tunnels by their front cell alone. Whether that front cell can ever be reached from the
// exits is left to CheckWalledIn.
void CheckTunnels(const LevelConfig& level, std::vector<std::string>& problems) {
    for (std::size_t y = 0; y < level.cellMatrix.size(); ++y) {
        const auto& row = level.cellMatrix[y].cellArray;
        for (std::size_t x = 0; x < row.size(); ++x) {
            const CellConfig& cell = row[x];
            if (cell.isDisabled || !cell.IsTunnel()) continue;
            const auto why = TunnelWithoutFront(level, static_cast<int>(x), static_cast<int>(y), cell.cellOrientation);
            if (!why) continue;
            problems.push_back(fmt::format("cell ({}, {}): {}; it never releases its {}", x, y, *why,
                                           Plural(cell.PassengerCount(), "passenger", "passengers")));
        }
    }
}

// Walls and tunnels stand for good, while every plain cell empties once its passenger
// leaves: a passenger can be freed exactly when plain cells join its cell to the exit row.
// Marks the plain cells so joined, by their place in the level file.
std::vector<std::vector<bool>> CellsJoinedToTheExits(const LevelConfig& level) {
    // Whether a passenger stands on the cell makes no difference, since that passenger can leave.
    // Positions off the board count as not plain, so the search can step over an edge without a
    // bounds test of its own.
    const auto plain = [&](int x, int y) {
        const CellConfig* cell = level.GetCellConfig(x, y);
        return cell != nullptr && !cell->isDisabled && !cell->IsTunnel();
    };
    // A negative grid size is raised to 0 before the cast, which would otherwise turn it into an
    // enormous unsigned size.
    std::vector<std::vector<bool>> joined(static_cast<std::size_t>(std::max(level.gridY, 0)),
                                          std::vector<bool>(static_cast<std::size_t>(std::max(level.gridX, 0))));
    std::vector<std::pair<int, int>> frontier;
    // The plain test runs first, so joined is not indexed with a position off the board. Marking a
    // cell before it is queued means it enters the frontier at most once, which is what ends the
    // loop.
    const auto reach = [&](int x, int y) {
        if (!plain(x, y) || joined[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]) return;
        joined[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = true;
        frontier.emplace_back(x, y);
    };
    for (int x = 0; x < level.gridX; ++x) reach(x, 0);  // the row next to the exits
    while (!frontier.empty()) {
        // Copied, not referenced: the entry is popped at once, and reach may grow the vector and
        // move its storage.
        const auto [x, y] = frontier.back();
        frontier.pop_back();
        reach(x - 1, y);
        reach(x + 1, y);
        reach(x, y - 1);
        reach(x, y + 1);
    }
    return joined;
}

// On a 2 by 2 board with walls at (0, 0) and (1, 1), the search starts from (1, 0) and goes no
// further, so a passenger at (0, 1) is reported. A tunnel is never marked as joined itself, so it
// is judged by the cell it releases onto.
void CheckWalledIn(const LevelConfig& level, std::vector<std::string>& problems) {
    const auto joined = CellsJoinedToTheExits(level);
    const auto isJoined = [&](int x, int y) {
        return level.GetCellConfig(x, y) != nullptr && joined[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    };
    for (int y = 0; y < level.gridY; ++y) {
        for (int x = 0; x < level.gridX; ++x) {
            const CellConfig& cell = *level.GetCellConfig(x, y);
            if (cell.isDisabled || cell.IsEmpty()) continue;
            if (!cell.IsTunnel()) {
                if (!isJoined(x, y))
                    problems.push_back(fmt::format(
                        "cell ({}, {}): the passenger is walled in for good; no sequence of taps frees it", x, y));
                continue;
            }
            if (TunnelWithoutFront(level, x, y, cell.cellOrientation)) continue;  // reported with the tunnels
            const Vector2Int front = Level::GetNextSlotByDirection({x, y + 1}, cell.cellOrientation);
            if (isJoined(front.x, front.y - 1)) continue;
            problems.push_back(fmt::format(
                "cell ({}, {}): the tunnel releases its {} onto ({}, {}), which is walled in for good; no sequence of "
                "taps frees them",
                x, y, Plural(cell.PassengerCount(), "passenger", "passengers"), front.x, front.y - 1));
        }
    }
}

}  // namespace

// The capture has to exist before ParseLevelConfig runs, or its error lines would be missed. The
// first line at Error level becomes the reason; lines of other levels are passed over.
LevelFile ReadLevelText(const std::string& text, const std::string& name) {
    engine::LogCapture capture;
    LevelFile file{ParseLevelConfig(text, name), ""};
    for (const auto& line : capture.Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        // The reader names the file; the caller puts the name in front already.
        const std::string prefix = "Level file " + name + " ";
        // With the name a.json, a line "Level file a.json is empty" is cut to "is empty". A line
        // without that prefix is kept whole.
        file.error = line.text.starts_with(prefix) ? line.text.substr(prefix.size()) : line.text;
        // An error discards the level even if the parser returned one, so callers never get a
        // level that logged an error.
        file.level.reset();
        break;
    }
    return file;
}

// Failing to open or read gives a result with no level and a reason. The file is opened in binary
// mode so the parser gets its bytes without newline translation.
LevelFile ReadLevelFile(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    if (!stream.is_open()) return {std::nullopt, fmt::format("cannot be opened: {}", std::strerror(errno))};
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure& error) {  // a directory, for one
        return {std::nullopt, fmt::format("cannot be read: {}", error.what())};
    }
    return ReadLevelText(text, path.string());
}

std::vector<std::string> LevelProblems(const LevelConfig& level) {
    std::vector<std::string> problems;
    CheckBuses(level, problems);
    CheckPassengerColors(level, problems);
    CheckSeats(level, problems);
    CheckTunnels(level, problems);
    CheckWalledIn(level, problems);
    return problems;
}

}  // namespace kerbside_levels
