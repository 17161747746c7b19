#pragma once
// Everything that stands on the board grid: plain cells, exits, walls and tunnels. Each
// has an integer grid index and a world position.
//
// Grid indices: x is the column as in the level file; y = 0 is the exit row and the
// level's row r has y = r + 1, so y grows away from the exits.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>

#include "board/level_config.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
    friend Vector2Int operator+(const Vector2Int& a, const Vector2Int& b) { return {a.x + b.x, a.y + b.y}; }
};

template <>
struct std::hash<Vector2Int> {
    std::size_t operator()(const Vector2Int& index) const noexcept {
        const auto packed = (static_cast<uint64_t>(static_cast<uint32_t>(index.x)) << 32) |
                            static_cast<uint32_t>(index.y);
        return std::hash<uint64_t>{}(packed);
    }
};

// The step of a direction: Up (0, -1) towards the exits, Right (+1, 0), Down (0, +1),
// Left (-1, 0); nothing for None or any value outside the four.
inline std::optional<Vector2Int> DirectionStep(RotationEnum direction) {
    switch (direction) {
        case RotationEnum::Up: return Vector2Int{0, -1};
        case RotationEnum::Right: return Vector2Int{1, 0};
        case RotationEnum::Down: return Vector2Int{0, 1};
        case RotationEnum::Left: return Vector2Int{-1, 0};
        default: return std::nullopt;
    }
}

// The grid object interface, as a component: every grid object is a scene component, so
// a reference to one reads as null once its object is destroyed.
class IGridObject : public engine::Component {
public:
    Vector2Int GridIndex() const { return _gridIndex; }
    void SetGridIndex(const Vector2Int& gridIndex) { _gridIndex = gridIndex; }
    engine::Vec3 GetWorldPosition() const;

protected:
    IGridObject() = default;

private:
    Vector2Int _gridIndex;
};
