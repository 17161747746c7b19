#pragma once
// Reads the frame just drawn (before the buffers are swapped).
#include "app/desktop/image_file.hpp"

namespace desktop {

RgbImage ReadFrame(int width, int height);

}  // namespace desktop
