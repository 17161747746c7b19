/*
 * Computes a burst afresh from its age and seed, keeping no state between calls. The seed and a
 * particle's index are hashed into its angle, speed and rise, so the same seed gives the same
 * paths from frame to frame.
 */
#include "app/desktop/effect_burst.hpp"

#include <array>
#include <cmath>

namespace desktop {

namespace {

constexpr int kCount = 16;
constexpr std::array<engine::Color, 6> kColours{{
    {1.0f, 0.84f, 0.2f, 1.0f},
    {1.0f, 0.45f, 0.35f, 1.0f},
    {0.35f, 0.8f, 1.0f, 1.0f},
    {0.5f, 0.95f, 0.45f, 1.0f},
    {1.0f, 0.55f, 0.9f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
}};

// A small integer hash to 0..1.
float Unit(unsigned value) {
    value ^= value >> 16;
    value *= 0x7FEB352Du;
    value ^= value >> 15;
    value *= 0x846CA68Bu;
    value ^= value >> 16;
    // 24 bits fit a float exactly, so the result reaches both 0 and 1 without rounding.
    return static_cast<float>(value & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace

std::vector<Particle> BurstParticles(double elapsed, int seed) {
    std::vector<Particle> particles;
    if (elapsed < 0 || elapsed >= kBurstSeconds) return particles;
    const float t = static_cast<float>(elapsed / kBurstSeconds);
    for (int i = 0; i < kCount; ++i) {
        const unsigned key = static_cast<unsigned>(seed) * 131u + static_cast<unsigned>(i) * 7919u;
        // Each particle stays within its own sixteenth of the circle, so the hash cannot bunch
        // them all on one side.
        const float angle = 6.2831853f * (static_cast<float>(i) + Unit(key)) / kCount;
        const float speed = 0.6f + 0.4f * Unit(key + 1);
        const float rise = 0.5f + 0.8f * Unit(key + 2);
        // With a rise of 0.9 the height peaks near 0.13 at t = 0.28 and ends at -0.7, below the
        // origin.
        const engine::Vec3 offset{std::cos(angle) * speed * t, (rise - 1.6f * t) * t, std::sin(angle) * speed * t};
        particles.push_back({offset, 1.0f - t, kColours[static_cast<std::size_t>(i) % kColours.size()]});
    }
    return particles;
}

}  // namespace desktop
