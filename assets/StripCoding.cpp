#include "assets/StripCoding.h"

#include "assets/ByteReader.h"

#include <algorithm>

namespace quop {

namespace {

constexpr std::uint32_t Magic = 0x52545351; // "QSTR" read little-endian
constexpr int LongestPacket = 128;
constexpr int RunFlag = 128;

class TWriter {
public:
    void U8(std::uint32_t v) { FBytes.push_back(static_cast<std::byte>(v & 0xFF)); }
    void U16(std::uint32_t v) { U8(v), U8(v >> 8); }
    void U32(std::uint32_t v) { U16(v), U16(v >> 16); }
    void Rgb(std::uint32_t v) { U8(v >> 16), U8(v >> 8), U8(v); }
    std::vector<std::byte> Take() { return std::move(FBytes); }

private:
    std::vector<std::byte> FBytes;
};

// Pixels equal to the first, from `x` on, at most one packet long.
int RunLength(std::span<const std::uint32_t> row, std::size_t x) {
    std::size_t end = x + 1;
    while (end < row.size() && end - x < LongestPacket && row[end] == row[x]) ++end;
    return static_cast<int>(end - x);
}

void EncodeRow(std::span<const std::uint32_t> row, TWriter& out) {
    std::size_t x = 0;
    while (x < row.size()) {
        const int run = RunLength(row, x);
        if (run >= 2) {
            out.U8(RunFlag + run - 1);
            out.Rgb(row[x]);
            x += run;
            continue;
        }
        // Literal pixels up to the next run of two or more.
        std::size_t end = x + 1;
        while (end < row.size() && end - x < LongestPacket && RunLength(row, end) < 2) ++end;
        out.U8(static_cast<std::uint32_t>(end - x - 1));
        for (; x < end; ++x) out.Rgb(row[x]);
    }
}

std::uint32_t RgbAt(const std::byte* at) {
    return std::to_integer<std::uint32_t>(at[0]) << 16 | std::to_integer<std::uint32_t>(at[1]) << 8 |
           std::to_integer<std::uint32_t>(at[2]);
}

// Decodes the rows after the header into `pixels`, row by row; false when a packet runs past its
// row or past the bytes, or bytes are left over.
bool DecodeRows(std::span<const std::byte> coded, std::span<std::uint32_t> pixels, std::size_t width) {
    const std::byte* at = coded.data();
    const std::byte* const end = at + coded.size();
    for (std::size_t rowStart = 0; rowStart < pixels.size(); rowStart += width) {
        std::uint32_t* x = pixels.data() + rowStart;
        std::uint32_t* const rowEnd = x + width;
        while (x < rowEnd) {
            if (at == end) return false;
            const int control = std::to_integer<int>(*at++);
            const bool run = control >= RunFlag;
            const std::size_t count = run ? std::size_t(control - RunFlag + 1) : std::size_t(control + 1);
            const std::size_t stored = run ? 3 : 3 * count;
            if (count > std::size_t(rowEnd - x) || stored > std::size_t(end - at)) return false;
            if (run) {
                std::fill(x, x + count, RgbAt(at));
            } else {
                for (std::size_t i = 0; i < count; ++i) x[i] = RgbAt(at + 3 * i);
            }
            at += stored;
            x += count;
        }
    }
    return at == end;
}

} // namespace

std::vector<std::byte> EncodeStrip(const TStripImage& image, int cell) {
    TWriter out;
    out.U32(Magic);
    out.U16(StripCodingVersion);
    out.U16(static_cast<std::uint32_t>(cell));
    out.U16(static_cast<std::uint32_t>(cell > 0 ? image.Height / cell : 0));
    out.U16(0);
    out.U32(static_cast<std::uint32_t>(image.Width));
    out.U32(static_cast<std::uint32_t>(image.Height));
    const std::span<const std::uint32_t> pixels = image.Pixels;
    for (int y = 0; y < image.Height; ++y)
        EncodeRow(pixels.subspan(std::size_t(y) * std::size_t(image.Width), std::size_t(image.Width)), out);
    return out.Take();
}

std::optional<TCodedStrip> DecodeStrip(std::span<const std::byte> bytes, std::uint64_t maxPixels) {
    TByteReader in(bytes);
    const std::uint32_t magic = in.U32(0);
    const std::uint16_t version = in.U16(4), cell = in.U16(6), frames = in.U16(8), reserved = in.U16(10);
    const std::uint32_t width = in.U32(12), height = in.U32(16);
    if (in.Failed() || magic != Magic || version != StripCodingVersion || reserved != 0 || cell == 0 ||
        frames == 0 || width != cell || std::uint64_t{height} != std::uint64_t{cell} * frames ||
        std::uint64_t{width} * height > maxPixels)
        return std::nullopt;

    TCodedStrip strip{cell, frames, {int(width), int(height), {}}};
    strip.Image.Pixels.resize(std::size_t(width) * height);
    if (!DecodeRows(bytes.subspan(StripCodingHeaderSize), strip.Image.Pixels, width)) return std::nullopt;
    return strip;
}

} // namespace quop
