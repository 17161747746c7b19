/*
 * Runs one level at a time, either from the progression or from a given level file, and decides
 * what follows its end. Play stores the level in current_ and resets the board; BeginLevel then
 * sets the move count and supplies the level's record. Moves count down in HandleMove and may end
 * in a loss. LevelWon and LevelLost raise their event first, then go to the progression service,
 * to the level's own callback, or back to the progression level.
 */
#include "game/host/level_host.hpp"

#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "library/progression/level_based_gameplay_api.hpp"
#include "library/services/service_locator.hpp"

namespace Game::Scripts::Gameplay {
namespace {

using GameElements::LevelFailReason;
using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::LevelBasedGameplay::ILevelBasedGameplayAPI;

ILevelBasedGameplayAPI& Progression() { return ServiceLocator::Get<ILevelBasedGameplayAPI>(); }

}  // namespace

void LevelHost::Awake() {
    if (const engine::Resources* resources = scene().platform().resources) loader_.emplace(*resources);
}

void LevelHost::Start() {
    if (!gameplayManager) return;
    engine::Ref<LevelHost> self(this);
    gameplayManager->OnCharMoved.Subscribe([self] {
        if (self) self->HandleMove();
    });
}

void LevelHost::Play(PlayedLevel level) {
    // Stored before the reset, because BeginLevel takes the move limit, kind and file from
    // current_.
    current_ = std::move(level);
    if (gameplayManager) gameplayManager->ResetLevel();
}

void LevelHost::PlayProgressionLevel() { Play(PlayedLevel{}); }

void LevelHost::Lose(LevelFailReason reason) {
    if (gameplayManager) gameplayManager->HandleLevelLose(reason);
}

void LevelHost::Resume(int extraMoves) {
    // Added to what is left: a level stopped at 0 and resumed with 5 goes on with 5. A level
    // without a limit stays without one.
    if (movesLeft_) *movesLeft_ += extraMoves;
    ShowMoves();
    OnLevelResumed(current_);
    if (!gameplayManager) return;
    gameplayManager->ResumeLevel();
    // If the extra moves did not bring the count above zero, the level is lost again at once.
    LoseForMovesIfNeeded();
}

void LevelHost::Abandon() {
    // Raises the event directly instead of going through LevelLost, so neither the level's onLost
    // nor the progression's failure handling runs.
    OnLevelLost(current_, LevelFailReason::restarted);
    PlayProgressionLevel();
}

bool LevelHost::IsPlayable(int levelFile) {
    if (IsPlayableRecord(Record(levelFile))) return true;
    engine::Log::Error(fmt::format(
        "Level file Levels/{}.json is missing or holds no board with buses and passengers; it is not played",
        levelFile));
    return false;
}

bool LevelHost::IsPlayableRecord(const LevelConfig& record) {
    if (record.gridX <= 0 || record.gridY <= 0 || record.busConfigs.empty()) return false;
    // One enabled cell with passengers is enough; passengers on disabled cells do not count.
    for (const auto& row : record.cellMatrix)
        for (const auto& cell : row.cellArray)
            if (!cell.isDisabled && !cell.passengers.empty()) return true;
    return false;
}

const LevelHost::LevelConfig& LevelHost::BeginLevel() {
    movesLeft_ = current_.moveLimit;
    ShowMoves();
    OnLevelStarted(current_);
    if (current_.kind == PlayedLevelKind::Progression) {
        ILevelBasedGameplayAPI& progression = Progression();
        // The progression level is started before its configuration is asked for.
        progression.StartLevel();
        record_ = &progression.CurrentBaseLevelConfig();
    } else {
        record_ = &Record(current_.levelFile);
    }
    return *record_;
}

void LevelHost::LevelWon() {
    OnLevelWon(current_);
    if (current_.kind == PlayedLevelKind::Progression) {
        CompleteProgressionLevel();
    } else if (current_.onWon) {
        current_.onWon();
    } else {
        PlayProgressionLevel();
    }
}

void LevelHost::LevelLost(LevelFailReason reason) {
    OnLevelLost(current_, reason);
    if (current_.kind == PlayedLevelKind::Progression) {
        engine::Ref<LevelHost> self(this);
        // The next attempt starts only from the callback, once the progression reports that it is
        // done with the failure.
        Progression().FailCurrentBaseLevel([self] {
            if (self) self->PlayProgressionLevel();
        });
    } else if (current_.onLost) {
        current_.onLost(reason);
    } else {
        PlayProgressionLevel();
    }
}

void LevelHost::CompleteProgressionLevel() {
    engine::Ref<LevelHost> self(this);
    Progression().CompleteCurrentBaseLevel([self] {
        if (!self) return;
        // An offer that returns true takes over from here, so the next progression level is not
        // started.
        if (self->offerAfterProgressionWin && self->offerAfterProgressionWin()) return;
        self->PlayProgressionLevel();
    });
}

void LevelHost::HandleMove() {
    // Without a move limit nothing is counted, and OnMoveMade is not raised either.
    if (!movesLeft_) return;
    // A level with its own onMove handles the cost of the move there; the host then subtracts
    // nothing itself.
    if (current_.onMove) {
        current_.onMove(*movesLeft_);
    } else {
        --*movesLeft_;
    }
    ShowMoves();
    OnMoveMade(current_, *movesLeft_);
    LoseForMovesIfNeeded();
}

void LevelHost::LoseForMovesIfNeeded() {
    if (!movesLeft_ || *movesLeft_ > 0 || !gameplayManager || !gameplayManager->level) return;
    // Using the last move is not a loss if the level is already finished or needs no more taps.
    if (gameplayManager->LevelFinished() || !gameplayManager->level->NeedsMoreTaps()) return;
    gameplayManager->HandleLevelLose(LevelFailReason::out_of_moves);
}

void LevelHost::ShowMoves() {
    engine::Label* label = movesLabel.Get();
    if (!label) return;
    // A level without a limit hides the label rather than leaving the previous level's number on
    // screen.
    label->node().SetActive(movesLeft_.has_value());
    if (movesLeft_) label->SetText(engine::LocalText{"host.moves_left", {std::to_string(*movesLeft_)}});
}

const LevelHost::LevelConfig& LevelHost::Record(int levelFile) {
    auto found = records_.find(levelFile);
    // Each file is loaded at its first request and kept, so IsPlayable and a later BeginLevel
    // share one record. Without a loader a default record is kept instead.
    if (found == records_.end()) {
        found = records_.emplace(levelFile, loader_ ? loader_->LoadLevelFile(levelFile) : LevelConfig{}).first;
    }
    return found->second;
}

}  // namespace Game::Scripts::Gameplay
