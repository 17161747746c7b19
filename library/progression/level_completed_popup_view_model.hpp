#pragma once
// What the level-completed popup is told to show.
namespace Tallowin::Library::LevelBasedGameplay::View {

struct LevelCompletedPopupViewModel {
    int BaseReward = 0;  // coins paid for the level
    bool IsSpinningRewardMultiplierEnabled = false;  // the multiplier offer is on for this level
    int DelayDecline = 0;
};

}  // namespace Tallowin::Library::LevelBasedGameplay::View
