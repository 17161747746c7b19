/*
 * Picks the camera view for a board by its larger side, so 6 x 9 and 9 x 9 boards get the same
 * one. The range checks and the search for the upper end rely on the table's ascending order.
 */
#include "board/camera_presets.hpp"

#include <algorithm>
#include <cstdlib>

#include "engine/log.hpp"

CameraPreset CameraPresets::GetPreset(int gridX, int gridY) const {
    if (presets.empty()) {
        engine::Log::Error("Camera presets: the table is empty; the camera keeps a default preset");
        return {};
    }
    const int size = std::max({gridX, gridY, 0});
    for (const auto& item : presets) {
        if (item.gridSize == size) return item.cameraSettings;
    }
    if (size < presets.front().gridSize) return presets.front().cameraSettings;
    if (size > presets.back().gridSize) return presets.back().cameraSettings;

    const CameraPresetItem* lower = &presets.front();
    for (const auto& item : presets) {
        if (std::abs(item.gridSize - size) < std::abs(lower->gridSize - size)) lower = &item;
    }
    const CameraPresetItem* upper = &presets.back();
    for (const auto& item : presets) {
        if (item.gridSize > size) {
            upper = &item;
            break;
        }
    }
    // With sizes 5 and 10, a board of 7 blends from 5 to 10 with t = 2 / 5 = 0.4. For 8 both ends
    // are 10, so the span is 0 and the test avoids a division by zero.
    const int span = upper->gridSize - lower->gridSize;
    const float t =
        span == 0 ? 0.0f
                  : std::clamp(static_cast<float>(size - lower->gridSize) / static_cast<float>(span), 0.0f, 1.0f);
    const CameraPreset& a = lower->cameraSettings;
    const CameraPreset& b = upper->cameraSettings;
    return {a.cameraPosition + (b.cameraPosition - a.cameraPosition) * t,
            a.cameraRotation + (b.cameraRotation - a.cameraRotation) * t, a.cameraFov + (b.cameraFov - a.cameraFov) * t};
}
