#pragma once
// Runs a boss level around the ordinary puzzle: the boss configuration and its stored
// schedule (which level offers the next boss, which entry comes next, how many bosses
// have been counted), the offer, the move counter, the clock started by the first move,
// and the win and lose popups. It neither plays levels nor pays: a host (the boss level
// controller) plays the level, reports each move, and calls the popups.
//
// Stored keys, integers in the device store: "BossNextLevelToShow" (0: not yet set),
// "BossLevel" (index of the current entry), "BossLevelProgress" (bosses counted).
#include <functional>
#include <string>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/node.hpp"
#include "engine/object.hpp"
#include "game/boss/boss_config.hpp"
#include "game/boss/boss_popups.hpp"
#include "game/boss/boss_timer.hpp"

namespace Game::Scripts::Boss {

class BossMediator final : public engine::Component {
public:
    static constexpr const char* kConfigKey = "BOSS_CONFIG_v2_1";
    static constexpr const char* kNextLevelKey = "BossNextLevelToShow";
    static constexpr const char* kBossLevelKey = "BossLevel";
    static constexpr const char* kProgressKey = "BossLevelProgress";
    // What the lose popups offer.
    static constexpr int kExtraTimeSeconds = 15;
    static constexpr int kExtraMoves = 5;
    // From the win popup's continue to the end of the boss flow.
    static constexpr float kWinCloseDelay = 2.0f;

    // ---- set with the scene
    engine::Ref<BossOfferPopupView> bossOfferPopupView;
    engine::Ref<BossWinView> bossWinView;
    engine::Ref<BossLoseMovesView> bossLoseMovesView;
    engine::Ref<BossLoseTimeView> bossLoseTimeView;
    engine::Ref<BossLoseView> bossLoseView;
    engine::Ref<BossTimer> bossTimer;
    engine::Ref<BossConfigDefault> bossConfigDefault;
    // Gameplay buttons: the boss close button shows during a boss, the others hide.
    engine::Ref<engine::Node> buttonClose, buttonChallenge, buttonSettings, buttonShop, buttonRestart;

    // (progress, entry, position of the entry): the boss level is to start.
    engine::Event<int, const BossValues&, int> OnBossPlayLevelRequested;
    engine::Event<> OnBossTimeOut;
    engine::Event<> OnCloseTapped;
    // The offer popup shows this entry.
    engine::Event<const BossValues&> OnOfferShown;

    // LoadConfig, then CalculateFirstDisplayed.
    void Start() override;

    // ---- schedule
    // The remote record, or the built-in one; a record without entries plays the
    // built-in entries (logged).
    void LoadConfig();
    void CalculateFirstDisplayed();
    // The next boss is offered showAgainEveryXLevels (at least 1) after `level`.
    void BumpNextDisplayed(int level);
    // The entry at the stored index; an index past the end of the list wraps (logged).
    BossValues GetBossLevel();
    // The next entry, wrapping after the last; the count goes on from the stored one.
    void BumpBossLevel();
    // A boss is offered when an ordinary level at or past the next boss level is won.
    bool IsBossDue(int wonLevel) const;

    // ---- flow
    // Makes the stored entry the current one and shows the offer; false (nothing shown)
    // while bosses are disabled. `rejectOffer` runs on "no thanks".
    bool ShowOfferPopup(std::function<void()> rejectOffer);
    void CloseBossOfferPopup();
    void OfferPopupButtonPlay();
    void OfferPopupButtonNoThanks();
    void UpdateMovementCount(int& movementCountOut);
    int MovementCount() const { return movementCount; }
    // The clock stops (the boss was won, or a lose popup opens).
    void StopCountdown();
    void ShowWinPopup(std::function<void()> onFlowFinished);
    void ShowLosePopup(std::function<void()> onFlowFinished);
    // The out-of-moves popup: `onExtraMoves` runs when its offer is taken.
    void ShowLoseMovesPopup(std::function<void()> onFlowFinished, std::function<void()> onExtraMoves);
    // The time-out popup: `onExtraTime` runs when its offer is taken.
    void ShowLoseTimePopup(std::function<void()> onFlowFinished, std::function<void()> onExtraTime);
    void AddExtraTimeAndResume(int extraTime);
    void AddExtraMovesAndResume(int extraMoves);
    void ButtonCloseTapped();
    void CloseWinPopup();
    void HideUIGameplayElements();

    const BossConfig& Config() const { return bossConfig; }
    int NextLevelToShow() const { return nextLevelToShow; }
    const BossValues& CurrentBossValues() const { return currentBossValues; }

private:
    int StoredInt(const char* key) const;
    // The stored index, wrapped into the list.
    int StoredIndex() const;
    void StoreInt(const char* key, int value);
    int EntryCount() const { return static_cast<int>(bossConfig.bossValues.size()); }
    static void SetShown(const engine::Ref<engine::Node>& node, bool shown);

    BossConfig bossConfig;
    int nextLevelToShow = 0;
    int movementCount = 0;
    bool timerActive = false;
    int bossLevel = 0;
    BossValues currentBossValues;
    std::function<void()> rejectOfferBossAction;
};

}  // namespace Game::Scripts::Boss
