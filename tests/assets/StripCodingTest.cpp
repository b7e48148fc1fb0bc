// The coded form of the 200 % strips: what is coded decodes unchanged and stays small, and bytes
// that are not exactly one coded strip are refused without reading outside them.

#include "assets/StripCoding.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace quop {
namespace {

constexpr std::uint64_t Plenty = 1u << 22;

TStripImage Image(int cell, int frames, const std::function<std::uint32_t(int, int)>& pixel) {
    TStripImage image{cell, cell * frames, {}};
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < cell; ++x) image.Pixels.push_back(pixel(x, y));
    return image;
}

struct TRoundTrip {
    const char* Name;
    int Cell, Frames;
    std::function<std::uint32_t(int, int)> Pixel;
};

// Rows wider than the longest packet, in runs, in literals and mixed.
const TRoundTrip RoundTrips[] = {
    {"all black", 300, 2, [](int, int) { return 0u; }},
    {"every pixel different", 300, 1, [](int x, int y) { return std::uint32_t(x * 977 + y * 131 + 1); }},
    {"runs between single pixels", 260, 3,
     [](int x, int y) { return x % 7 == 0 ? std::uint32_t(x + 1) : (y % 2 ? 0x102030u : 0u); }},
    {"white and one pixel", 1, 1, [](int, int) { return 0xFFFFFFu; }},
};

TEST(StripCoding, WhatIsCodedDecodesUnchanged) {
    for (const TRoundTrip& c : RoundTrips) {
        const TStripImage image = Image(c.Cell, c.Frames, c.Pixel);
        const std::optional<TCodedStrip> decoded = DecodeStrip(EncodeStrip(image, c.Cell), Plenty);
        ASSERT_TRUE(decoded) << c.Name;
        EXPECT_EQ(decoded->Cell, c.Cell) << c.Name;
        EXPECT_EQ(decoded->Frames, c.Frames) << c.Name;
        EXPECT_EQ(decoded->Image.Width, image.Width) << c.Name;
        EXPECT_EQ(decoded->Image.Height, image.Height) << c.Name;
        EXPECT_TRUE(decoded->Image.Pixels == image.Pixels) << c.Name;
    }
}

// The art is mostly black with flat colours: it codes to a small part of its raw 3 bytes a pixel.
TEST(StripCoding, FlatColoursOnBlackCodeSmall) {
    const TStripImage image = Image(256, 4, [](int x, int y) {
        const int cy = y % 256;
        return x > 70 && x < 190 && cy > 60 && cy < 200 ? (x < 130 ? 0x5A9E3Cu : 0xE8D890u) : 0u;
    });
    const std::size_t raw = 3 * image.Pixels.size();
    EXPECT_LT(EncodeStrip(image, 256).size(), raw / 50);
}

std::vector<std::byte> ValidBytes() {
    return EncodeStrip(Image(4, 2, [](int x, int y) { return x == y % 4 ? 0xA0B0C0u : 0u; }), 4);
}

void Set(std::vector<std::byte>& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<std::byte>(value >> (8 * i) & 0xFF);
}

struct TBreak {
    const char* Name;
    std::function<void(std::vector<std::byte>&)> Apply;
    std::uint64_t MaxPixels = Plenty;
};

// The valid strip: 4-pixel cells, two frames; each row a literal of 1 or 2 pixels, then runs.
const TBreak Breaks[] = {
    {"another magic", [](auto& b) { b[0] = std::byte{'X'}; }},
    {"a later version", [](auto& b) { Set(b, 4, 2, 2); }},
    {"the reserved field set", [](auto& b) { Set(b, 10, 1, 2); }},
    {"no cell", [](auto& b) { Set(b, 6, 0, 2), Set(b, 12, 0, 4), Set(b, 16, 0, 4); }},
    {"no frames", [](auto& b) { Set(b, 8, 0, 2), Set(b, 16, 0, 4); }},
    {"wider than the cell", [](auto& b) { Set(b, 12, 5, 4); }},
    {"taller than the frames", [](auto& b) { Set(b, 16, 9, 4); }},
    {"more pixels than allowed", [](auto&) {}, 31},
    {"a huge strip in a few bytes",
     [](auto& b) {
         Set(b, 6, 65535, 2), Set(b, 8, 65535, 2), Set(b, 12, 65535, 4), Set(b, 16, 0xFFFE0001u, 4);
     }},
    {"a run past its row", [](auto& b) { b[StripCodingHeaderSize] = std::byte{128 + 4}; }},
    {"a literal past its row", [](auto& b) { b[StripCodingHeaderSize] = std::byte{4}; }},
    {"a run past the last row", [](auto& b) { b[b.size() - 4] = std::byte{128 + 5}; }},
    {"a byte left over", [](auto& b) { b.push_back(std::byte{0}); }},
};

TEST(StripCoding, BrokenBytesAreRefused) {
    ASSERT_TRUE(DecodeStrip(ValidBytes(), Plenty));
    for (const TBreak& c : Breaks) {
        std::vector<std::byte> bytes = ValidBytes();
        c.Apply(bytes);
        EXPECT_FALSE(DecodeStrip(bytes, c.MaxPixels)) << c.Name;
    }
}

// Every prefix, read from a buffer of exactly its size (a sanitizer build sees any read beyond).
TEST(StripCoding, EveryShortenedStripIsRefused) {
    const std::vector<std::byte> bytes = ValidBytes();
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<std::byte> prefix(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
        EXPECT_FALSE(DecodeStrip(prefix, Plenty)) << size << " of " << bytes.size() << " bytes";
    }
}

} // namespace
} // namespace quop
