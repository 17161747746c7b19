#pragma once
// The short burst of particles an effect shows after each Play.
#include <vector>

#include "engine/math.hpp"

namespace desktop {

inline constexpr double kBurstSeconds = 0.6;

struct Particle {
    engine::Vec3 offset;  // from the effect's origin, in units of `reach`
    float size;           // fraction of the starting size
    engine::Color color;
};

// The particles `elapsed` seconds after Play, in a spread fixed by `seed`; none once the
// burst is over or before it starts. Offsets rise and fall under gravity (y up).
std::vector<Particle> BurstParticles(double elapsed, int seed);

}  // namespace desktop
