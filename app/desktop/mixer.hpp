#pragma once
// Mixes one-shot clips into an output buffer: every clip plays to its end over whatever
// else is playing, scaled by its own volume and the global volume, and the sum is
// clipped to [-1, 1]. Not thread-safe by itself; the audio output locks around it.
#include <cstddef>
#include <memory>
#include <vector>

namespace desktop {

using ClipSamples = std::shared_ptr<const std::vector<float>>;

class Mixer {
public:
    // At most this many clips sound at once; a further one replaces the oldest.
    static constexpr std::size_t kMaxVoices = 16;

    void Play(ClipSamples clip, float volume);
    void SetGlobalVolume(float volume);
    float GlobalVolume() const { return globalVolume_; }
    std::size_t ActiveVoices() const { return voices_.size(); }

    // Writes `count` mono samples, advancing every voice and dropping finished ones.
    void Mix(float* out, std::size_t count);

private:
    struct Voice {
        ClipSamples clip;
        float volume;
        std::size_t position;
    };
    std::vector<Voice> voices_;
    float globalVolume_ = 1.0f;
};

}  // namespace desktop
