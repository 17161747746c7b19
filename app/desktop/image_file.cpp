/*
 * Encodes a picture completely in memory, then writes the bytes to disk in one call.
 * WriteImageFile picks the encoder from the file name, and both encoders append to a growing byte
 * vector. Byte order matters: PNG fields go out big-endian, BMP fields and deflate block lengths
 * little-endian. PNG rows pass through Zlib and then Chunk, which needs finished data because the
 * length comes first. Both encoders rely on pixels holding width * height * 3 bytes.
 */
#include "app/desktop/image_file.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>

namespace desktop {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutLittle(Bytes& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size) {
    // Entry n is the checksum step for one whole byte worked out ahead: eight shifts, folding in
    // the reflected polynomial whenever a 1 bit falls out. It is built once, on the first call.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Chunk(Bytes& out, const char* type, const Bytes& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    // An offset, not a pointer, because the inserts below may move the buffer. The checksum covers
    // type and data but not the length: an empty IEND chunk ends in AE 42 60 82.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored deflate blocks.
Bytes Zlib(const Bytes& raw) {
    Bytes out{0x78, 0x01};
    std::size_t offset = 0;
    // Runs at least once, so empty input still yields the final block that deflate requires. A
    // stored block's length has 16 bits: 70000 bytes become a block of 65535 and a last one of
    // 4465.
    do {
        const std::size_t length = std::min<std::size_t>(65535, raw.size() - offset);
        const bool last = offset + length == raw.size();
        out.push_back(last ? 1 : 0);
        PutLittle(out, static_cast<std::uint32_t>(length), 2);
        PutLittle(out, static_cast<std::uint32_t>(~length & 0xFFFF), 2);
        out.insert(out.end(), raw.begin() + static_cast<std::ptrdiff_t>(offset),
                   raw.begin() + static_cast<std::ptrdiff_t>(offset + length));
        offset += length;
    } while (offset < raw.size());
    // Adler-32 over the uncompressed bytes. Reducing at every step keeps both sums within 16 bits;
    // a single byte of value 1 gives a = 2 and b = 2, so the trailer is 00 02 00 02.
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : raw) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(out, (b << 16) | a);
    return out;
}

std::string LowerExtension(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

Bytes EncodePng(const RgbImage& image) {
    Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, static_cast<std::uint32_t>(image.width));
    PutBig32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, deflate, no filter, no interlace
    Chunk(out, "IHDR", header);

    const std::size_t row = static_cast<std::size_t>(image.width) * 3;
    Bytes raw;
    raw.reserve((row + 1) * static_cast<std::size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        raw.push_back(0);  // filter type None
        const auto begin = image.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y));
        raw.insert(raw.end(), begin, begin + static_cast<std::ptrdiff_t>(row));
    }
    Chunk(out, "IDAT", Zlib(raw));
    Chunk(out, "IEND", {});
    return out;
}

Bytes EncodeBmp(const RgbImage& image) {
    // Rounds a row up to a multiple of four: width 5 needs 15 bytes, 15 + 3 = 18, and clearing the
    // low two bits leaves 16.
    const std::uint32_t row = (static_cast<std::uint32_t>(image.width) * 3 + 3) & ~3u;
    const std::uint32_t dataSize = row * static_cast<std::uint32_t>(image.height);
    Bytes out{'B', 'M'};
    PutLittle(out, 54 + dataSize, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 54, 4);
    PutLittle(out, 40, 4);  // BITMAPINFOHEADER
    PutLittle(out, static_cast<std::uint32_t>(image.width), 4);
    // A positive height declares the rows bottom-up, so the pixel loop has to start from the last
    // row.
    PutLittle(out, static_cast<std::uint32_t>(image.height), 4);
    PutLittle(out, 1, 2);
    PutLittle(out, 24, 2);
    PutLittle(out, 0, 4);
    PutLittle(out, dataSize, 4);
    PutLittle(out, 2835, 4);
    PutLittle(out, 2835, 4);
    PutLittle(out, 0, 4);
    PutLittle(out, 0, 4);
    for (int y = image.height - 1; y >= 0; --y) {
        const std::size_t start = static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) * 3;
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.pixels[start + static_cast<std::size_t>(x) * 3];
            out.insert(out.end(), {p[2], p[1], p[0]});
        }
        out.resize(out.size() + (row - static_cast<std::uint32_t>(image.width) * 3), 0);
    }
    return out;
}

bool WriteImageFile(const std::string& path, const RgbImage& image, std::string& error) {
    const std::string extension = LowerExtension(path);
    Bytes bytes;
    // The name is judged before the file is opened, so a wrong extension neither creates nor
    // truncates anything.
    if (extension == ".png") bytes = EncodePng(image);
    else if (extension == ".bmp") bytes = EncodeBmp(image);
    else {
        error = "not a .png or .bmp file name";
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a late write failure reaches the stream state
    // tested next, as does a failed open.
    out.close();
    if (!out) {
        error = "cannot write the file";
        return false;
    }
    return true;
}

}  // namespace desktop
