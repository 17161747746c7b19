/*
 * Checks the coin flight: when the arrival callback runs, where the coins end up and that none
 * remain. ShowCoins receives the number of coins, the node they start at and the callback, and the
 * flight then plays out as the world's clock advances.
 */
#include "library/progression/coin_collect_ui.hpp"

#include <set>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "progression_world.hpp"

namespace {

using progression_test::kMargin;
using progression_test::ProgressionWorld;

TEST(CoinCollectUI, NoCoinsStillReportTheArrivalAfterTheFixedWaitThenTheHaptic) {
    ProgressionWorld world;
    int reached = 0;
    // The value -1 marks a callback that has not run, which differs from a count of zero haptics.
    int successHapticsWhenReached = -1;
    const double start = world.Now();
    world.ui.coinCollect.ShowCoins(0, world.ui.completedPopup.node(), [&] {
        ++reached;
        successHapticsWhenReached = world.haptics.Count(engine::HapticPreset::Success);
    });
    EXPECT_EQ(world.CoinsInFlight(), 0u);
    world.RunUntil(start + 1.1 - kMargin);
    EXPECT_EQ(reached, 0);
    world.RunUntil(start + 1.1 + kMargin);
    EXPECT_EQ(reached, 1);
    // Zero inside the callback and one afterwards proves that the haptic follows the callback.
    EXPECT_EQ(successHapticsWhenReached, 0);
    EXPECT_EQ(world.haptics.Count(engine::HapticPreset::Success), 1);
}

TEST(CoinCollectUI, EveryCoinLandsOnTheTargetBumpsItAndDestroysItself) {
    ProgressionWorld world;
    // The target lies under another parent than the coins, and that parent is moved.
    engine::Node& holder = world.scene.CreateNode("holder", &world.ui.root);
    holder.SetLocalPosition({200.0f, 300.0f, 0.0f});
    engine::Node& target = world.scene.CreateNode("target", &holder);
    // Measured from ui.root the target lies at (200 - 50, 300 + 40) = (150, 340). Coins sent to
    // its local position would miss it.
    target.SetLocalPosition({-50.0f, 40.0f, 0.0f});
    world.ui.coinCollect.to = &target;
    world.ui.coinCollect.ShowCoins(3, world.NodeNamed("LevelLabel"), {});
    ASSERT_EQ(world.CoinsInFlight(), 3u);

    // A coin may rest on the target for several frames; collecting instance IDs counts it once.
    std::set<int> landed;
    const double start = world.Now();
    while (world.Now() < start + 1.5) {
        // Positions are sampled after every frame because a coin that has landed soon destroys
        // itself.
        world.RunFor(1.0 / 60.0);
        const engine::Node& from = *world.ui.coinCollect.from;
        for (const auto& coin : from.children())
            if (glm::distance(coin->position(), target.position()) < 0.01f) landed.insert(coin->GetInstanceID());
    }
    EXPECT_EQ(landed.size(), 3u);
    EXPECT_EQ(world.CoinsInFlight(), 0u);
    EXPECT_EQ(world.ui.coinCollect.feelBump->PlayCount(), 3);
}

}  // namespace
