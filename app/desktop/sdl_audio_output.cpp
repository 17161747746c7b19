/*
 * Plays synthesised clips through an SDL device that pulls mono float samples from a mixer. SDL
 * runs Callback on its own thread, so other methods touch the mixer only under DeviceLock. Without
 * a device, PlayOneShot does nothing but the volume can still be set and read.
 */
#include "app/desktop/sdl_audio_output.hpp"

#include <fmt/format.h>

#include "app/desktop/synth.hpp"
#include "engine/log.hpp"

namespace desktop {

namespace {

// Holds the device lock for a scope; does nothing without a device.
class DeviceLock {
public:
    explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~DeviceLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID device_;
};

}  // namespace

void SdlAudioOutput::Open() {
    if (device_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        engine::Log::Info(fmt::format("Audio: {}", SDL_GetError()));
        engine::Log::Warning("no audio device; the game runs silent");
        return;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 1;
    wanted.samples = 512;
    wanted.callback = &SdlAudioOutput::Callback;
    wanted.userdata = this;
    // Allowing no changes makes SDL convert for the hardware, so the callback gets the float
    // format it casts to.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (!device_) {
        engine::Log::Info(fmt::format("Audio: {}", SDL_GetError()));
        engine::Log::Warning("no audio device; the game runs silent");
        return;
    }
    // SDL opens devices paused.
    SDL_PauseAudioDevice(device_, 0);
}

// Closing stops the callback before the mixer it uses is destroyed.
SdlAudioOutput::~SdlAudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
}

void SdlAudioOutput::Callback(void* self, Uint8* stream, int length) {
    auto& output = *static_cast<SdlAudioOutput*>(self);
    output.mixer_.Mix(reinterpret_cast<float*>(stream), static_cast<std::size_t>(length) / sizeof(float));
}

// Each name is synthesised once, then kept.
const ClipSamples& SdlAudioOutput::Samples(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end())
        it = clips_.emplace(name, std::make_shared<const std::vector<float>>(SynthesizeClip(name))).first;
    return it->second;
}

void SdlAudioOutput::PlayOneShot(const engine::AudioClip& clip, float volume) {
    if (!device_) return;
    // Fetched before locking, as synthesis under the lock would hold up the callback.
    ClipSamples samples = Samples(clip.name);
    DeviceLock lock(device_);
    mixer_.Play(std::move(samples), volume);
}

void SdlAudioOutput::SetGlobalVolume(float volume) {
    DeviceLock lock(device_);
    mixer_.SetGlobalVolume(volume);
}

float SdlAudioOutput::GlobalVolume() const {
    DeviceLock lock(device_);
    return mixer_.GlobalVolume();
}

}  // namespace desktop
