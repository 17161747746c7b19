#pragma once
// What the gameplay coordinator needs of whoever decides which level is on the board and
// what its result leads to. The coordinator builds the record it is given, plays it, and
// hands the win or the loss back; the flow decides everything after that, including
// when the board is torn down and built again (GameplayManager::ResetLevel).
#include "board/level_config.hpp"
#include "play/level_fail_reason.hpp"

class ILevelFlow {
public:
    virtual ~ILevelFlow() = default;
    // A level is being built: reports its start and returns its record, which stays valid
    // until the next call.
    virtual const Tallowin::Library::LevelBasedGameplay::Config::LevelConfig& BeginLevel() = 0;
    // The board holds the level the progression stores (the first level's tutorial may show).
    virtual bool IsProgressionLevel() const = 0;
    // The win was declared 1.5 s ago, after the confetti.
    virtual void LevelWon() = 0;
    // The loss was declared 0.3 s ago.
    virtual void LevelLost(Game::Scripts::Gameplay::GameElements::LevelFailReason reason) = 0;
};
