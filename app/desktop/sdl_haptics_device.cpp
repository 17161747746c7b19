/*
 * Keeps at most one controller open and turns each haptic preset into one timed rumble on it. The
 * public Open and the added event both lead to the private Open, which fills controller_; the
 * removed event empties it again, so a later arrival can take its place. Play reads that pointer
 * and the enabled flag, and does nothing unless both are set.
 */
#include "app/desktop/sdl_haptics_device.hpp"

namespace desktop {

namespace {

// Strengths of the low and high frequency motors, each from 0 to 0xFFFF, and how long they run.
struct Rumble {
    Uint16 low;
    Uint16 high;
    Uint32 milliseconds;
};

Rumble RumbleFor(engine::HapticPreset preset) {
    switch (preset) {
        case engine::HapticPreset::SoftImpact: return {0x2000, 0x5000, 40};
        case engine::HapticPreset::MediumImpact: return {0x5000, 0x8000, 60};
        case engine::HapticPreset::HeavyImpact: return {0xC000, 0xC000, 90};
        case engine::HapticPreset::Success: return {0x4000, 0xA000, 160};
    }
    // A value outside the four cases ends here, with both motors at rest for no time.
    return {0, 0, 0};
}

}  // namespace

void SdlHapticsDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;  // no controllers: no rumble
    // The loop ends once a controller is open; a joystick that is no game controller, or one that
    // fails to open, leaves controller_ null and the next index is tried.
    for (int i = 0; i < SDL_NumJoysticks() && !controller_; ++i) Open(i);
}

SdlHapticsDevice::~SdlHapticsDevice() {
    if (controller_) SDL_GameControllerClose(controller_);
}

void SdlHapticsDevice::Open(int deviceIndex) {
    if (SDL_IsGameController(deviceIndex)) controller_ = SDL_GameControllerOpen(deviceIndex);
}

void SdlHapticsDevice::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_CONTROLLERDEVICEADDED && !controller_) {
        // SDL gives a device index in the added event but an instance id in the removed one, so
        // only the removal is compared with the open joystick's id.
        Open(event.cdevice.which);
    } else if (event.type == SDL_CONTROLLERDEVICEREMOVED && controller_ &&
               SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_)) == event.cdevice.which) {
        SDL_GameControllerClose(controller_);
        // Cleared so that Play and the destructor do not use the closed handle, and the next added
        // event can open another.
        controller_ = nullptr;
    }
}

void SdlHapticsDevice::Play(engine::HapticPreset preset) {
    if (!enabled_ || !controller_) return;
    const Rumble rumble = RumbleFor(preset);
    SDL_GameControllerRumble(controller_, rumble.low, rumble.high, rumble.milliseconds);
}

}  // namespace desktop
