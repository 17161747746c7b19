/*
 * Drives popup views in a built scene through real button presses, with the scene clock advanced
 * by hand. Rendering a button arms it for one tap, and that tap runs the latest action and gives a
 * soft haptic. Tapping the base reward also halts the bonus wheel, after which collecting spawns
 * coins under the coin collector's source node.
 */
#include "library/progression/level_completed_popup_view.hpp"

#include <gtest/gtest.h>

#include "progression_world.hpp"

namespace {

using progression_test::ProgressionWorld;
using Tallowin::Library::LevelBasedGameplay::View::LevelCompletedPopupViewModel;
using Tallowin::Library::LevelBasedGameplay::View::SimpleButtonView;

TEST(SimpleButtonView, EachRenderAcceptsOneTapAndReplacesTheEarlierAction) {
    ProgressionWorld world;
    auto& button = *world.NodeNamed("BaseRewardButton").GetComponent<SimpleButtonView>();
    world.ui.completedPopup.node().SetActive(true);
    int first = 0;
    int second = 0;
    button.Render("A", [&] { ++first; });
    button.Render("B", [&] { ++second; });
    EXPECT_EQ(button.Label->Text(), "B");
    EXPECT_TRUE(button.Button->Click());
    EXPECT_FALSE(button.Button->Click());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::SoftImpact), 1);

    button.Render("C");  // no action: the tap still closes the button and is felt
    EXPECT_TRUE(button.Button->Click());
    EXPECT_FALSE(button.Button->Click());
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::SoftImpact), 2);
}

TEST(LevelCompletedPopupView, TheBaseRewardTapStopsTheWheelAndFliesFiveCoinsFromTheButton) {
    ProgressionWorld world;
    auto& popup = world.ui.completedPopup;
    auto& wheel = *popup.circularBonusManager;
    wheel.node().SetActive(true);
    wheel.StartBonusMovement(100, nullptr, nullptr);
    int requested = 0;
    // Rendering comes after the wheel has started, so the tap meets a wheel in motion; the 0.3
    // seconds that follow let the arrow move first.
    popup.Render(LevelCompletedPopupViewModel{.BaseReward = 100}, [&] { ++requested; }, {});
    world.RunFor(0.3);

    ASSERT_TRUE(world.Click("BaseRewardButton"));
    EXPECT_EQ(requested, 1);
    const float stoppedAt = wheel.ArrowAngle();
    world.RunFor(0.5);
    EXPECT_EQ(wheel.ArrowAngle(), stoppedAt);

    // The children are held by reference, so the counts add up: 5 regular coins, then 8 extra ones
    // make 13.
    popup.CollectRegularCoins({});
    const auto& coins = world.ui.coinCollect.from->children();
    ASSERT_EQ(coins.size(), 5u);
    popup.CollectExtraCoins({});
    EXPECT_EQ(coins.size(), 13u);
}

}  // namespace
