#pragma once
// Why a level was lost. The values are stored and reported as numbers: keep them.
namespace Game::Scripts::Gameplay::GameElements {

enum class LevelFailReason {
    out_of_moves = 0,   // the move limit was used up while passengers still stood on the board
    snake_trapped = 1,  // a passenger took the last free waiting slot
    restarted = 2,      // the player gave the level up
    time_out = 3,       // the boss clock ran out
};

constexpr const char* LevelFailReasonName(LevelFailReason reason) {
    switch (reason) {
        case LevelFailReason::out_of_moves: return "out_of_moves";
        case LevelFailReason::snake_trapped: return "snake_trapped";
        case LevelFailReason::restarted: return "restarted";
        case LevelFailReason::time_out: return "time_out";
    }
    return "unknown";
}

}  // namespace Game::Scripts::Gameplay::GameElements
