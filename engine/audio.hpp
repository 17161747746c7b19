#pragma once
// Audio output: one-shot clips at a volume, and a global volume that silences everything.
#include <string>
#include <vector>

namespace engine {

// A clip is named content; the desktop build maps names to sounds.
struct AudioClip {
    std::string name;
};

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void PlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void SetGlobalVolume(float volume) = 0;
    virtual float GlobalVolume() const = 0;
};

// Records what was asked; a clip played while the global volume is 0 is recorded as
// silent, because nobody hears it.
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Played {
        std::string clip;
        float volume;
        bool audible;
    };
    void PlayOneShot(const AudioClip& clip, float volume) override;
    void SetGlobalVolume(float volume) override { globalVolume_ = volume; }
    float GlobalVolume() const override { return globalVolume_; }

    const std::vector<Played>& Plays() const { return plays_; }

private:
    std::vector<Played> plays_;
    float globalVolume_ = 1.0f;
};

}  // namespace engine
