/*
 * Turns the text of a level file into a checked level record, and holds the small editing
 * operations on such records. ParseLevelConfig drives the reading: it tests the text size, parses
 * the JSON through the from_json functions, has ShapeProblem look for limits broken or cells
 * missing, and lastly lets TrimToSize cut what lies beyond the stated size. That order matters,
 * since trimming relies on sizes already found to be in range. Each refusal logs an error and
 * returns a 0 x 0 record, while surplus cells only cause a warning.
 */
#include "board/level_config.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "board/json_members.hpp"
#include "engine/log.hpp"

namespace Tallowin::Library::LevelBasedGameplay::Config {
namespace {

// Shared by the passenger and bus removals. Entries behind the removed one move down by one, so
// removing index 0 of a tunnel's queue makes the former entry 1 its top passenger, and indices
// kept from before no longer fit.
template <typename Entry>
void RemoveAt(std::vector<Entry>& entries, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= entries.size()) return;
    entries.erase(entries.begin() + index);
}

// What keeps the record within the reader's limits or the matrix from having gridY rows
// of gridX cells, if anything: a size out of range, too much of something, or a row or a
// cell missing.
std::optional<std::string> ShapeProblem(const LevelConfig& level) {
    // The sizes are tested before anything else because the checks below cast them to size_t,
    // where a negative number would turn into a huge one. Zero passes, so a 0 x 0 record is well
    // formed here.
    const auto outside = [](int32_t side) { return side < 0 || side > LevelLimits::LargestSide; };
    if (outside(level.gridX) || outside(level.gridY)) {
        return fmt::format(
            "the size {} x {} is not within 0 and the limit of {} on each side, the largest board the game plays",
            level.gridX, level.gridY, LevelLimits::LargestSide);
    }
    if (level.busConfigs.size() > LevelLimits::MostBuses) {
        return fmt::format("it has {} buses, more than the limit of {}", level.busConfigs.size(),
                           LevelLimits::MostBuses);
    }
    // Only a shortage counts as a problem; surplus rows are left for TrimToSize. This test also
    // makes the row index in the loop below valid.
    if (level.cellMatrix.size() < static_cast<std::size_t>(level.gridY)) {
        return fmt::format("gridY is {} but cellMatrix has {} rows", level.gridY, level.cellMatrix.size());
    }
    for (std::size_t y = 0; y < static_cast<std::size_t>(level.gridY); ++y) {
        const auto cells = level.cellMatrix[y].cellArray.size();
        if (cells < static_cast<std::size_t>(level.gridX)) {
            return fmt::format("gridX is {} but row {} has {} cells", level.gridX, y, cells);
        }
        // This runs over the whole row as read, not just its first gridX cells, because trimming
        // comes later. An overfull cell beyond gridX therefore refuses the file too, whereas rows
        // beyond gridY are not looked at.
        for (std::size_t x = 0; x < cells; ++x) {
            const auto passengers = level.cellMatrix[y].cellArray[x].passengers.size();
            if (passengers > LevelLimits::MostPassengersInCell) {
                return fmt::format("cell {} {} holds {} passengers, more than the limit of {} a cell or tunnel", x,
                                   y, passengers, LevelLimits::MostPassengersInCell);
            }
        }
    }
    return std::nullopt;
}

// Drops the rows and cells beyond gridX x gridY, which the board never reads; true when
// there were any.
bool TrimToSize(LevelConfig& level) {
    // Needs a record that ShapeProblem has passed: the sizes are then not negative, and each
    // resize can only shrink. With gridX 4, a row of 6 cells loses cells 4 and 5.
    bool trimmed = false;
    if (level.cellMatrix.size() > static_cast<std::size_t>(level.gridY)) {
        level.cellMatrix.resize(static_cast<std::size_t>(level.gridY));
        trimmed = true;
    }
    for (CellArrayConfig& row : level.cellMatrix) {
        if (row.cellArray.size() > static_cast<std::size_t>(level.gridX)) {
            row.cellArray.resize(static_cast<std::size_t>(level.gridX));
            trimmed = true;
        }
    }
    return trimmed;
}

}  // namespace

CellConfig::CellConfig(RotationEnum orientation, std::vector<PassengerConfig> passengerEntries, bool disabled)
    : cellOrientation(orientation), passengers(std::move(passengerEntries)), isDisabled(disabled) {}

void CellConfig::AddPassenger(const PassengerConfig& passenger) { passengers.push_back(passenger); }

void CellConfig::RemovePassenger(int index) { RemoveAt(passengers, index); }

void CellConfig::Rotate() {
    switch (cellOrientation) {
        case RotationEnum::Up: cellOrientation = RotationEnum::Right; break;
        case RotationEnum::Right: cellOrientation = RotationEnum::Down; break;
        case RotationEnum::Down: cellOrientation = RotationEnum::Left; break;
        // Left closes the circle here, and None or any other value lands on Up as well, so the
        // result is one of the four directions.
        default: cellOrientation = RotationEnum::Up; break;
    }
}

// The clamp comes before the cast, since a negative width would otherwise become an enormous cell
// count.
CellArrayConfig::CellArrayConfig(int gridX, const CellConfig& fillCellConfig)
    : cellArray(static_cast<std::size_t>(std::max(0, gridX)), fillCellConfig) {}

LevelConfig LevelConfig::EmptyConfig(int gridX, int gridY) {
    LevelConfig level;
    // The clamped sizes are stored first and the matrix is built from them, so the record's size
    // and its cells agree even for negative arguments.
    level.gridX = std::max(0, gridX);
    level.gridY = std::max(0, gridY);
    level.cellMatrix.assign(static_cast<std::size_t>(level.gridY), CellArrayConfig(level.gridX));
    return level;
}

const CellConfig* LevelConfig::GetCellConfig(int x, int y) const {
    // Ruling out negative coordinates here is what makes the casts to size_t below sound.
    if (x < 0 || y < 0 || x >= gridX || y >= gridY) return nullptr;
    // A record built by hand may hold fewer cells than its size says.
    if (static_cast<std::size_t>(y) >= cellMatrix.size()) return nullptr;
    const auto& row = cellMatrix[static_cast<std::size_t>(y)].cellArray;
    if (static_cast<std::size_t>(x) >= row.size()) return nullptr;
    return &row[static_cast<std::size_t>(x)];
}

CellConfig* LevelConfig::GetCellConfig(int x, int y) {
    // as_const picks the const overload; without it this function would call itself without end.
    // Casting the const away again is allowed because the record it was called on is not const.
    return const_cast<CellConfig*>(std::as_const(*this).GetCellConfig(x, y));
}

void LevelConfig::AddBus(const BusConfig& bus) { busConfigs.push_back(bus); }

void LevelConfig::RemoveBus(int index) { RemoveAt(busConfigs, index); }

using JsonMembers::ReadMember;
using JsonMembers::RequireObject;

void to_json(nlohmann::json& json, const PassengerConfig& passenger) {
    json = {{"color", passenger.color}, {"isSecret", passenger.isSecret}, {"isReserved", passenger.isReserved}};
}

// Reads into a fresh record, so nothing the target held before mixes with what the JSON says, and
// the target changes only once all three members are read.
void from_json(const nlohmann::json& json, PassengerConfig& passenger) {
    RequireObject(json, "PassengerConfig");
    PassengerConfig read;
    ReadMember(json, "color", read.color);
    ReadMember(json, "isSecret", read.isSecret);
    ReadMember(json, "isReserved", read.isReserved);
    passenger = read;
}

void to_json(nlohmann::json& json, const BusConfig& bus) {
    json = {{"color", bus.color}, {"passengerCapacity", bus.passengerCapacity}, {"reservedCount", bus.reservedCount}};
}

void from_json(const nlohmann::json& json, BusConfig& bus) {
    RequireObject(json, "BusConfig");
    BusConfig read;
    ReadMember(json, "color", read.color);
    ReadMember(json, "passengerCapacity", read.passengerCapacity);
    ReadMember(json, "reservedCount", read.reservedCount);
    bus = read;
}

void to_json(nlohmann::json& json, const CellConfig& cell) {
    json = {{"cellOrientation", cell.cellOrientation}, {"passengers", cell.passengers}, {"isDisabled", cell.isDisabled}};
}

void from_json(const nlohmann::json& json, CellConfig& cell) {
    RequireObject(json, "CellConfig");
    CellConfig read;
    ReadMember(json, "cellOrientation", read.cellOrientation);
    ReadMember(json, "passengers", read.passengers);
    ReadMember(json, "isDisabled", read.isDisabled);
    // The local record is not used again, so its passenger list is moved rather than copied.
    cell = std::move(read);
}

void to_json(nlohmann::json& json, const CellArrayConfig& row) { json = {{"cellArray", row.cellArray}}; }

void from_json(const nlohmann::json& json, CellArrayConfig& row) {
    RequireObject(json, "CellArrayConfig");
    CellArrayConfig read;
    ReadMember(json, "cellArray", read.cellArray);
    row = std::move(read);
}

void to_json(nlohmann::json& json, const LevelConfig& level) {
    json = {{"gridX", level.gridX},
            {"gridY", level.gridY},
            {"cellMatrix", level.cellMatrix},
            {"busConfigs", level.busConfigs}};
}

// Takes the sizes and the matrix as they come, without comparing them. ParseLevelConfig does that
// afterwards, so code converting JSON directly to a LevelConfig gets a record whose matrix may not
// match gridX and gridY.
void from_json(const nlohmann::json& json, LevelConfig& level) {
    RequireObject(json, "LevelConfig");
    LevelConfig read;
    ReadMember(json, "gridX", read.gridX);
    ReadMember(json, "gridY", read.gridY);
    ReadMember(json, "cellMatrix", read.cellMatrix);
    ReadMember(json, "busConfigs", read.busConfigs);
    level = std::move(read);
}

LevelConfig ParseLevelConfig(const std::string& text, const std::string& sourceName) {
    LevelConfig level;
    // Tested before parsing, so an oversized text costs no parsing time or memory.
    if (text.size() > LevelLimits::LargestFileBytes) {
        engine::Log::Error(fmt::format("Level file {} could not be read: it has {} bytes, more than the limit of {}",
                                       sourceName, text.size(), LevelLimits::LargestFileBytes));
        return {};
    }
    try {
        // Both steps can throw: parse for text that is not JSON, get for a member of the wrong
        // type. The assignment comes last, so a failure never leaves a half-read level behind.
        level = nlohmann::json::parse(text).get<LevelConfig>();
    } catch (const nlohmann::json::exception& error) {
        engine::Log::Error(fmt::format("Level file {} could not be read: {}", sourceName, error.what()));
        return {};
    }
    if (const auto problem = ShapeProblem(level)) {
        engine::Log::Error(fmt::format("Level file {} could not be read: {}", sourceName, *problem));
        // LevelLoader recognises this empty record by its zero sizes and goes on to the next level
        // of the order.
        return {};
    }
    // Cells to spare do not refuse the file: the trimmed record is still returned and played.
    if (TrimToSize(level)) {
        engine::Log::Warning(fmt::format("Level file {} has cells beyond its {} x {} size; they are ignored",
                                         sourceName, level.gridX, level.gridY));
    }
    return level;
}

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
