/*
 * Samples model poses and particle bursts as plain functions of time and compares the results. A
 * pose is a column-major matrix, so index 3 is its translation column, and a burst is a list whose
 * entries are matched by index between two times.
 */
#include <gtest/gtest.h>

#include "app/desktop/animation_pose.hpp"
#include "app/desktop/effect_burst.hpp"

namespace {

using desktop::AnimationPose;
using desktop::BurstParticles;

TEST(AnimationPose, RunningBobsUpwardsSittingSquashesAndOtherStatesStayStill) {
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        // The samples run from 0 to 59/60 of a second, and the bob has to rise above 0.05 without
        // dipping below the ground.
        const float y = AnimationPose("Running 1", i / 60.0, 3)[3].y;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_GT(highest, 0.05f);
    const engine::Mat4 sitting = AnimationPose("Sitting 3", 0.5, 3);
    EXPECT_LT(sitting[1][1], 1.0f);
    EXPECT_EQ(sitting[3], engine::Vec4(0, 0, 0, 1));
    EXPECT_EQ(AnimationPose("", 0.5, 3), engine::Mat4(1.0f));
    EXPECT_EQ(AnimationPose("OpenDoors", 0.5, 3), engine::Mat4(1.0f));
}

TEST(EffectBurst, ABurstSpreadsShrinksAndEnds) {
    EXPECT_TRUE(BurstParticles(-1.0, 5).empty());  // never played
    EXPECT_TRUE(BurstParticles(desktop::kBurstSeconds, 5).empty());
    const auto start = BurstParticles(0.0, 5);
    const auto later = BurstParticles(0.3, 5);
    ASSERT_FALSE(start.empty());
    // The loop indexes both lists with one counter, so a length mismatch has to stop the test
    // here.
    ASSERT_EQ(start.size(), later.size());
    for (std::size_t i = 0; i < start.size(); ++i) {
        EXPECT_EQ(start[i].offset, engine::Vec3(0.0f));
        EXPECT_GT(glm::length(later[i].offset), 0.0f);
        EXPECT_LT(later[i].size, start[i].size);
    }
    // The same time and second argument repeat a burst exactly, while another second argument
    // moves its first particle.
    EXPECT_EQ(BurstParticles(0.3, 5)[0].offset, later[0].offset);
    EXPECT_NE(BurstParticles(0.3, 6)[0].offset, later[0].offset);
}

}  // namespace
