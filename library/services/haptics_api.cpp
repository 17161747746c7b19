/*
 * Forwards the presets and the enable switch to one process-wide device pointer, looked up afresh
 * on each call and skipped while null.
 */
#include "library/services/haptics_api.hpp"

namespace TalloShared::Library::Haptics {
namespace {

// Returns a reference to the pointer itself so that SetDevice can assign through it. The device is
// not owned here.
engine::HapticsDevice*& Device() {
    static engine::HapticsDevice* device = nullptr;
    return device;
}

void Play(engine::HapticPreset preset) {
    if (auto* device = Device()) device->Play(preset);
}

}  // namespace

void HapticsAPI::SetDevice(engine::HapticsDevice* device) { Device() = device; }

void HapticsAPI::SetIsEnabled(bool enabled) {
    if (auto* device = Device()) device->SetEnabled(enabled);
}

void HapticsAPI::PlaySoft() { Play(engine::HapticPreset::SoftImpact); }
void HapticsAPI::PlayMedium() { Play(engine::HapticPreset::MediumImpact); }
void HapticsAPI::PlayHeavy() { Play(engine::HapticPreset::HeavyImpact); }
void HapticsAPI::PlaySuccess() { Play(engine::HapticPreset::Success); }

}  // namespace TalloShared::Library::Haptics
