/*
 * Finds the clip for a sound type in the scene's table and hands it to the audio output. The mute
 * flag is not cached: SwitchMuted, MuteAudio and PlaySFX all go through the store.
 */
#include "library/services/sound_api.hpp"

#include <utility>

#include "engine/log.hpp"
#include "library/services/service_locator.hpp"

namespace Tallowin::Library::Sound {

SoundAPI::SoundAPI(engine::AudioOutput& output, engine::KeyValueStore& store, std::vector<SoundEffect> effects)
    : audioSource(output), store_(store), soundEffects(std::move(effects)) {}

// Registered under the interface, so it can be looked up only after Awake has run.
void SoundAPI::Awake() { DI::ServiceLocator::Add<ISoundAPI>(this); }

void SoundAPI::PlaySFX(SoundType type, float volume) {
    const engine::AudioClip* clip = nullptr;
    bool found = false;
    for (const auto& effect : soundEffects) {
        if (effect.SoundType != type) continue;
        found = true;
        if (effect.AudioClip) {
            clip = &*effect.AudioClip;
        } else {
            engine::Log::Warning("The audio clip for " + ToString(type) + " is not found.");
        }
        // Stops at the first matching row even if it has no clip; a later duplicate is never
        // tried.
        break;
    }
    if (!found) engine::Log::Warning("The sound type " + ToString(type) + " is not recognized.");
    // Muting is tested last, so a missing row or clip is logged even while muted.
    if (!Muted() && clip) audioSource.PlayOneShot(*clip, volume);
}

bool SoundAPI::Muted() const { return store_.GetInt(MUTED, 0) == 1; }

void SoundAPI::SetMuted(bool muted) { store_.SetInt(MUTED, muted ? 1 : 0); }

}  // namespace Tallowin::Library::Sound
