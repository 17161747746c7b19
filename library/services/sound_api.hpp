#pragma once
// The sound-effect service: plays the scene's clip for a sound type once, unless muted.
// Muted lives in the device store under "muted" (1 = muted), read at every effect.
#include <string>
#include <vector>

#include "engine/audio.hpp"
#include "engine/component.hpp"
#include "engine/key_value_store.hpp"
#include "library/services/sound_type.hpp"

namespace Tallowin::Library::Sound {

class ISoundAPI {
public:
    virtual ~ISoundAPI() = default;
    virtual void SwitchMuted() = 0;
    virtual void MuteAudio(bool mute) = 0;
    virtual void PlaySFX(SoundType type, float volume) = 0;
};

// Registers itself as ISoundAPI when added to the scene.
class SoundAPI final : public engine::Component, public ISoundAPI {
public:
    static constexpr const char* MUTED = "muted";

    SoundAPI(engine::AudioOutput& audioSource, engine::KeyValueStore& store, std::vector<SoundEffect> soundEffects);

    void Awake() override;

    void SwitchMuted() override { SetMuted(!Muted()); }
    void MuteAudio(bool mute) override { SetMuted(mute); }
    // Looks the clip up (first row of the type; a missing row or clip is logged) and plays
    // it once at `volume`, over anything already playing, when not muted.
    void PlaySFX(SoundType type, float volume) override;

    bool Muted() const;
    void SetMuted(bool muted);

private:
    engine::AudioOutput& audioSource;
    engine::KeyValueStore& store_;
    std::vector<SoundEffect> soundEffects;
};

}  // namespace Tallowin::Library::Sound
