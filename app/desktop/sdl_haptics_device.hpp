#pragma once
// Haptics on a connected game controller's rumble motors; with no controller, or no
// rumble, a request does nothing.
#include <SDL.h>

#include "engine/haptics.hpp"

namespace desktop {

class SdlHapticsDevice final : public engine::HapticsDevice {
public:
    // Opens the first controller already connected (the SDL game-controller subsystem
    // must be initialised).
    SdlHapticsDevice();
    ~SdlHapticsDevice() override;
    SdlHapticsDevice(const SdlHapticsDevice&) = delete;
    SdlHapticsDevice& operator=(const SdlHapticsDevice&) = delete;

    // Follows controllers being plugged in and out.
    void HandleEvent(const SDL_Event& event);

    void SetEnabled(bool enabled) override { enabled_ = enabled; }
    bool Enabled() const override { return enabled_; }
    void Play(engine::HapticPreset preset) override;

private:
    void Open(int deviceIndex);

    SDL_GameController* controller_ = nullptr;
    bool enabled_ = false;
};

}  // namespace desktop
