/*
 * Copies the back buffer into an RGB image, turning OpenGL's bottom-up rows top-down.
 */
#include "app/desktop/screenshot.hpp"

#include <cstring>

#include <epoxy/gl.h>

namespace desktop {

RgbImage ReadFrame(int width, int height) {
    RgbImage image;
    image.width = width;
    image.height = height;
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(height));
    // The default alignment of 4 would pad a 5-pixel row from 15 bytes to 16 and write past the
    // buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y)
        std::memcpy(&image.pixels[row * static_cast<std::size_t>(y)],
                    &bottomUp[row * static_cast<std::size_t>(height - 1 - y)], row);
    return image;
}

}  // namespace desktop
