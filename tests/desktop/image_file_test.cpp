/*
 * Decodes the bytes of the PNG and BMP encoders by hand and compares them with a small known
 * picture. The checksums are computed here independently of the encoder, so a mistake there cannot
 * hide itself. The last test goes through the file writer and checks that it picks the format by
 * extension and reports failures.
 */
#include "app/desktop/image_file.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Big32(const Bytes& b, std::size_t at) {
    // The bytes are widened before shifting, because a byte promoted to int and shifted by 24
    // could reach the sign bit.
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) | (std::uint32_t{b[at + 2]} << 8) | b[at + 3];
}

// Bitwise CRC-32 as PNG uses it: the register starts with all bits set, takes each byte at the low
// end and is inverted at the end.
std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// A 3 x 2 picture whose every pixel differs.
desktop::RgbImage Picture() {
    desktop::RgbImage image;
    image.width = 3;
    image.height = 2;
    // Pixel i is (10i, 100 + i, 200 - i), so pixel 3, the first of the bottom row, is (30, 103,
    // 197).
    for (int i = 0; i < 6; ++i) image.pixels.insert(image.pixels.end(), {std::uint8_t(10 * i), std::uint8_t(100 + i), std::uint8_t(200 - i)});
    return image;
}

// Reads a PNG of stored deflate blocks back: the chunks' checksums must hold, and the
// rows come back as written.
TEST(ImageFile, PngChunksCheckOutAndTheRowsReadBack) {
    const desktop::RgbImage image = Picture();
    const Bytes png = desktop::EncodePng(image);
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), (Bytes{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}));

    Bytes idat;
    std::size_t at = 8;
    std::vector<std::string> types;
    // Each chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence the step
    // of 12 + length.
    while (at < png.size()) {
        const std::uint32_t length = Big32(png, at);
        const std::string type(png.begin() + static_cast<long>(at + 4), png.begin() + static_cast<long>(at + 8));
        types.push_back(type);
        // The checksum covers the type and the data but not the length field, so it starts at + 4
        // and runs over length + 4 bytes.
        EXPECT_EQ(Big32(png, at + 8 + length), Crc32(&png[at + 4], length + 4)) << type;
        if (type == "IHDR") {
            EXPECT_EQ(Big32(png, at + 8), 3u);
            EXPECT_EQ(Big32(png, at + 12), 2u);
        }
        if (type == "IDAT") idat.assign(png.begin() + static_cast<long>(at + 8), png.begin() + static_cast<long>(at + 8 + length));
        at += 12 + length;
    }
    EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));

    // zlib header, one final stored block, then the Adler-32 of the raw rows.
    ASSERT_GE(idat.size(), 2u + 5u + 4u);
    EXPECT_EQ(idat[2], 1);
    // The block's length is little-endian, unlike PNG's own numbers. Its complement fills bytes 5
    // and 6, so the data starts at 7.
    const std::size_t length = idat[3] | (std::size_t{idat[4]} << 8);
    // Two rows, each of one filter byte and 3 * 3 colour bytes: 20 in all.
    ASSERT_EQ(length, 2u * (1u + 9u));
    const Bytes raw(idat.begin() + 7, idat.begin() + 7 + static_cast<long>(length));
    for (int y = 0; y < 2; ++y) {
        EXPECT_EQ(raw[static_cast<std::size_t>(y) * 10], 0);  // no filter
        EXPECT_EQ(Bytes(raw.begin() + y * 10 + 1, raw.begin() + y * 10 + 10),
                  Bytes(image.pixels.begin() + y * 9, image.pixels.begin() + y * 9 + 9));
    }
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    // The checksum follows the data directly and is big-endian, with the second sum in the high
    // half.
    EXPECT_EQ(Big32(idat, 7 + length), (b << 16) | a);
}

TEST(ImageFile, BmpRowsRunBottomUpInBlueGreenRedPaddedToFourBytes) {
    const desktop::RgbImage image = Picture();
    const Bytes bmp = desktop::EncodeBmp(image);
    const std::size_t row = 12;  // 9 bytes padded
    // The pixels start after a 14-byte file header and a 40-byte info header.
    ASSERT_EQ(bmp.size(), 54 + 2 * row);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // The first stored row is the picture's bottom row; its first pixel is pixel 3.
    EXPECT_EQ(bmp[54], image.pixels[9 + 2]);
    EXPECT_EQ(bmp[55], image.pixels[9 + 1]);
    EXPECT_EQ(bmp[56], image.pixels[9 + 0]);
    EXPECT_EQ(bmp[54 + row], image.pixels[2]);
}

TEST(ImageFile, WritesByExtensionAndRefusesOthers) {
    const auto dir = std::filesystem::temp_directory_path() / ("kerbside-image-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    // The upper-case extension must be accepted as well.
    EXPECT_TRUE(desktop::WriteImageFile((dir / "a.PNG").string(), Picture(), error)) << error;
    std::ifstream in(dir / "a.PNG", std::ios::binary);
    const Bytes written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, desktop::EncodePng(Picture()));
    EXPECT_FALSE(desktop::WriteImageFile((dir / "a.jpg").string(), Picture(), error));
    // The format is supported here, so the refusal comes from the directory that does not exist.
    EXPECT_FALSE(desktop::WriteImageFile((dir / "missing" / "a.bmp").string(), Picture(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
