#pragma once
// The game's audio output on an SDL audio device: clips are synthesised by name on first
// use and kept; one-shots overlap. Without an audio device the game runs silent.
#include <map>
#include <string>

#include <SDL.h>

#include "app/desktop/mixer.hpp"
#include "engine/audio.hpp"

namespace desktop {

class SdlAudioOutput final : public engine::AudioOutput {
public:
    // Silent until Open.
    SdlAudioOutput() = default;
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    // Starts SDL's audio and opens the default output device; logs a warning and stays
    // silent when there is none. Probing the sound devices takes a while, so the game
    // does this once its first frame is on the screen.
    void Open();

    void PlayOneShot(const engine::AudioClip& clip, float volume) override;
    void SetGlobalVolume(float volume) override;
    float GlobalVolume() const override;

private:
    static void Callback(void* self, Uint8* stream, int length);
    const ClipSamples& Samples(const std::string& name);

    SDL_AudioDeviceID device_ = 0;
    Mixer mixer_;  // shared with the audio thread: touched only under the device lock
    std::map<std::string, ClipSamples> clips_;
};

}  // namespace desktop
