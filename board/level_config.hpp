#pragma once
// The level records: one level file read into memory, and the colour and direction
// enumerations the whole game shares. Cell (x, y) is cellMatrix[y].cellArray[x]; row 0
// is the row next to the exits. The editing operations serve the level tools; the
// running game only reads levels.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

enum class ColorEnum : int32_t {
    None = -1,
    Green = 0,
    Orange = 1,
    LightBlue = 2,
    Purple = 3,
    Red = 4,
    Blue = 5,
    Pink = 6,
    Cyan = 7,
    Yellow = 8,
    White = 9,
};

// Members of ColorEnum, None included; the real colours are the others, 0 to 9.
inline constexpr int32_t ColorMemberCount = 11;
inline constexpr int32_t RealColorCount = ColorMemberCount - 1;

enum class RotationEnum : int32_t {
    None = -1,
    Up = 0,  // towards the exits
    Right = 1,
    Down = 2,
    Left = 3,
};

namespace Tallowin::Library::LevelBasedGameplay::Config {

struct PassengerConfig {
    ColorEnum color = ColorEnum::None;
    bool isSecret = false;
    bool isReserved = false;

    bool operator==(const PassengerConfig&) const = default;
};

struct BusConfig {
    ColorEnum color = ColorEnum::Green;
    // Seats the designer counts; the running game takes the seat count from the bus template.
    uint32_t passengerCapacity = 3;
    uint32_t reservedCount = 0;

    bool operator==(const BusConfig&) const = default;
};

class CellConfig {
public:
    CellConfig() = default;
    CellConfig(RotationEnum orientation, std::vector<PassengerConfig> passengerEntries, bool disabled);

    // Only tunnels use it: the neighbour they release their passengers into.
    RotationEnum cellOrientation = RotationEnum::Up;
    std::vector<PassengerConfig> passengers;
    // A wall: its passenger entries are ignored.
    bool isDisabled = false;

    int32_t PassengerCount() const { return static_cast<int32_t>(passengers.size()); }
    bool IsEmpty() const { return passengers.empty(); }
    bool IsTunnel() const { return passengers.size() > 1; }
    bool SinglePassenger() const { return passengers.size() == 1; }
    // The first entry, or nullptr for an empty cell.
    const PassengerConfig* TopPassengerInfo() const { return passengers.empty() ? nullptr : &passengers.front(); }

    void AddPassenger(const PassengerConfig& passenger);
    // Out-of-range indices, negative ones included, change nothing.
    void RemovePassenger(int index);
    // Up -> Right -> Down -> Left -> Up; None becomes Up.
    void Rotate();

    bool operator==(const CellConfig&) const = default;
};

class CellArrayConfig {
public:
    CellArrayConfig() = default;
    // A row of max(0, gridX) cells, each its own copy of the fill cell.
    explicit CellArrayConfig(int gridX, const CellConfig& fillCellConfig = CellConfig());

    std::vector<CellConfig> cellArray;

    bool operator==(const CellArrayConfig&) const = default;
};

class LevelConfig {
public:
    int32_t gridX = 0;
    int32_t gridY = 0;
    std::vector<CellArrayConfig> cellMatrix;
    // Arrival order: entry 0 is the first bus at the door.
    std::vector<BusConfig> busConfigs;

    // gridY rows of gridX fresh cells, no buses. Negative sizes count as 0.
    static LevelConfig EmptyConfig(int gridX, int gridY);

    // nullptr outside the board; probing outside is normal use.
    const CellConfig* GetCellConfig(int x, int y) const;
    CellConfig* GetCellConfig(int x, int y);

    void AddBus(const BusConfig& bus);
    // Out-of-range indices, negative ones included, change nothing.
    void RemoveBus(int index);

    bool operator==(const LevelConfig&) const = default;
};

void to_json(nlohmann::json& json, const PassengerConfig& passenger);
void from_json(const nlohmann::json& json, PassengerConfig& passenger);
void to_json(nlohmann::json& json, const BusConfig& bus);
void from_json(const nlohmann::json& json, BusConfig& bus);
void to_json(nlohmann::json& json, const CellConfig& cell);
void from_json(const nlohmann::json& json, CellConfig& cell);
void to_json(nlohmann::json& json, const CellArrayConfig& row);
void from_json(const nlohmann::json& json, CellArrayConfig& row);
void to_json(nlohmann::json& json, const LevelConfig& level);
void from_json(const nlohmann::json& json, LevelConfig& level);

// The most a level file may hold; beyond these the reader refuses it, naming the limit.
// They keep a damaged or hostile file from exhausting memory or the frame time, far above
// anything the game shows on a phone.
struct LevelLimits {
    static constexpr std::size_t LargestFileBytes = 1024 * 1024;
    static constexpr int32_t LargestSide = 50;
    static constexpr std::size_t MostBuses = 1000;
    static constexpr std::size_t MostPassengersInCell = 100;  // a tunnel's queue included
};

// Reads the text of a level file. Text that is not JSON, a member of the wrong type, a
// matrix that does not have gridY rows of gridX cells, or a file beyond LevelLimits logs
// one error naming `sourceName` and yields an empty record.
LevelConfig ParseLevelConfig(const std::string& text, const std::string& sourceName);

}  // namespace Tallowin::Library::LevelBasedGameplay::Config
