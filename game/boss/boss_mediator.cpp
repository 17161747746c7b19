/*
 * Keeps the boss schedule in the device store and drives the boss screens from the offer to the
 * last popup. Start loads the configuration and then the next boss level, which needs it.
 * ShowOfferPopup fixes the current entry, and the play button sets up the clock and the move count
 * before raising the event that starts the level. The first reported move starts the clock. Each
 * end popup stops it, then either resumes play through the extra-time or extra-moves path or
 * restores the ordinary buttons and calls the continuation it was given.
 */
#include "game/boss/boss_mediator.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include <fmt/format.h>

#include "engine/key_value_store.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/tween.hpp"
#include "library/services/remote_config_api.hpp"

namespace Game::Scripts::Boss {

void BossMediator::Start() {
    LoadConfig();
    CalculateFirstDisplayed();
}

void BossMediator::LoadConfig() {
    // A scene without a default component still gets the built-in record from a temporary one.
    const BossConfig builtIn = bossConfigDefault ? bossConfigDefault->GetDefaultConfig() : BossConfigDefault().GetDefaultConfig();
    bossConfig = *Tallowin::Library::Config::RemoteConfigAPI::Get(kConfigKey, std::make_shared<BossConfig>(builtIn));
    // The list must not stay empty, because its size is the divisor in StoredIndex. Only the
    // entries are replaced; the switch and the level numbers of the delivered record stay.
    if (bossConfig.bossValues.empty()) {
        engine::Log::Error(fmt::format("{} has no boss entries; playing the built-in {} entries", kConfigKey,
                                       builtIn.bossValues.size()));
        bossConfig.bossValues = builtIn.bossValues;
    }
}

void BossMediator::CalculateFirstDisplayed() {
    nextLevelToShow = StoredInt(kNextLevelKey);
    // The first level from the configuration counts only while nothing is stored. Once a level has
    // been written, a later change of firstLevelToShow no longer affects this device.
    if (nextLevelToShow == 0) nextLevelToShow = bossConfig.firstLevelToShow;
    StoreInt(kNextLevelKey, nextLevelToShow);
}

void BossMediator::BumpNextDisplayed(int level) {
    // Counted from the level given, not from the one that was due: a boss due at 14 but offered
    // after 16 comes next at 21 with a step of 5. The lower bound of 1 puts the next boss past
    // this level even when the setting is zero or negative.
    nextLevelToShow = level + std::max(1, bossConfig.showAgainEveryXLevels);
    StoreInt(kNextLevelKey, nextLevelToShow);
}

int BossMediator::StoredIndex() const {
    const int index = StoredInt(kBossLevelKey);
    // A negative index becomes 0 and one past the end wraps: 33 with 31 entries gives 2.
    return index < 0 ? 0 : index % EntryCount();
}

BossValues BossMediator::GetBossLevel() {
    const int stored = StoredInt(kBossLevelKey);
    const int index = StoredIndex();
    // The stored value is not corrected here; BumpBossLevel writes a valid one after the next win.
    if (index != stored) {
        engine::Log::Error(fmt::format("{} {} lies outside the {} boss entries; playing entry {}", kBossLevelKey,
                                       stored, EntryCount(), index));
    }
    bossLevel = StoredInt(kProgressKey);
    return bossConfig.bossValues[static_cast<std::size_t>(index)];
}

void BossMediator::BumpBossLevel() {
    const int index = StoredIndex();
    bossLevel = StoredInt(kProgressKey) + 1;
    // Steps from the wrapped index, so 30 of 31 entries goes to 0 and a stray 33, read as 2, goes
    // to 3. The progress count does not wrap.
    StoreInt(kBossLevelKey, index + 1 < EntryCount() ? index + 1 : 0);
    StoreInt(kProgressKey, bossLevel);
}

bool BossMediator::IsBossDue(int wonLevel) const { return bossConfig.enableBoss && wonLevel >= nextLevelToShow; }

bool BossMediator::ShowOfferPopup(std::function<void()> rejectOffer) {
    if (!bossConfig.enableBoss) return false;
    rejectOfferBossAction = std::move(rejectOffer);
    // A copy that lasts for the whole boss: the clock, the move count and the win popup read it,
    // whatever the stored index does meanwhile.
    currentBossValues = GetBossLevel();
    if (!bossOfferPopupView) return false;
    engine::Ref<BossMediator> self(this);
    bossOfferPopupView->Render(
        currentBossValues.reward, [self] { if (self) self->OfferPopupButtonPlay(); },
        [self] { if (self) self->OfferPopupButtonNoThanks(); });
    OnOfferShown(currentBossValues);
    return true;
}

void BossMediator::CloseBossOfferPopup() {
    if (bossOfferPopupView) bossOfferPopupView->Hide();
}

void BossMediator::OfferPopupButtonPlay() {
    // The clock is only shown with its full time here. The cleared flag lets the first move start
    // it.
    timerActive = false;
    engine::Ref<BossMediator> self(this);
    if (bossTimer) bossTimer->Render(static_cast<float>(currentBossValues.timeInSeconds), [self] {
        if (self) self->OnBossTimeOut();
    });
    SetShown(buttonClose, true);
    for (const auto* button : {&buttonChallenge, &buttonSettings, &buttonShop, &buttonRestart}) SetShown(*button, false);
    movementCount = currentBossValues.moves;
    // Raised last, since its listener starts the level and the clock, buttons and move count must
    // be ready by then.
    OnBossPlayLevelRequested(bossLevel, currentBossValues, bossLevel % EntryCount());
}

void BossMediator::OfferPopupButtonNoThanks() {
    if (rejectOfferBossAction) rejectOfferBossAction();
    if (bossOfferPopupView) bossOfferPopupView->Hide();
}

void BossMediator::UpdateMovementCount(int& movementCountOut) {
    // This counter is the one that holds: the caller's value is overwritten, not read. With 20
    // moves the first call hands back 19 and starts the clock.
    --movementCount;
    movementCountOut = movementCount;
    if (!timerActive) {
        if (bossTimer) bossTimer->StartResumeTime();
        timerActive = true;
    }
}

void BossMediator::StopCountdown() {
    if (bossTimer) bossTimer->PauseTime();
    timerActive = false;
}

void BossMediator::ShowWinPopup(std::function<void()> onFlowFinished) {
    StopCountdown();
    if (!bossWinView) return;
    engine::Ref<BossMediator> self(this);
    bossWinView->Render(currentBossValues.reward, [self, onFlowFinished = std::move(onFlowFinished)] {
        if (!self) return;
        // The popup stays up for the delay after the continue tap, then closes, and only then does
        // the flow go on.
        self->scene().tweens().DelayedCall(kWinCloseDelay, [self, onFlowFinished] {
            self->CloseWinPopup();
            if (onFlowFinished) onFlowFinished();
        }, &self->node());
    });
}

void BossMediator::ShowLosePopup(std::function<void()> onFlowFinished) {
    StopCountdown();
    if (!bossLoseView) return;
    engine::Ref<BossMediator> self(this);
    // Both buttons share one action, so continue and "no thanks" leave the boss in the same way.
    auto leave = [self, onFlowFinished = std::move(onFlowFinished)] {
        if (!self) return;
        self->bossLoseView->Hide();
        self->HideUIGameplayElements();
        if (onFlowFinished) onFlowFinished();
    };
    bossLoseView->Render(leave, leave);
}

void BossMediator::ShowLoseMovesPopup(std::function<void()> onFlowFinished, std::function<void()> onExtraMoves) {
    StopCountdown();
    if (!bossLoseMovesView) return;
    engine::Ref<BossMediator> self(this);
    bossLoseMovesView->Render(
        kExtraMoves,
        [self, onExtraMoves = std::move(onExtraMoves)] {
            if (!self) return;
            // Taking the offer closes only the popup. The boss buttons and the clock stay on
            // screen because the level goes on, whereas declining below restores the ordinary
            // ones.
            self->bossLoseMovesView->Hide();
            if (onExtraMoves) onExtraMoves();
        },
        [self, onFlowFinished = std::move(onFlowFinished)] {
            if (!self) return;
            self->bossLoseMovesView->Hide();
            self->HideUIGameplayElements();
            if (onFlowFinished) onFlowFinished();
        });
}

void BossMediator::ShowLoseTimePopup(std::function<void()> onFlowFinished, std::function<void()> onExtraTime) {
    StopCountdown();
    if (!bossLoseTimeView) return;
    engine::Ref<BossMediator> self(this);
    bossLoseTimeView->Render(
        kExtraTimeSeconds,
        [self, onExtraTime = std::move(onExtraTime)] {
            if (!self) return;
            self->bossLoseTimeView->Hide();
            if (onExtraTime) onExtraTime();
        },
        [self, onFlowFinished = std::move(onFlowFinished)] {
            if (!self) return;
            self->bossLoseTimeView->Hide();
            self->HideUIGameplayElements();
            if (onFlowFinished) onFlowFinished();
        });
}

void BossMediator::AddExtraTimeAndResume(int extraTime) {
    if (bossTimer) {
        bossTimer->AddTime(extraTime);
        bossTimer->StartResumeTime();
    }
    // Marks the clock as running so that the next move does not start it again, which would
    // restart the second in progress.
    timerActive = true;
}

void BossMediator::AddExtraMovesAndResume(int extraMoves) {
    movementCount += extraMoves;
    // Zero extra seconds: the clock just goes on from where the popup stopped it.
    AddExtraTimeAndResume(0);
}

void BossMediator::ButtonCloseTapped() {
    OnCloseTapped();
    HideUIGameplayElements();
}

void BossMediator::CloseWinPopup() {
    if (bossWinView) bossWinView->Hide();
    HideUIGameplayElements();
}

// Undoes what OfferPopupButtonPlay set up. It may run twice in one loss, once on declining an
// offer and again on leaving the plain popup, with the same result.
void BossMediator::HideUIGameplayElements() {
    SetShown(buttonClose, false);
    if (bossTimer) bossTimer->Hide();
    timerActive = false;
    for (const auto* button : {&buttonChallenge, &buttonSettings, &buttonShop, &buttonRestart}) SetShown(*button, true);
}

int BossMediator::StoredInt(const char* key) const {
    const engine::KeyValueStore* store = scene().platform().store;
    // Without a store every key reads as 0: next level not set, first entry, no bosses counted.
    // StoreInt then drops its writes, so the entry never moves on, while nextLevelToShow still
    // holds in memory.
    return store ? store->GetInt(key, 0) : 0;
}

void BossMediator::StoreInt(const char* key, int value) {
    if (engine::KeyValueStore* store = scene().platform().store) store->SetInt(key, value);
}

void BossMediator::SetShown(const engine::Ref<engine::Node>& node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace Game::Scripts::Boss
