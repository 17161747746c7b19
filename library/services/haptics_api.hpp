#pragma once
// Static access to the haptics device: its global enable switch and four preset patterns.
// Without a device (set once by whoever builds the scene) every call does nothing.
#include "engine/haptics.hpp"

namespace TalloShared::Library::Haptics {

class HapticsAPI {
public:
    static void SetDevice(engine::HapticsDevice* device);

    static void SetIsEnabled(bool enabled);
    static void PlaySoft();
    static void PlayMedium();
    static void PlayHeavy();
    static void PlaySuccess();
};

}  // namespace TalloShared::Library::Haptics
