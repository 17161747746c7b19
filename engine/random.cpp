#include "engine/random.hpp"

#include <algorithm>

namespace engine {

// splitmix64: a 64-bit counter passed through a fixed mixing function. Small, fast and
// the same on every platform, which is all the game asks of it.
Random::Random(std::uint64_t seed) : state_(seed) {}

void Random::Seed(std::uint64_t seed) { state_ = seed; }

std::uint64_t Random::NextU64() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the few values at the bottom that would make some results more likely.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t r = NextU64();
    while (r < threshold) r = NextU64();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    const double t = Value();
    const double value = minInclusive + (static_cast<double>(maxInclusive) - minInclusive) * t;
    const auto [low, high] = std::minmax(minInclusive, maxInclusive);
    return std::clamp(static_cast<float>(value), low, high);
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 steps: every step is exact in a float and both ends occur.
    constexpr float steps = 16777215.0f;
    return static_cast<float>(NextU64() >> 40) / steps;
}

}  // namespace engine
