#include "assets/Dib.h"

#include "assets/ByteReader.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <vector>

namespace quop {

namespace {

constexpr std::uint64_t InfoHeaderSize = 40;
constexpr std::uint64_t MasksEnd = 52; // three masks after (or, in later headers, inside) it
constexpr std::uint32_t BiRgb = 0;
constexpr std::uint32_t BiBitfields = 3;

struct TMasks {
    std::uint32_t Red = 0;
    std::uint32_t Green = 0;
    std::uint32_t Blue = 0;
};

// How a row's bytes become pixels.
struct TFormat {
    int Bits = 0;
    TMasks Masks;
    std::vector<std::uint32_t> Palette;
};

std::uint32_t Byte(std::span<const std::byte> row, std::size_t i) {
    return std::to_integer<std::uint32_t>(row[i]);
}

// One channel of a masked pixel, scaled to 0..255.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const std::uint64_t top = mask >> shift;
    const std::uint64_t value = (pixel & mask) >> shift;
    return static_cast<std::uint32_t>((value * 255 + top / 2) / top);
}

std::uint32_t Masked(std::uint32_t pixel, const TMasks& masks) {
    return Channel(pixel, masks.Red) << 16 | Channel(pixel, masks.Green) << 8 | Channel(pixel, masks.Blue);
}

// Pixel x of a row that holds at least its width's bytes.
std::uint32_t PixelAt(std::span<const std::byte> row, std::size_t x, const TFormat& format) {
    switch (format.Bits) {
    case 24:
        return Byte(row, 3 * x + 2) << 16 | Byte(row, 3 * x + 1) << 8 | Byte(row, 3 * x);
    case 32:
        return Masked(Byte(row, 4 * x) | Byte(row, 4 * x + 1) << 8 | Byte(row, 4 * x + 2) << 16 |
                          Byte(row, 4 * x + 3) << 24,
                      format.Masks);
    case 16:
        return Masked(Byte(row, 2 * x) | Byte(row, 2 * x + 1) << 8, format.Masks);
    default: {
        // 1, 4 or 8 bits: indices packed from the most significant bit; an index past the palette
        // is black.
        const std::size_t bit = x * static_cast<std::size_t>(format.Bits);
        const std::uint32_t index =
            Byte(row, bit / 8) >> (8 - format.Bits - static_cast<int>(bit % 8)) & ((1u << format.Bits) - 1);
        return index < format.Palette.size() ? format.Palette[index] : 0;
    }
    }
}

bool IsIndexed(int bits) {
    return bits == 1 || bits == 4 || bits == 8;
}

} // namespace

std::optional<TStripImage> DecodeDib(std::span<const std::byte> dib, std::uint64_t maxPixels) {
    TByteReader reader(dib);
    const std::uint64_t headerSize = reader.U32(0);
    const std::int32_t width = reader.I32(4);
    const std::int32_t height = reader.I32(8);
    const int bits = reader.U16(14);
    const std::uint32_t compression = reader.U32(16);
    const std::uint64_t colorsUsed = reader.U32(32);
    if (reader.Failed() || headerSize < InfoHeaderSize || !reader.Contains(0, headerSize))
        return std::nullopt;
    if (width <= 0 || height == 0 || height == std::numeric_limits<std::int32_t>::min()) return std::nullopt;
    const bool topDown = height < 0;
    const std::uint64_t rows =
        static_cast<std::uint64_t>(topDown ? -std::int64_t{height} : std::int64_t{height});
    const std::uint64_t columns = static_cast<std::uint64_t>(width);
    if (columns * rows > maxPixels) return std::nullopt;

    TFormat format{bits, {}, {}};
    std::uint64_t tableOffset = headerSize;
    if (compression == BiRgb && bits == 16) {
        format.Masks = {0x7C00, 0x03E0, 0x001F};
    } else if (compression == BiRgb && bits == 32) {
        format.Masks = {0xFF0000, 0x00FF00, 0x0000FF};
    } else if (compression == BiBitfields && (bits == 16 || bits == 32)) {
        format.Masks = {reader.U32(InfoHeaderSize), reader.U32(InfoHeaderSize + 4),
                        reader.U32(InfoHeaderSize + 8)};
        tableOffset = std::max(headerSize, MasksEnd);
    } else if (compression != BiRgb || (bits != 24 && !IsIndexed(bits))) {
        return std::nullopt;
    }

    // A palette for indices; other depths may carry one too, which is skipped.
    const std::uint64_t tableEntries =
        IsIndexed(bits) ? (colorsUsed != 0 ? std::min<std::uint64_t>(colorsUsed, 1u << bits) : 1u << bits)
                        : colorsUsed;
    if (IsIndexed(bits)) {
        format.Palette.resize(static_cast<std::size_t>(tableEntries));
        for (std::size_t i = 0; i < format.Palette.size(); ++i)
            format.Palette[i] = reader.U32(tableOffset + 4 * i) & 0xFFFFFF;
    }
    const std::uint64_t stride = (columns * static_cast<std::uint64_t>(bits) + 31) / 32 * 4;
    const std::span<const std::byte> pixels = reader.Bytes(tableOffset + 4 * tableEntries, stride * rows);
    if (reader.Failed()) return std::nullopt;

    TStripImage image{width, static_cast<int>(rows), std::vector<std::uint32_t>(columns * rows)};
    for (std::uint64_t y = 0; y < rows; ++y) {
        const std::span<const std::byte> row = pixels.subspan((topDown ? y : rows - 1 - y) * stride, stride);
        for (std::uint64_t x = 0; x < columns; ++x) image.Pixels[y * columns + x] = PixelAt(row, x, format);
    }
    return image;
}

} // namespace quop
