/*
 * Turns taps on the challenge list and reports about the level being played into stored states,
 * wallet payments and fresh renders. A tap brings an index within the active tab; PositionOf turns
 * it into a position in the whole configuration, which storage and events use. HandlePlayRequested
 * opens an attempt by setting _playing, and a finish, a closed loss or a stop clears it, so a
 * second ending of the same attempt is ignored. States are not cached here but loaded from storage
 * at each use. Awake must run first because it builds that storage, and Initialize lines its
 * records up with the configuration.
 */
#include "game/challenges/controller/challenges_mediator.hpp"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/log.hpp"
#include "engine/node.hpp"
#include "engine/scene.hpp"
#include "game/challenges/model/challenges_config_gateway.hpp"
#include "library/services/remote_config_api.hpp"

namespace Game::Scripts::Challenges::Controller {

namespace {

using Model::ChallengeConfig;
using Model::ChallengeLevelState;
using State = Model::ChallengeLevelStateEnum;
using Tallowin::Library::Config::RemoteConfigAPI;
using Tallowin::Library::DI::ServiceLocator;
using Tallowin::Library::DI::ServiceRef;
using Tallowin::Library::Wallet::IWalletAPI;

// The failed popup's title for each way of losing.
engine::LocalText FailedTitle(Gameplay::GameElements::LevelFailReason reason) {
    // A restarted attempt is closed by NotifyChallengeLevelFailed without a popup, so the generic
    // title below is only a fallback.
    switch (reason) {
        case Gameplay::GameElements::LevelFailReason::out_of_moves: return {"challenges.failed.out_of_moves", {}};
        case Gameplay::GameElements::LevelFailReason::time_out: return {"challenges.failed.out_of_time", {}};
        case Gameplay::GameElements::LevelFailReason::snake_trapped: return {"challenges.failed.no_space", {}};
        case Gameplay::GameElements::LevelFailReason::restarted: break;
    }
    return {"challenges.failed.title", {}};
}

}  // namespace

float ChallengesMediator::NoThanksDelay() { return RemoteConfigAPI::GetFloat("NO_THANKS_DELAY", 3.0f); }
int ChallengesMediator::ExtraMoves() { return RemoteConfigAPI::GetInt("RW_EXTRA_MOVES", 5); }
int ChallengesMediator::UnlockHardChallengesAfter() { return RemoteConfigAPI::GetInt("UNLOCK_HARD_CHALLENGES_AFTER", 10); }

void ChallengesMediator::Awake() {
    engine::KeyValueStore* store = scene().platform().store;
    if (!store) {
        engine::Log::Error("ChallengesMediator: the scene has no key/value store; challenge states last until exit");
        // _ownStore is declared before _storage and so destroyed after it; the store outlives the
        // storage built on it.
        _ownStore = std::make_unique<engine::MemoryKeyValueStore>();
        store = _ownStore.get();
    }
    // Built here and not in Start, because Start already loads the states for the badge.
    _storage.emplace(*store);
}

void ChallengesMediator::Start() {
    _wallet = ServiceRef<IWalletAPI>(&ServiceLocator::Get<IWalletAPI>());
    // Each callback captures this Ref and tests it before use, so an event raised after the
    // mediator is gone does nothing.
    engine::Ref<ChallengesMediator> self(this);
    if (OpenChallengesButton) {
        _openToken = OpenChallengesButton->onClick.Subscribe([self] {
            if (self) self->HandleOpenChallengesTapped();
        });
    }
    if (View) {
        // The order of this list matters: OnDestroy unsubscribes by position, so a new
        // subscription needs its own line there and a new count in the size test.
        _viewTokens = {
            View->OnUnlockRequested.Subscribe([self](int index) {
                if (self) self->HandleUnlockRequested(index);
            }),
            View->OnPlayRequested.Subscribe([self](int index) {
                if (self) self->HandlePlayRequested(index);
            }),
            View->OnNormalTabTapped.Subscribe([self] {
                if (self) self->HandleNormalTapped();
            }),
            View->OnHardTabTapped.Subscribe([self] {
                if (self) self->HandleHardTapped();
            }),
            View->OnHid.Subscribe([self] {
                if (self) self->HandleHid();
            }),
        };
    }
    // Records saved in an earlier session can light the badge before Initialize is called.
    UpdateNotificationVisibility();
}

void ChallengesMediator::OnDestroy() {
    // A token of 0 means that Start never subscribed.
    if (OpenChallengesButton && _openToken) OpenChallengesButton->onClick.Unsubscribe(_openToken);
    // The list is empty when Start found no View or never ran.
    if (View && _viewTokens.size() == 5) {
        View->OnUnlockRequested.Unsubscribe(_viewTokens[0]);
        View->OnPlayRequested.Unsubscribe(_viewTokens[1]);
        View->OnNormalTabTapped.Unsubscribe(_viewTokens[2]);
        View->OnHardTabTapped.Unsubscribe(_viewTokens[3]);
        View->OnHid.Unsubscribe(_viewTokens[4]);
    }
    _viewTokens.clear();
}

const Model::ChallengesConfig& ChallengesMediator::Config() {
    // The first result is held for the mediator's life, so references into it stay valid and a
    // position keeps meaning the same entry.
    if (!_config) _config = Model::ChallengesConfigGateway::Config();
    return *_config;
}

void ChallengesMediator::Initialize(int currentLevel) {
    _storage->Initialize(Config(), currentLevel);
    // The badge update in Start may have cached answers before IsChallengePlayable was set;
    // dropping them makes the next use ask again.
    _available.clear();
    UpdateNotificationVisibility();
}

bool ChallengesMediator::IsAvailable(const ChallengeConfig& challenge) {
    // The cached answer also keeps the error below to one log entry per LevelID until Initialize
    // clears the cache.
    if (const auto known = _available.find(challenge.LevelID); known != _available.end()) return known->second;
    bool available = true;
    if (challenge.Moves <= 0) {
        engine::Log::Error(fmt::format("Challenge {} of {} has {} moves; it is not offered", challenge.LevelID,
                                       Model::ChallengesConfigGateway::kRemoteKey, challenge.Moves));
        available = false;
    } else if (IsChallengePlayable) {
        available = IsChallengePlayable(challenge);
    }
    _available[challenge.LevelID] = available;
    return available;
}

void ChallengesMediator::NotifyBaseLevelFinished(int currentLevel) {
    // Records may go from not_reached to locked here, which is why the badge is worked out again
    // afterwards.
    _storage->NotifyBaseLevelFinished(currentLevel);
    UpdateNotificationVisibility();
}

void ChallengesMediator::NotifyModeMade(int& remainingMoves) {
    // The count is kept here and the caller only receives it: with 40 moves, the first call hands
    // back 39. It is not held at 0; at a finish the storage raises a negative count to 0.
    --_remainingMoves;
    remainingMoves = _remainingMoves;
}

void ChallengesMediator::NotifyChallengeLevelFinished(std::function<void()> onFlowFinished) {
    if (!_playing) return;
    // Cleared before anything is recorded or paid, so a repeated report of the same finish returns
    // above.
    _playing = false;
    SetStopPlayingButtonVisibility(false);
    const int position = _lastPlayedChallengeIndex;
    // True only if the stored record was not finished before. With the built-in configuration, the
    // first finish of level 100 gives a reward of 100 coins; a replay gives an empty reward, and
    // the popup is still shown.
    const bool firstFinish = _storage->NotifyFinished(position, _remainingMoves);
    ReportState(position);

    // A replay records its best and pays nothing.
    const Model::RewardConfig reward = firstFinish ? Config().Challenges[static_cast<std::size_t>(position)].Reward
                                                   : Model::RewardConfig{};
    // With no popup there is no tap to wait for, so the reward is paid and the flow ends at once.
    if (!CompletedView) {
        if (_wallet && reward.Coins > 0) _wallet->Earn(static_cast<float>(reward.Coins));
        RenderView();
        if (onFlowFinished) onFlowFinished();
        return;
    }
    engine::Ref<ChallengesMediator> self(this);
    // The popup runs this once, on its first tap.
    CompletedView->Render(reward, [self, reward, onFlowFinished = std::move(onFlowFinished)] {
        if (!self) return;
        // The wallet is credited at the tap, before the coins fly, so the payment does not depend
        // on the label or the animation being present.
        if (self->_wallet && reward.Coins > 0) self->_wallet->Earn(static_cast<float>(reward.Coins));
        const engine::Node* rewardLabel = self->CompletedView ? self->CompletedView->RewardLabelTransform() : nullptr;
        if (self->CoinCollect && rewardLabel && reward.Coins > 0)
            self->CoinCollect->ShowCoins(kRewardCoinsFlown, *rewardLabel, {});
        // The popup stays up during the delay. The host's callback comes last, when the list has
        // already been rendered.
        self->scene().tweens().DelayedCall(kCompletedCloseDelay, [self, onFlowFinished] {
            if (!self) return;
            if (self->CompletedView) self->CompletedView->Hide();
            self->RenderView();
            if (onFlowFinished) onFlowFinished();
        }, &self->node());
    });
}

void ChallengesMediator::NotifyChallengeLevelFailed(std::function<void(int)> onMovesAdded,
                                                    std::function<void()> onClosed, LevelFailReason reason) {
    // _playing stays true while the failed popup is up, so that extra moves can continue the same
    // attempt; CloseFailedChallenge is what clears it.
    if (!_playing) return;
    SetStopPlayingButtonVisibility(false);
    _storage->NotifyFailed(_lastPlayedChallengeIndex);
    ReportState(_lastPlayedChallengeIndex);

    // A restart, or a scene without the popup, skips the offer and closes the attempt directly.
    if (!FailedView || reason == LevelFailReason::restarted) {
        CloseFailedChallenge(onClosed);
        return;
    }
    engine::Ref<ChallengesMediator> self(this);
    std::function<void()> offer;
    // Extra moves help only a level that ran out of them, and once per attempt.
    if (reason == LevelFailReason::out_of_moves && !_extraMovesTaken && onMovesAdded) {
        offer = [self, onMovesAdded] {
            // Does nothing if the attempt was ended while the popup was open.
            if (!self || !self->_playing) return;
            const int extra = ExtraMoves();
            self->_extraMovesTaken = true;
            // The host is given the amount added, not the total: out of moves at 0 with 5 extra,
            // the count becomes 5 and onMovesAdded receives 5.
            self->_remainingMoves += extra;
            self->SetStopPlayingButtonVisibility(true);
            self->OnReviveRequested();
            onMovesAdded(extra);
        };
    }
    // Without an offer there is nothing to hold the player for, so the delay is 0. This must be
    // worked out before offer is moved into Show, after which testing it tells nothing.
    const float delay = offer ? NoThanksDelay() : 0.0f;
    FailedView->Show(FailedTitle(reason), {"challenges.failed.extra_moves", {std::to_string(ExtraMoves())}}, delay,
                     std::move(offer),
                     [self, onClosed] {
                         if (self) self->CloseFailedChallenge(onClosed);
                     });
}

void ChallengesMediator::CloseFailedChallenge(const std::function<void()>& onClosed) {
    // Lets the close run once per attempt, even if the popup's close callback comes again.
    if (!_playing) return;
    _playing = false;
    RenderView();
    if (onClosed) onClosed();
}

void ChallengesMediator::SetStopPlayingButtonVisibility(bool visible) {
    if (StopPlayingChallengeLevelButton) StopPlayingChallengeLevelButton->node().SetActive(visible);
}

void ChallengesMediator::SetOpenChallengePopupButtonVisibility(bool visible) {
    if (OpenChallengesButton) OpenChallengesButton->node().SetActive(visible);
}

int ChallengesMediator::CountFinishedNormalLevels() {
    // Matched by LevelID and not by position, so a record counts only if its challenge is now on
    // the normal tab.
    std::set<int> normal;
    for (const ChallengeConfig& challenge : Config().Challenges)
        if (challenge.Tab == 0) normal.insert(challenge.LevelID);
    const std::vector<ChallengeLevelState> states = _storage->Load();
    return static_cast<int>(std::count_if(states.begin(), states.end(), [&](const ChallengeLevelState& state) {
        return state.StateEnum == State::repeat && normal.contains(state.LevelID);
    }));
}

void ChallengesMediator::HandleNormalTapped() {
    _activeTab = 0;
    RenderView();
}

void ChallengesMediator::HandleHardTapped() {
    // A refused tap leaves the current tab as it is.
    if (!HardTabOpen()) return;
    _activeTab = 1;
    RenderView();
}

void ChallengesMediator::HandleUnlockRequested(int index) {
    const std::optional<int> position = PositionOf(index);
    if (!position) return;
    const ChallengeConfig& challenge = Config().Challenges[static_cast<std::size_t>(*position)];
    const std::vector<ChallengeLevelState> states = _storage->Load();
    // The size test covers a stored list shorter than the configuration, as it can be before
    // Initialize has run.
    const bool locked = static_cast<std::size_t>(*position) < states.size() &&
                        states[static_cast<std::size_t>(*position)].StateEnum == State::locked;
    if (!locked || !IsAvailable(challenge) || !_wallet) return;
    const auto cost = static_cast<float>(challenge.Cost.Coins);
    // Not enough coins: nothing happens.
    if (!_wallet->CanAfford(cost) || !_wallet->Spend(cost)) return;
    // Reached only once the coins are spent. The locked test above matters for the same reason:
    // without it a second request could charge for a challenge already paid for.
    _storage->NotifyUnlocked(*position);
    ReportState(*position);
    RenderView();
    // The badge goes out if this was the last challenge that could be unlocked.
    UpdateNotificationVisibility();
}

void ChallengesMediator::HandlePlayRequested(int index) {
    if (_playing) return;
    const std::optional<int> position = PositionOf(index);
    if (!position) return;
    const ChallengeConfig challenge = Config().Challenges[static_cast<std::size_t>(*position)];
    // The order matters: NotifyStarted writes the repeat state at once, so a challenge that cannot
    // be played must be refused before it. An attempt given up later still counts as started.
    if (!IsAvailable(challenge) || !_storage->NotifyStarted(*position)) return;
    ReportState(*position);

    SetStopPlayingButtonVisibility(true);
    // The attempt's fields are set before the event below, so its handlers already see the new
    // move count and IsPlaying.
    _lastPlayedChallengeIndex = *position;
    _remainingMoves = challenge.Moves;
    _playing = true;
    _extraMovesTaken = false;
    OnPlayChallengeLevelRequested(*position, challenge);
    // Done after the event, so the button ends up hidden even if a handler showed it.
    SetOpenChallengePopupButtonVisibility(false);
    if (View) View->Hide();  // raises OnHid: HandleHid runs here
}

void ChallengesMediator::HandleHid() {
    // The list hides when a challenge starts, so after the attempt it opens on the normal tab,
    // even for a hard challenge. The attempt is unaffected, since it keeps a position in the whole
    // list.
    _activeTab = 0;
    OnChallengePopupInvisible();
}

void ChallengesMediator::HandleStopGameplayTapped() {
    if (!_playing) return;
    // Nothing is stored here: NotifyStarted has already marked the challenge as started, and any
    // earlier best stays.
    _playing = false;
    RenderView();
    SetStopPlayingButtonVisibility(false);
    OnStopPlayingTapped();
}

void ChallengesMediator::RenderView() {
    if (!View) return;
    // Only the active tab is asked about, so drawing one tab does not check the level files of the
    // other.
    std::set<int> unavailable;
    for (const ChallengeConfig& challenge : Config().Challenges)
        if (challenge.Tab == _activeTab && !IsAvailable(challenge)) unavailable.insert(challenge.LevelID);
    View->Render(Config().Challenges, _storage->Load(), _activeTab, CountFinishedNormalLevels(),
                 UnlockHardChallengesAfter(), unavailable);
    // Raised at every render, including tab switches and unlocks, not just when the list opens.
    OnChallengePopupVisible();
}

void ChallengesMediator::UpdateNotificationVisibility() {
    if (Notification) Notification->node().SetActive(CanUnlockAny());
}

bool ChallengesMediator::HardTabOpen() {
    const auto& challenges = Config().Challenges;
    const bool anyHard = std::any_of(challenges.begin(), challenges.end(),
                                     [](const ChallengeConfig& challenge) { return challenge.Tab == 1; });
    // Without anyHard, a threshold of 0 would open an empty tab. The built-in configuration has no
    // challenge on tab 1, so there the hard tab stays closed.
    return anyHard && CountFinishedNormalLevels() >= UnlockHardChallengesAfter();
}

// The player's coins are not considered: the badge also shows for a challenge that costs more than
// the wallet holds.
bool ChallengesMediator::CanUnlockAny() {
    const auto& challenges = Config().Challenges;
    const std::vector<ChallengeLevelState> states = _storage->Load();
    // Worked out once before the loop, because each call loads the stored states again.
    const bool hardOpen = HardTabOpen();
    for (const ChallengeLevelState& state : states) {
        if (state.StateEnum != State::locked) continue;
        const auto challenge = std::find_if(challenges.begin(), challenges.end(),
                                            [&](const ChallengeConfig& entry) { return entry.LevelID == state.LevelID; });
        // A record whose challenge is no longer configured is passed over.
        if (challenge == challenges.end() || !IsAvailable(*challenge)) continue;
        if (challenge->Tab == 0 || (challenge->Tab == 1 && hardOpen)) return true;
    }
    return false;
}

std::optional<int> ChallengesMediator::PositionOf(int index) {
    const auto& challenges = Config().Challenges;
    int seen = 0;
    for (std::size_t position = 0; position < challenges.size(); ++position) {
        if (challenges[position].Tab != _activeTab) continue;
        // Counts only entries of the active tab: with tabs 0, 1, 0 and tab 0 active, index 1 gives
        // position 2. A negative index matches nothing and ends in the log.
        if (seen++ == index) return static_cast<int>(position);
    }
    engine::Log::Error(fmt::format("The challenge list has no challenge {} on tab {}", index, _activeTab));
    return std::nullopt;
}

void ChallengesMediator::ReportState(int position) {
    // Read back from storage, so listeners get the state as it was saved.
    const std::vector<ChallengeLevelState> states = _storage->Load();
    if (position >= 0 && static_cast<std::size_t>(position) < states.size())
        OnChallengeStateChanged(position, states[static_cast<std::size_t>(position)]);
}

}  // namespace Game::Scripts::Challenges::Controller
