#pragma once
// The host of the level being played (PlayedLevel). The gameplay coordinator asks it for
// each level's record and hands it each result (it is the coordinator's ILevelFlow); the
// boss, challenge and lives modules play their levels and hear the results through it.
//
//   host.Play(level)            tears the board down and builds `level` 0.1 s later
//   host.PlayProgressionLevel() the same with the level the progression stores
//   host.Lose(reason)           declares the level on the board lost now (the boss clock)
//   host.Resume(extraMoves)     a lost level plays on, with extraMoves more moves
//   host.Abandon()              gives the level up: lost for `restarted`, then the
//                               progression level (the challenge stop, the boss close)
//   host.IsPlayable(file)       false, with an error naming Levels/{file}.json, for a file
//                               that is missing or holds no board with buses and passengers
//   host.Current(), MovesLeft() the level on the board; its moves left while a limit applies
//   host.CurrentRecord()        the record of the board last built (empty before the first)
//   offerAfterProgressionWin    runs as a progression level's completed popup closes;
//                               answering true means it took over (the boss offer) and
//                               will play what comes next itself
// Events, raised for every kind of level: OnLevelStarted as its board is built,
// OnMoveMade after each counted move (moves left), OnLevelResumed when a lost level plays
// on, OnLevelWon and OnLevelLost (with the
// reason, `restarted` for an abandon) as the result is handed on. A progression win pays
// the level reward and raises the stored level (the completion flow); a boss or
// challenge win does neither: its flow decides what it pays.
//
// A move is a tap that sends a passenger walking. While a limit applies the moves left
// show on the moves label, and a move that leaves 0 while passengers still stand on the
// board (or wait in tunnels) loses the level for lack of moves.
#include <functional>
#include <map>
#include <optional>

#include "board/level_config.hpp"
#include "board/level_loader.hpp"
#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/host/played_level.hpp"
#include "play/gameplay_manager.hpp"
#include "play/level_fail_reason.hpp"
#include "play/level_flow.hpp"

namespace Game::Scripts::Gameplay {

class LevelHost final : public engine::Component, public ILevelFlow {
public:
    using LevelConfig = Tallowin::Library::LevelBasedGameplay::Config::LevelConfig;

    // ---- set with the scene
    engine::Ref<GameplayManager> gameplayManager;
    engine::Ref<engine::Label> movesLabel;  // shown while a move limit applies
    std::function<bool()> offerAfterProgressionWin;

    engine::Event<const PlayedLevel&> OnLevelStarted;
    engine::Event<const PlayedLevel&, int> OnMoveMade;
    engine::Event<const PlayedLevel&> OnLevelResumed;
    engine::Event<const PlayedLevel&> OnLevelWon;
    engine::Event<const PlayedLevel&, GameElements::LevelFailReason> OnLevelLost;

    void Awake() override;
    void Start() override;

    void Play(PlayedLevel level);
    void PlayProgressionLevel();
    void Lose(GameElements::LevelFailReason reason);
    void Resume(int extraMoves = 0);
    void Abandon();
    bool IsPlayable(int levelFile);

    const PlayedLevel& Current() const { return current_; }
    std::optional<int> MovesLeft() const { return movesLeft_; }
    const LevelConfig& CurrentRecord() const { return record_ ? *record_ : kNoRecord; }

    // ILevelFlow
    const LevelConfig& BeginLevel() override;
    bool IsProgressionLevel() const override { return current_.kind == PlayedLevelKind::Progression; }
    void LevelWon() override;
    void LevelLost(GameElements::LevelFailReason reason) override;

    static bool IsPlayableRecord(const LevelConfig& record);

private:
    void HandleMove();
    void ShowMoves();
    void LoseForMovesIfNeeded();
    void CompleteProgressionLevel();
    const LevelConfig& Record(int levelFile);

    static inline const LevelConfig kNoRecord{};

    PlayedLevel current_;
    const LevelConfig* record_ = nullptr;  // owned by the progression's cache or records_
    std::optional<int> movesLeft_;
    std::optional<Tallowin::Library::LevelBasedGameplay::LevelLoader> loader_;
    std::map<int, LevelConfig> records_;  // by file number; nodes never move
};

}  // namespace Game::Scripts::Gameplay
