/*
 * Resizes level grids in place and builds the button labels of an editor as plain strings.
 * ResizeGrid works row by row through Resize, so both follow the same rule for kept and added
 * cells.
 */
#include "board/tallo_extensions.hpp"

#include <algorithm>
#include <cstddef>

#include <fmt/format.h>

#include "board/color_picker.hpp"

namespace Game::Scripts::Utility {

TalloExtensions::LevelConfig& TalloExtensions::ResizeGrid(LevelConfig& config, int newGridX, int newGridY) {
    const int columns = std::max(0, newGridX);
    const auto rows = static_cast<std::size_t>(std::max(0, newGridY));
    // Only rows that survive are resized here; the next step drops the surplus or appends rows
    // already at the new width. Going from 5 columns and 3 rows to 4 columns and 5 rows trims
    // three rows to 4 cells and adds two.
    for (std::size_t r = 0; r < std::min(rows, config.cellMatrix.size()); ++r) Resize(config.cellMatrix[r], columns);
    config.cellMatrix.resize(rows, CellArrayConfig(columns));
    config.gridX = columns;
    config.gridY = static_cast<int>(rows);
    return config;
}

TalloExtensions::CellArrayConfig& TalloExtensions::Resize(CellArrayConfig& config, int newGridX) {
    config.cellArray.resize(static_cast<std::size_t>(std::max(0, newGridX)));
    return config;
}

std::string TalloExtensions::GetGUIContentText(const CellConfig* config) {
    if (config == nullptr || config->IsEmpty()) return "";
    std::string text = "[" + ToArrowChar(config->cellOrientation) + "]\n";
    if (config->IsTunnel()) {
        text += fmt::format("[{}]", config->PassengerCount());
    } else {
        // Only the first passenger is looked at. One that is secret and reserved, facing up, gives
        // "[↑]", a line break and "(?)(R)".
        if (config->passengers.front().isSecret) text += "(?)";
        if (config->passengers.front().isReserved) text += "(R)";
    }
    return text;
}

std::string TalloExtensions::GetGUIContentText(const BusConfig* config) {
    if (config == nullptr) return "";
    // A capacity of 6 with 2 reserved seats reads "[6][R:2]".
    std::string text = fmt::format("[{}]", config->passengerCapacity);
    if (config->reservedCount != 0) text += fmt::format("[R:{}]", config->reservedCount);
    return text;
}

std::string TalloExtensions::ToArrowChar(RotationEnum rotation) {
    switch (rotation) {
        case RotationEnum::Up: return "↑";
        case RotationEnum::Right: return "→";
        case RotationEnum::Down: return "↓";
        case RotationEnum::Left: return "←";
        default: return "X";
    }
}

engine::Color TalloExtensions::ToColor(ColorEnum color) { return ColorPicker::GetStaticColor(color); }

}  // namespace Game::Scripts::Utility
