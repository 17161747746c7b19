#pragma once
// Connects the challenge list with the stored challenge states, the wallet and the host
// that plays challenge levels. It opens the list from the challenges button, switches
// tabs, unlocks challenges for coins, asks the host to play a challenge, counts its moves
// left and records the result: a finished challenge pays its reward the first time only
// (a replay records a better best and pays nothing); a lost one offers extra moves once
// per attempt and then returns to the list. The badge on the challenges button shows
// while some challenge can be unlocked.
//
// The host calls Initialize once the player's level is known, NotifyBaseLevelFinished as
// ordinary levels start, NotifyModeMade on each move of a challenge, and
// NotifyChallengeLevelFinished or NotifyChallengeLevelFailed at its end; it plays the
// level of OnPlayChallengeLevelRequested and gives it up on OnStopPlayingTapped.
#include <functional>
#include <memory>
#include <optional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/event.hpp"
#include "engine/key_value_store.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/challenges/model/challenge_level_state.hpp"
#include "game/challenges/model/challenges_config.hpp"
#include "game/challenges/model/challenges_storage.hpp"
#include "game/challenges/view/challenge_result_views.hpp"
#include "game/challenges/view/challenges_view.hpp"
#include "library/progression/coin_collect_ui.hpp"
#include "library/services/service_locator.hpp"
#include "library/services/wallet_api.hpp"
#include "play/level_fail_reason.hpp"

namespace Game::Scripts::Challenges::Controller {

class ChallengesMediator final : public engine::Component {
public:
    using LevelFailReason = Game::Scripts::Gameplay::GameElements::LevelFailReason;

    static constexpr float kCompletedCloseDelay = 2.0f;  // real seconds after the completed popup's tap
    static constexpr int kRewardCoinsFlown = 5;

    // ---- set with the scene
    engine::Ref<::Game::Scripts::Challenges::View::ChallengesView> View;
    engine::Ref<engine::Button> OpenChallengesButton;  // hidden while a challenge is played
    engine::Ref<engine::Button> StopPlayingChallengeLevelButton;  // shown while one is played
    engine::Ref<::Game::Scripts::Challenges::View::ChallengeCompletedView> CompletedView;
    engine::Ref<::Game::Scripts::Challenges::View::ChallengeFailedView> FailedView;
    engine::Ref<engine::Image> Notification;  // the badge on the challenges button
    // Flies coins from the completed popup's reward as it is collected (may be absent).
    engine::Ref<Tallowin::Library::LevelBasedGameplay::View::CoinCollectUI> CoinCollect;
    // Whether a challenge's level file can be played (the host names a bad file in the
    // log); asked once per challenge, when it first matters. Unset: every challenge can.
    std::function<bool(const Model::ChallengeConfig&)> IsChallengePlayable;

    // Position in the whole configuration list, and its entry.
    engine::Event<int, const Model::ChallengeConfig&> OnPlayChallengeLevelRequested;
    engine::Event<> OnReviveRequested;  // extra moves were granted
    engine::Event<> OnStopPlayingTapped;
    engine::Event<> OnChallengePopupVisible;
    engine::Event<> OnChallengePopupInvisible;
    // A challenge's stored state changed: its position and new state.
    engine::Event<int, const Model::ChallengeLevelState&> OnChallengeStateChanged;

    // Remote settings, read at every use.
    static float NoThanksDelay();            // "NO_THANKS_DELAY", 3 s: before a lost challenge's close answers
    static int ExtraMoves();                 // "RW_EXTRA_MOVES", 5: moves a revive grants
    static int UnlockHardChallengesAfter();  // "UNLOCK_HARD_CHALLENGES_AFTER", 10

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // ---- called by the host
    void Initialize(int currentLevel);
    void NotifyBaseLevelFinished(int currentLevel);
    // One move was made in the challenge level; the new count is written to `remainingMoves`.
    void NotifyModeMade(int& remainingMoves);
    void NotifyChallengeLevelFinished(std::function<void()> onFlowFinished);
    // `onMovesAdded` receives the extra moves granted (the level plays on); `onClosed`
    // runs when the player gives up and the list opens again.
    void NotifyChallengeLevelFailed(std::function<void(int)> onMovesAdded, std::function<void()> onClosed,
                                    LevelFailReason reason);
    void SetStopPlayingButtonVisibility(bool visible);
    void SetOpenChallengePopupButtonVisibility(bool visible);
    // Normal-tab challenges started at least once: what opens the hard tab.
    int CountFinishedNormalLevels();

    // ---- button and view actions
    void HandleOpenChallengesTapped() { RenderView(); }
    void HandleNormalTapped();
    void HandleHardTapped();
    void HandleUnlockRequested(int index);
    void HandlePlayRequested(int index);
    void HandleHid();
    void HandleStopGameplayTapped();

    // The configuration in force (read from the gateway on first use).
    const Model::ChallengesConfig& Config();
    const Model::ChallengesStorage& Storage() const { return *_storage; }
    bool IsPlaying() const { return _playing; }
    int RemainingMoves() const { return _remainingMoves; }
    // Playable: a move limit above 0 and a level file that can be played.
    bool IsAvailable(const Model::ChallengeConfig& challenge);

private:
    void RenderView();
    void UpdateNotificationVisibility();
    bool HardTabOpen();
    // True while a challenge could be unlocked now: locked, playable, on a tab the player
    // can open.
    bool CanUnlockAny();
    // The position in the whole list of the `index`-th challenge of the active tab, or
    // none (logged) when the tab has no such entry.
    std::optional<int> PositionOf(int index);
    void ReportState(int position);
    // The lost attempt is over: the list opens and the host goes back.
    void CloseFailedChallenge(const std::function<void()>& onClosed);

    Tallowin::Library::DI::ServiceRef<Tallowin::Library::Wallet::IWalletAPI> _wallet;
    std::unique_ptr<engine::KeyValueStore> _ownStore;  // only when the scene has no store
    std::optional<Model::ChallengesStorage> _storage;
    std::shared_ptr<const Model::ChallengesConfig> _config;
    std::map<int, bool> _available;  // by LevelID, once asked

    int _lastPlayedChallengeIndex = -1;
    int _remainingMoves = 0;
    int _activeTab = 0;
    bool _playing = false;
    bool _extraMovesTaken = false;  // in the attempt being played

    std::vector<engine::EventToken> _viewTokens;
    engine::EventToken _openToken = 0;
};

}  // namespace Game::Scripts::Challenges::Controller
