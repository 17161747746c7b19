#pragma once
// Helpers for whoever edits level files: resizing a level's grid in place, and the short
// labels, arrows and colours an editor shows on cell and bus buttons. The running game
// does not use them.
#include <string>

#include "board/level_config.hpp"
#include "engine/math.hpp"

namespace Game::Scripts::Utility {

class TalloExtensions {
public:
    using LevelConfig = Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;
    using CellArrayConfig = Tallowin::Library::LevelBasedGameplay::Config::CellArrayConfig;
    using CellConfig = Tallowin::Library::LevelBasedGameplay::Config::CellConfig;
    using BusConfig = Tallowin::Library::LevelBasedGameplay::Config::BusConfig;

    // Keeps the rows and cells that still fit, adds fresh default cells where the grid
    // grows, and sets gridX and gridY. Negative sizes count as 0.
    static LevelConfig& ResizeGrid(LevelConfig& config, int newGridX, int newGridY);
    // max(0, newGridX) cells: the old cell k where there was one, else a fresh default cell.
    static CellArrayConfig& Resize(CellArrayConfig& config, int newGridX);

    // A cell button: "[arrow]\n" and "[count]" for a tunnel, or "(?)" and "(R)" for a
    // secret and a reserved passenger; empty for no cell or a cell without passengers.
    static std::string GetGUIContentText(const CellConfig* config);
    // A bus button: "[capacity]", then "[R:count]" when seats are reserved; empty for no bus.
    static std::string GetGUIContentText(const BusConfig* config);
    // "↑", "→", "↓", "←", and "X" for None or any other value.
    static std::string ToArrowChar(RotationEnum rotation);
    // ColorPicker's fixed table; throws std::out_of_range outside -1..9.
    static engine::Color ToColor(ColorEnum color);
};

}  // namespace Game::Scripts::Utility
