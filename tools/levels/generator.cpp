/*
 * Deals random levels from a set of options, keeps one whose need for waiting slots the solver has
 * proved, and writes a level out as JSON text. The options should pass OptionsProblem first, since
 * the dealing relies on its ranges. Passengers are made from the bus line, so seats and passengers
 * match in number and colour before anything is placed. One random source runs through the whole
 * deal, so adding, dropping or reordering a draw changes the board that a seed gives.
 */
#include "tools/levels/generator.hpp"

#include <algorithm>
#include <numeric>
#include <vector>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "app/scene/bus_templates.hpp"
#include "engine/random.hpp"

namespace kerbside_rules {
namespace {

using Tallowin::Library::LevelBasedGameplay::Config::BusConfig;
using Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
using Tallowin::Library::LevelBasedGameplay::Config::PassengerConfig;

constexpr int kSeats = scene_content::kSeatsPerBus;
constexpr int kMostReservedABus = 2;  // a bus keeps an ordinary seat
constexpr int kTunnelPassengers = 3;  // on average: two to four

// Without a count of its own the line gets as many full buses as maxMoves allows, rounded down: at
// 3 seats a bus, 20 moves would make 6 buses.
int Buses(const GenerateOptions& options) { return options.buses > 0 ? options.buses : options.maxMoves / kSeats; }

template <typename T>
void Shuffle(std::vector<T>& items, engine::Random& random) {
    // The upper bound of Range is excluded, so i + 1 lets an item stay where it is; without that
    // the orders would not be equally likely.
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.Range(0, i + 1))]);
}

// When complete is false the level may be half filled, and the callers drop it.
struct Candidate {
    LevelConfig level;
    bool complete = false;
};

// One random level of the options' shape; incomplete when the passengers did not fit.
Candidate RandomLevel(const GenerateOptions& options, engine::Random& random) {
    Candidate candidate;
    LevelConfig& level = candidate.level;
    level = LevelConfig::EmptyConfig(options.cols, options.rows);
    const int buses = Buses(options);

    // The bus line: every chosen colour at least once, the rest drawn among them.
    std::vector<int> palette(10);
    std::iota(palette.begin(), palette.end(), 0);
    Shuffle(palette, random);
    palette.resize(static_cast<std::size_t>(options.colours));
    // Starting from the palette is what gives each colour its bus: 3 colours and 5 buses leave 2
    // to draw. It needs no more colours than buses, or the line would come out too long.
    std::vector<int> line(palette);
    while (static_cast<int>(line.size()) < buses) line.push_back(palette[static_cast<std::size_t>(random.Range(0, options.colours))]);
    Shuffle(line, random);

    std::vector<PassengerConfig> passengers;
    for (const int colour : line) {
        level.AddBus({.color = static_cast<ColorEnum>(colour), .passengerCapacity = kSeats, .reservedCount = 0});
        for (int seat = 0; seat < kSeats; ++seat) passengers.push_back({.color = static_cast<ColorEnum>(colour)});
    }
    // Reserved seats on random buses, and as many reserved passengers of their colours.
    for (int i = 0; i < options.reserved; ++i) {
        // Gathered anew for each reserved seat, because a bus that has reached its limit must drop
        // out of the draw.
        std::vector<std::size_t> open;
        for (std::size_t b = 0; b < level.busConfigs.size(); ++b)
            if (level.busConfigs[b].reservedCount < kMostReservedABus) open.push_back(b);
        if (open.empty()) return candidate;
        BusConfig& bus = level.busConfigs[open[static_cast<std::size_t>(random.Range(0, static_cast<int>(open.size())))]];
        ++bus.reservedCount;
        for (auto& passenger : passengers) {
            // Passing over those already reserved makes a second reserved seat of the colour mark
            // another passenger. Taking the first match is no bias in the end, as the list is
            // shuffled afterwards.
            if (passenger.color != bus.color || passenger.isReserved) continue;
            passenger.isReserved = true;
            break;
        }
    }
    Shuffle(passengers, random);
    for (int i = 0; i < options.secret && i < static_cast<int>(passengers.size()); ++i)
        passengers[static_cast<std::size_t>(i)].isSecret = true;
    // The secret passengers now fill the front of the list, which is dealt to the tunnels first;
    // this second shuffle spreads them over the board.
    Shuffle(passengers, random);

    std::vector<int> cells(static_cast<std::size_t>(options.cols * options.rows));
    std::iota(cells.begin(), cells.end(), 0);
    Shuffle(cells, random);
    auto cellAt = [&](int index) { return level.GetCellConfig(index % options.cols, index / options.cols); };
    // Walls, tunnels and plain cells all take from the shuffled list through this one index, so no
    // cell is used twice.
    std::size_t next = 0;
    for (int i = 0; i < options.walls; ++i) cellAt(cells[next++])->isDisabled = true;

    // Tunnels face a cell that is neither a wall nor another tunnel.
    std::size_t given = 0;
    std::vector<int> tunnelCells;
    // All tunnels get their cells before any is turned, so that the check below also sees the
    // tunnels still to come.
    for (int i = 0; i < options.tunnels; ++i) tunnelCells.push_back(cells[next++]);
    auto isTunnelCell = [&](int index) { return std::find(tunnelCells.begin(), tunnelCells.end(), index) != tunnelCells.end(); };
    for (const int index : tunnelCells) {
        const int x = index % options.cols;
        const int y = index / options.cols;
        std::vector<RotationEnum> faces;
        const std::pair<RotationEnum, std::pair<int, int>> directions[] = {
            {RotationEnum::Up, {0, -1}}, {RotationEnum::Right, {1, 0}}, {RotationEnum::Down, {0, 1}}, {RotationEnum::Left, {-1, 0}}};
        for (const auto& [direction, step] : directions) {
            const int fx = x + step.first;
            const int fy = y + step.second;
            const CellConfig* front = level.GetCellConfig(fx, fy);
            // The test of front has to come before isTunnelCell, because off the board the index
            // can name another cell: with 5 columns, (-1, 2) gives 9, which is (4, 1).
            if (front && !front->isDisabled && !isTunnelCell(fx + fy * options.cols)) faces.push_back(direction);
        }
        if (faces.empty()) return candidate;
        CellConfig& tunnel = *cellAt(index);
        tunnel.cellOrientation = faces[static_cast<std::size_t>(random.Range(0, static_cast<int>(faces.size())))];
        // Range(2, 5) draws 2, 3 or 4, cut to the passengers not yet dealt. Of nine passengers,
        // two tunnels with 4 each leave 1 for a third, and the board is given up.
        const int count = std::min<int>(random.Range(kTunnelPassengers - 1, kTunnelPassengers + 2),
                                        static_cast<int>(passengers.size() - given));
        if (count < 2) return candidate;
        for (int k = 0; k < count; ++k) tunnel.AddPassenger(passengers[given++]);
    }
    // The rest stand on plain cells.
    while (given < passengers.size()) {
        // Accepted options can still end here: they are checked with three passengers a tunnel,
        // and two tunnels that drew 2 each leave two more for the plain cells.
        if (next >= cells.size()) return candidate;
        cellAt(cells[next++])->AddPassenger(passengers[given++]);
    }
    candidate.complete = true;
    return candidate;
}

// A level the rules cannot hold counts as not won; an empty result is left for a solver without an
// answer. The solution is handed over whatever the result, and solution may be null.
std::optional<bool> Wins(const LevelConfig& level, int openSlots, const SolveLimits& limits, Solution* solution) {
    auto rules = BoardRules::FromLevel(level, openSlots, kSeats);
    if (!std::holds_alternative<BoardRules>(rules)) return false;
    Solution found = Solve(std::get<BoardRules>(rules), limits);
    if (solution) *solution = found;
    return found.solvable;
}

}  // namespace

std::optional<std::string> OptionsProblem(const GenerateOptions& options) {
    const int buses = Buses(options);
    const int passengers = buses * kSeats;
    // 16 by 16 makes 256 cells, exactly kMaxStackedCells, so a passenger on each cell still fits
    // the state.
    if (options.cols < 1 || options.rows < 1 || options.cols > 16 || options.rows > 16)
        return fmt::format("a board of {} x {}; columns and rows run from 1 to 16", options.cols, options.rows);
    if (options.colours < 1 || options.colours > 10)
        return fmt::format("--colours {}: there are ten colours", options.colours);
    if (buses < 2) return fmt::format("{} buses; the bus line needs at least two", buses);
    if (options.colours > buses) return fmt::format("{} colours for {} buses", options.colours, buses);
    // Each passenger costs one tap, so passengers are compared with moves directly. Only a bus
    // count given in the options can fail here.
    if (passengers > options.maxMoves)
        return fmt::format("{} buses seat {} passengers, more than --max-moves {}", buses, passengers, options.maxMoves);
    if (options.walls < 0 || options.tunnels < 0 || options.reserved < 0 || options.secret < 0)
        return std::string("--walls, --tunnels, --reserved and --secret count from 0");
    if (options.reserved > buses * kMostReservedABus)
        return fmt::format("--reserved {}: {} buses keep at most {} reserved seats", options.reserved, buses,
                           buses * kMostReservedABus);
    if (options.secret > passengers) return fmt::format("--secret {} for {} passengers", options.secret, passengers);
    const int cells = options.cols * options.rows - options.walls - options.tunnels;
    const int inTunnels = options.tunnels * kTunnelPassengers;
    // Each tunnel needs at least two passengers, and the rest need a cell each. A 5 x 5 board with
    // 3 walls and 2 tunnels has 20 plain cells: 24 passengers leave 18 for them and pass, 27 leave
    // 21 and do not.
    if (options.tunnels * 2 > passengers || passengers - inTunnels > cells)
        return fmt::format("{} passengers do not fit {} cells and {} tunnels", passengers, cells, options.tunnels);
    if (options.openSlots < 1 || options.openSlots > kMaxSlots)
        return fmt::format("--slots {}: 1 to {} waiting slots", options.openSlots, kMaxSlots);
    if (options.slack < 0 || options.slack >= options.openSlots)
        return fmt::format("--slack {}: 0 to {} with {} open slots", options.slack, options.openSlots - 1, options.openSlots);
    return std::nullopt;
}

// Nothing is solved here, so the board may be unwinnable. An empty result speaks for this seed
// alone; another may fit.
std::optional<LevelConfig> RandomBoard(const GenerateOptions& options, std::uint64_t seed) {
    engine::Random random(seed);
    Candidate candidate = RandomLevel(options, random);
    if (!candidate.complete) return std::nullopt;
    return std::move(candidate.level);
}

std::optional<Generated> Generate(const GenerateOptions& options) {
    engine::Random seeds(options.seed);
    const int needed = options.openSlots - options.slack;
    for (int attempt = 1; attempt <= options.attempts; ++attempt) {
        // Each attempt has its own seed, so its board does not depend on how many numbers the
        // earlier attempts drew.
        engine::Random random(seeds.NextU64());
        Candidate candidate = RandomLevel(options, random);
        if (!candidate.complete) continue;
        Generated generated{std::move(candidate.level), {}, needed, attempt};
        if (Wins(generated.level, needed, options.limits, &generated.solution) != true) continue;
        // Only a proved loss with one slot fewer will do; an empty result differs from false and
        // is turned down, just as it differs from true above. With 5 open slots and a slack of 2,
        // the level must win with 3 and lose with 2. A need of 1 has nothing below it to try.
        if (needed > 1 && Wins(generated.level, needed - 1, options.limits, nullptr) != false) continue;
        return generated;
    }
    return std::nullopt;
}

// Colours and orientations are written as their enum numbers, and rows from y = 0 with x running
// inside them. The last item of a list gets no comma, since JSON does not allow one there.
std::string LevelFileText(const LevelConfig& level) {
    const auto passenger = [](const PassengerConfig& p) {
        return fmt::format("{{\"color\": {}, \"isSecret\": {}, \"isReserved\": {}}}", static_cast<int>(p.color),
                           p.isSecret, p.isReserved);
    };
    const auto cell = [&](const CellConfig& c) {
        std::vector<std::string> entries;
        for (const auto& p : c.passengers) entries.push_back(passenger(p));
        return fmt::format("{{\"cellOrientation\": {}, \"passengers\": [{}], \"isDisabled\": {}}}",
                           static_cast<int>(c.cellOrientation), fmt::join(entries, ", "), c.isDisabled);
    };
    std::string text = fmt::format("{{\n \"gridX\": {},\n \"gridY\": {},\n \"cellMatrix\": [\n", level.gridX, level.gridY);
    for (std::size_t y = 0; y < level.cellMatrix.size(); ++y) {
        text += "  {\"cellArray\": [\n";
        const auto& row = level.cellMatrix[y].cellArray;
        for (std::size_t x = 0; x < row.size(); ++x) text += "   " + cell(row[x]) + (x + 1 < row.size() ? ",\n" : "\n");
        text += y + 1 < level.cellMatrix.size() ? "  ]},\n" : "  ]}\n";
    }
    text += " ],\n \"busConfigs\": [\n";
    for (std::size_t i = 0; i < level.busConfigs.size(); ++i) {
        const BusConfig& bus = level.busConfigs[i];
        text += fmt::format("  {{\"color\": {}, \"passengerCapacity\": {}, \"reservedCount\": {}}}{}\n",
                            static_cast<int>(bus.color), bus.passengerCapacity, bus.reservedCount,
                            i + 1 < level.busConfigs.size() ? "," : "");
    }
    text += " ]\n}\n";
    return text;
}

}  // namespace kerbside_rules
