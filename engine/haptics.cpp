/*
 * Counts recorded requests for one preset, including those made while the device was disabled.
 */
#include "engine/haptics.hpp"

#include <algorithm>

namespace engine {

int RecordingHapticsDevice::Count(HapticPreset preset) const {
    return static_cast<int>(std::count_if(requests_.begin(), requests_.end(),
                                          [preset](const Request& request) { return request.preset == preset; }));
}

}  // namespace engine
