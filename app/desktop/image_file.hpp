#pragma once
// Writing an RGB picture to a PNG or BMP file, chosen by the file's extension.
#include <cstdint>
#include <string>
#include <vector>

namespace desktop {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top to bottom, 3 bytes a pixel
};

// The PNG file's bytes: 8-bit RGB, stored (uncompressed) deflate blocks.
std::vector<std::uint8_t> EncodePng(const RgbImage& image);
// The BMP file's bytes: 24-bit, bottom-up rows padded to four bytes.
std::vector<std::uint8_t> EncodeBmp(const RgbImage& image);

// Writes a .png or a .bmp file; false (with the reason in `error`) when it cannot.
bool WriteImageFile(const std::string& path, const RgbImage& image, std::string& error);

}  // namespace desktop
