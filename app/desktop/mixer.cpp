/*
 * Keeps the playing clips in order of their start; Play appends one, and Mix adds up their next
 * samples and removes those that have ended.
 */
#include "app/desktop/mixer.hpp"

#include <algorithm>

namespace desktop {

void Mixer::Play(ClipSamples clip, float volume) {
    if (!clip || clip->empty()) return;
    // New voices go to the back and removal keeps the order, so the front is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());
    voices_.push_back({std::move(clip), std::clamp(volume, 0.0f, 1.0f), 0});
}

void Mixer::SetGlobalVolume(float volume) { globalVolume_ = std::clamp(volume, 0.0f, 1.0f); }

void Mixer::Mix(float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    for (Voice& voice : voices_) {
        const std::vector<float>& samples = *voice.clip;
        const std::size_t n = std::min(count, samples.size() - voice.position);
        const float gain = voice.volume * globalVolume_;
        for (std::size_t i = 0; i < n; ++i) out[i] += gain * samples[voice.position + i];
        voice.position += n;
    }
    std::erase_if(voices_, [](const Voice& voice) { return voice.position >= voice.clip->size(); });
    // Clipping waits until the sum is complete, because voices of opposite sign may still cancel.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace desktop
