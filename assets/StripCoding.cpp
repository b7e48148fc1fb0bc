#include "assets/StripCoding.h"

#include "assets/ByteReader.h"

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

std::uint32_t RgbAt(std::span<const std::byte> bytes, std::size_t i) {
    return std::to_integer<std::uint32_t>(bytes[i]) << 16 |
           std::to_integer<std::uint32_t>(bytes[i + 1]) << 8 | std::to_integer<std::uint32_t>(bytes[i + 2]);
}

// Decodes one row at `at`; false when a packet runs past the row or past the bytes.
bool DecodeRow(TByteReader& in, std::uint64_t& at, std::span<std::uint32_t> row) {
    std::size_t x = 0;
    while (x < row.size()) {
        const std::span<const std::byte> head = in.Bytes(at, 1);
        if (head.empty()) return false;
        const int control = std::to_integer<int>(head[0]);
        const bool run = control >= RunFlag;
        const std::size_t count = run ? std::size_t(control - RunFlag + 1) : std::size_t(control + 1);
        if (count > row.size() - x) return false;
        const std::size_t stored = run ? 1 : count;
        const std::span<const std::byte> pixels = in.Bytes(at + 1, 3 * stored);
        if (pixels.empty()) return false;
        for (std::size_t i = 0; i < count; ++i) row[x + i] = RgbAt(pixels, run ? 0 : 3 * i);
        at += 1 + 3 * stored;
        x += count;
    }
    return true;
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
    const std::span<std::uint32_t> pixels = strip.Image.Pixels;
    std::uint64_t at = StripCodingHeaderSize;
    for (std::uint32_t y = 0; y < height; ++y)
        if (!DecodeRow(in, at, pixels.subspan(std::size_t(y) * width, width))) return std::nullopt;
    if (at != in.Size()) return std::nullopt;
    return strip;
}

} // namespace quop
