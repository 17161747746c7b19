/*
 * Pins down the rotation conventions the engine relies on: Euler order, the range of angles read
 * back, which axis counts as forward, and how a bounded step ends. Most results are compared by
 * distance through ExpectNear, since float trigonometry is not exact.
 */
#include "engine/math.hpp"

#include <gtest/gtest.h>

namespace {

using engine::Quat;
using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
    EXPECT_NEAR(glm::distance(a, b), 0.0f, tolerance) << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x
                                                       << ", " << b.y << ", " << b.z << ")";
}

TEST(Euler, AppliesZThenXThenY) {
    // z 90 turns +x to +y; x 90 then turns +y to +z; y 90 then turns +z to +x.
    const Quat q = engine::FromEulerDegrees(Vec3(90, 90, 90));
    ExpectNear(q * Vec3(1, 0, 0), Vec3(1, 0, 0));
    // Forward (+z) under y 90 alone points along +x.
    ExpectNear(engine::FromEulerDegrees(Vec3(0, 90, 0)) * Vec3(0, 0, 1), Vec3(1, 0, 0));
    // x 90 alone tips forward down.
    ExpectNear(engine::FromEulerDegrees(Vec3(90, 0, 0)) * Vec3(0, 0, 1), Vec3(0, -1, 0));
}

TEST(Euler, RoundTrip) {
    const Vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 0, 180}, {45, 270, 5}, {0, 180, 0}, {300, 100, 200}};
    for (const Vec3& degrees : cases) {
        const Quat q = engine::FromEulerDegrees(degrees);
        const Quat back = engine::FromEulerDegrees(engine::ToEulerDegrees(q));
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // and only its size matters.
        EXPECT_NEAR(std::abs(glm::dot(q, back)), 1.0f, 1e-5f) << degrees.x << " " << degrees.y << " " << degrees.z;
    }
    ExpectNear(engine::ToEulerDegrees(engine::FromEulerDegrees(Vec3(10, 20, 30))), Vec3(10, 20, 30), 1e-3f);
    // Angles come back in the positive range: -90 about x is read as 270.
    ExpectNear(engine::ToEulerDegrees(engine::FromEulerDegrees(Vec3(-90, 0, 0))), Vec3(270, 0, 0), 1e-2f);
}

TEST(LookRotation, PointsForwardWithUpLeaningUp) {
    const Vec3 forwards[] = {{1, 0, 0}, {0, 0, -1}, {1, -1, 2}, {0, -1, 0}};
    for (const Vec3& f : forwards) {
        const Quat q = engine::LookRotation(f);
        ExpectNear(q * Vec3(0, 0, 1), glm::normalize(f));
        // For the forward that points straight down, up can only be horizontal, so its y is about
        // 0 and may round slightly below it.
        EXPECT_GE((q * Vec3(0, 1, 0)).y, -1e-5f);
        ExpectNear(q * Vec3(1, 0, 0), glm::normalize(glm::cross(q * Vec3(0, 1, 0), q * Vec3(0, 0, 1))));
    }
    // A zero vector has no direction, so the result is the identity.
    EXPECT_EQ(engine::LookRotation(Vec3(0)), engine::kIdentity);
}

TEST(MoveTowards, StopsAtTheTarget) {
    ExpectNear(engine::MoveTowards(Vec3(0), Vec3(10, 0, 0), 3), Vec3(3, 0, 0));
    // The step of 3 exceeds the distance of 1, so the target itself comes back and exact equality
    // holds.
    EXPECT_EQ(engine::MoveTowards(Vec3(0), Vec3(1, 0, 0), 3), Vec3(1, 0, 0));
}

}  // namespace
