#pragma once
// Where the main camera stands for a board size: a table of presets by size, blended
// between neighbouring sizes.
#include <cstdint>
#include <vector>

#include "engine/math.hpp"

struct CameraPreset {
    engine::Vec3 cameraPosition{0.0f};  // world position
    engine::Vec3 cameraRotation{0.0f};  // Euler angles, degrees
    float cameraFov = 60.0f;            // vertical field of view, degrees
};

struct CameraPresetItem {
    int32_t gridSize = 0;
    CameraPreset cameraSettings;
};

class CameraPresets {
public:
    // Sorted by ascending gridSize; must not be empty.
    std::vector<CameraPresetItem> presets;

    // The preset for the larger side of the board. An exact size gives its item; sizes
    // below or above the table give its first or last item; otherwise the item of the
    // nearest size (the earlier one on a tie) is blended towards the next larger size, so
    // a size whose nearest item lies above it gets that item unchanged. An empty table is
    // logged and gives a default preset.
    CameraPreset GetPreset(int gridX, int gridY) const;
};
