#include "tools/Bmp.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace quop::art {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr double PixelsPerMetre = 2835; // 72 dpi

void Put(std::vector<unsigned char>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

std::uint32_t Get(const std::vector<unsigned char>& in, std::size_t at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= std::uint32_t(in[at + i]) << (8 * i);
    return value;
}

int RowBytes(int width) {
    return (3 * width + 3) / 4 * 4;
}

} // namespace

bool WriteBmp(const std::string& path, const TImage& image) {
    const std::uint32_t pixelBytes = std::uint32_t(RowBytes(image.Width)) * image.Height;
    std::vector<unsigned char> out;
    out.push_back('B');
    out.push_back('M');
    Put(out, FileHeaderSize + InfoHeaderSize + pixelBytes, 4);
    Put(out, 0, 4);
    Put(out, FileHeaderSize + InfoHeaderSize, 4);
    Put(out, InfoHeaderSize, 4);
    Put(out, image.Width, 4);
    Put(out, image.Height, 4); // positive: bottom-up
    Put(out, 1, 2);            // planes
    Put(out, 24, 2);           // bits per pixel
    Put(out, 0, 4);            // BI_RGB
    Put(out, pixelBytes, 4);
    Put(out, std::uint32_t(PixelsPerMetre), 4);
    Put(out, std::uint32_t(PixelsPerMetre), 4);
    Put(out, 0, 4);
    Put(out, 0, 4);
    for (int y = image.Height - 1; y >= 0; --y) {
        for (int x = 0; x < image.Width; ++x) {
            const TRgb& p = image.At(x, y);
            out.insert(out.end(), {p.b, p.g, p.r});
        }
        out.resize(out.size() + (RowBytes(image.Width) - 3 * image.Width), 0);
    }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), std::streamsize(out.size()));
    return bool(file);
}

std::optional<TImage> ReadBmp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> in{std::istreambuf_iterator<char>(file), {}};
    if (in.size() < FileHeaderSize + InfoHeaderSize || in[0] != 'B' || in[1] != 'M') return std::nullopt;
    const int width = int(Get(in, 18, 4));
    const int height = int(Get(in, 22, 4));
    const std::uint32_t offset = Get(in, 10, 4);
    if (width <= 0 || height <= 0 || Get(in, 28, 2) != 24 || Get(in, 30, 4) != 0) return std::nullopt;
    if (offset + std::size_t(RowBytes(width)) * height > in.size()) return std::nullopt;
    TImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = offset + std::size_t(RowBytes(width)) * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = row + 3 * std::size_t(x);
            image.At(x, y) = {in[p + 2], in[p + 1], in[p]};
        }
    }
    return image;
}

} // namespace quop::art
