#pragma once
// The state views of one challenge slot. Each Render stores its action (if any), shows
// the view and sets its labels; the view's button, bound in the scene to its Handle…Tapped,
// runs the stored action. The number shown as ChallengeIndex is the slot's position plus 1.
#include <functional>

#include "engine/component.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "game/challenges/model/challenges_config.hpp"

namespace Game::Scripts::Challenges::View {

// What every state view shares: its number label, its stored action and its visibility.
class ChallengeStateView : public engine::Component {
public:
    engine::Ref<engine::Label> ChallengeIndex;  // absent on the not-reached view

    void Hide();

protected:
    // Stores the action, shows the view and the number.
    void Present(int challengeIndex, std::function<void()> action);
    void RunAction() const;

private:
    std::function<void()> _action;
};

class ChallengeNotReachedView final : public ChallengeStateView {
public:
    engine::Ref<engine::Label> ReachLevelXLabel;  // "REACH LEVEL {0}" (challenges.reach_level)

    void Render(int level);
};

class ChallengeLockedView final : public ChallengeStateView {
public:
    engine::Ref<engine::Label> CostLabel;

    void Render(int challengeIndex, const Model::CostConfig& cost, std::function<void()> onUnlockTapped);
    void HandleUnlockTapped() const { RunAction(); }
};

class ChallengeUnlockedView final : public ChallengeStateView {
public:
    engine::Ref<engine::Label> RewardLabel;

    void Render(int challengeIndex, const Model::RewardConfig& reward, std::function<void()> onPlayRequested);
    void HandlePlayTapped() const { RunAction(); }
};

class ChallengeRepeatView final : public ChallengeStateView {
public:
    engine::Ref<engine::Label> MovesLeftLabel;  // "{0} MOVES LEFT", or "NO MOVES LEFT" for 0

    void Render(int challengeIndex, int movesLeft, std::function<void()> onReplayTapped);
    void HandleReplayTapped() const { RunAction(); }
};

class ChallengeRetryView final : public ChallengeStateView {
public:
    engine::Ref<engine::Label> RewardLabel;  // "<sprite=0>{0}" with the coins

    void Render(int challengeIndex, const Model::RewardConfig& reward, std::function<void()> onPlayRequested);
    void HandlePlayTapped() const { RunAction(); }
};

// A challenge whose level file is missing or cannot be played: nothing to unlock or play.
class ChallengeUnavailableView final : public ChallengeStateView {
public:
    engine::Ref<engine::Label> Label;  // "UNAVAILABLE"

    void Render(int challengeIndex);
};

}  // namespace Game::Scripts::Challenges::View
