#pragma once
// The game's sounds, synthesised in code: a short mono clip for each clip name. Names are
// matched without regard to case, spaces, dashes or underscores ("BusLeave", "bus_leave");
// an unknown name gives a soft click.
#include <string_view>
#include <vector>

namespace desktop {

inline constexpr int kSampleRate = 44100;

// Mono samples in [-1, 1] at kSampleRate.
std::vector<float> SynthesizeClip(std::string_view name);

}  // namespace desktop
