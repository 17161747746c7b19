/*
 * Records each clip request, audible only when both volumes exceed zero.
 */
#include "engine/audio.hpp"

namespace engine {

void RecordingAudioOutput::PlayOneShot(const AudioClip& clip, float volume) {
    plays_.push_back({clip.name, volume, globalVolume_ > 0.0f && volume > 0.0f});
}

}  // namespace engine
