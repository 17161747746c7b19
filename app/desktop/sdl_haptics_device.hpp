#pragma once
// Haptics on a connected game controller's rumble motors; with no controller, or no
// rumble, a request does nothing.
#include <SDL.h>

#include "engine/haptics.hpp"

namespace desktop {

class SdlHapticsDevice final : public engine::HapticsDevice {
public:
    // No controller until Open.
    SdlHapticsDevice() = default;
    ~SdlHapticsDevice() override;
    // Starts SDL's game controllers and opens the first one connected; later ones arrive
    // as events. The game does this once its first frame is on the screen.
    void Open();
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
