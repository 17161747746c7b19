/*
 * Wires the boss flow between the mediator, which keeps the schedule and the popups, and the host,
 * which runs levels. Start hooks into both; from then on an ordinary win leads to OfferAfterWin,
 * an accepted offer to PlayBoss, and the host's win or loss callback to HandleWon or HandleLost.
 * These paths end in ReturnToOrdinaryLevel unless an extra-time or extra-moves offer resumes the
 * attempt. The schedule moves on when a boss is started or declined, but the entry moves on only
 * after a win, so a lost boss comes back later with the same entry.
 */
#include "game/boss/boss_level_controller.hpp"

#include <fmt/format.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"

namespace Game::Scripts::Boss {

namespace {
using Gameplay::PlayedLevel;
using Gameplay::PlayedLevelKind;
using Gameplay::GameElements::LevelFailReason;
}  // namespace

// Without a host or a mediator nothing is hooked up, and the other methods count on that: most of
// them use both references without a test.
void BossLevelController::Start() {
    if (!host || !bossMediator) return;
    engine::Ref<BossLevelController> self(this);
    host->offerAfterProgressionWin = [self] { return self && self->OfferAfterWin(); };
    bossMediator->OnBossPlayLevelRequested.Subscribe([self](int, const BossValues& entry, int) {
        if (self) self->PlayBoss(entry);
    });
    // The PlayingBoss test keeps a boss clock or a close tap from ending an ordinary or challenge
    // level.
    bossMediator->OnBossTimeOut.Subscribe([self] {
        if (self && self->PlayingBoss()) self->host->Lose(LevelFailReason::time_out);
    });
    bossMediator->OnCloseTapped.Subscribe([self] {
        if (self && self->PlayingBoss()) self->host->Abandon();
    });
    // The clock stops the moment the boss is won, not when its popup shows.
    if (host->gameplayManager) {
        host->gameplayManager->OnLevelWon.Subscribe([self] {
            if (self && self->PlayingBoss()) self->bossMediator->StopCountdown();
        });
    }
}

bool BossLevelController::OfferAfterWin() {
    // The completion flow has already raised the stored level past the won one.
    const int wonLevel = StoredLevel() - 1;
    // With a stored level of 15 the won level is 14, which is due when the next boss level is 14
    // or lower.
    if (!bossMediator->IsBossDue(wonLevel)) return false;
    const BossValues entry = bossMediator->GetBossLevel();
    // Tested before the popup opens. The schedule is left alone on this path, so the same entry is
    // tried again after the next ordinary win.
    if (!host->IsPlayable(entry.levelID)) {
        engine::Log::Error(fmt::format("Boss level {} is not offered", entry.levelID));
        return false;
    }
    // Kept because the schedule is moved later, when the player accepts or declines.
    offeredAfterLevel_ = wonLevel;
    engine::Ref<BossLevelController> self(this);
    return bossMediator->ShowOfferPopup([self] {
        if (!self) return;
        self->bossMediator->BumpNextDisplayed(self->offeredAfterLevel_);
        self->ReturnToOrdinaryLevel();
    });
}

void BossLevelController::PlayBoss(const BossValues& entry) {
    bossMediator->CloseBossOfferPopup();
    // Moved at the start of play, not at its end, so leaving or losing the boss does not bring the
    // offer back at once. After level 14 with a step of 5 the next offer comes at 19.
    bossMediator->BumpNextDisplayed(offeredAfterLevel_);
    // Both offers are open again for each new attempt. The flags are separate, so one attempt can
    // take extra time once and extra moves once.
    extraTimeTaken_ = false;
    extraMovesTaken_ = false;

    engine::Ref<BossLevelController> self(this);
    PlayedLevel level;
    level.kind = PlayedLevelKind::Boss;
    level.levelFile = entry.levelID;
    level.moveLimit = entry.moves;
    level.clockSeconds = entry.timeInSeconds;
    level.onMove = [self](int& movesLeft) {
        if (self) self->bossMediator->UpdateMovementCount(movesLeft);
    };
    level.onWon = [self] {
        if (self) self->HandleWon();
    };
    level.onLost = [self](LevelFailReason reason) {
        if (self) self->HandleLost(reason);
    };
    host->Play(std::move(level));
}

void BossLevelController::HandleWon() {
    // Paid and counted here, once per win, whatever the popup's buttons see.
    Tallowin::Library::DI::ServiceLocator::Get<Tallowin::Library::Wallet::IWalletAPI>().Earn(
        static_cast<float>(bossMediator->CurrentBossValues().reward));
    // Only the stored index and count change here; the mediator's current values stay those of the
    // won boss, so the win popup below still shows the right reward.
    bossMediator->BumpBossLevel();
    engine::Ref<BossLevelController> self(this);
    bossMediator->ShowWinPopup([self] {
        if (self) self->ReturnToOrdinaryLevel();
    });
}

void BossLevelController::HandleLost(LevelFailReason reason) {
    engine::Ref<BossLevelController> self(this);
    auto plainLose = [self] {
        if (self) self->ShowPlainLose();
    };
    if (reason == LevelFailReason::time_out && !extraTimeTaken_) {
        bossMediator->ShowLoseTimePopup(plainLose, [self] {
            if (!self) return;
            self->extraTimeTaken_ = true;
            // The mediator's clock is topped up before the host lets play go on. The move limit is
            // untouched, so Resume gets no moves.
            self->bossMediator->AddExtraTimeAndResume(BossMediator::kExtraTimeSeconds);
            self->host->Resume();
        });
    } else if (reason == LevelFailReason::out_of_moves && !extraMovesTaken_) {
        bossMediator->ShowLoseMovesPopup(plainLose, [self] {
            if (!self) return;
            self->extraMovesTaken_ = true;
            // The mediator and the host each keep a move count, so both must be given the same
            // number.
            self->bossMediator->AddExtraMovesAndResume(BossMediator::kExtraMoves);
            self->host->Resume(BossMediator::kExtraMoves);
        });
    } else {
        ShowPlainLose();
    }
}

void BossLevelController::ShowPlainLose() {
    engine::Ref<BossLevelController> self(this);
    bossMediator->ShowLosePopup([self] {
        if (self) self->ReturnToOrdinaryLevel();
    });
}

void BossLevelController::ReturnToOrdinaryLevel() { host->PlayProgressionLevel(); }

bool BossLevelController::PlayingBoss() const { return host && host->Current().kind == PlayedLevelKind::Boss; }

int BossLevelController::StoredLevel() const {
    const engine::KeyValueStore* store = scene().platform().store;
    return store ? store->GetInt("LEVEL", 1) : 1;
}

}  // namespace Game::Scripts::Boss
