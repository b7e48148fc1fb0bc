#include "assets/Dib.h"
#include "tests/assets/fixtures/TestDib.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

namespace quop {
namespace {

using test::TDibSpec;

constexpr std::uint64_t Unlimited = std::numeric_limits<std::uint64_t>::max();

std::string Describe(const TDibSpec& spec) {
    return std::to_string(spec.Width) + "x" + std::to_string(spec.Height) + " " + std::to_string(spec.Bits) +
           " bits" + (spec.TopDown ? " top-down" : "") + (spec.Bitfields ? " bitfields" : "") + " header " +
           std::to_string(spec.HeaderSize);
}

void ExpectDecodes(const TDibSpec& spec) {
    const std::optional<TStripImage> image = DecodeDib(test::MakeDib(spec), Unlimited);
    ASSERT_TRUE(image) << Describe(spec);
    ASSERT_EQ(image->Width, spec.Width) << Describe(spec);
    ASSERT_EQ(image->Height, spec.Height) << Describe(spec);
    int wrong = 0;
    for (int y = 0; y < spec.Height; ++y)
        for (int x = 0; x < spec.Width; ++x)
            if (image->At(x, y) != test::ExpectedPixel(spec, x, y) && ++wrong <= 3)
                ADD_FAILURE() << Describe(spec) << " at (" << x << ", " << y << "): " << std::hex
                              << image->At(x, y) << " instead of " << test::ExpectedPixel(spec, x, y);
}

TEST(Dib, EveryDepthAndRowOrderDecodes) {
    // Odd widths give rows that need padding to four bytes.
    const TDibSpec specs[] = {
        {13, 6, 1, false, false, 40},   {13, 6, 1, true, false, 40},   {9, 5, 4, false, false, 40},
        {9, 5, 4, true, false, 40},     {7, 300, 8, false, false, 40}, {7, 5, 8, true, false, 40},
        {5, 4, 16, false, false, 40},   {5, 4, 16, false, true, 40},   {5, 4, 16, true, true, 124},
        {5, 260, 24, false, false, 40}, {5, 4, 24, true, false, 40},   {128, 256, 24, false, false, 40},
        {6, 4, 32, false, false, 40},   {6, 4, 32, true, false, 40},   {6, 4, 32, false, true, 40},
        {6, 4, 32, false, true, 108},   {6, 4, 32, true, true, 124},   {6, 4, 24, false, false, 124},
    };
    for (const TDibSpec& spec : specs) ExpectDecodes(spec);
}

void SetU32(std::vector<std::byte>& dib, std::size_t offset, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) dib[offset + i] = static_cast<std::byte>(value >> (8 * i) & 0xFF);
}

void SetU16(std::vector<std::byte>& dib, std::size_t offset, std::uint16_t value) {
    dib[offset] = static_cast<std::byte>(value & 0xFF);
    dib[offset + 1] = static_cast<std::byte>(value >> 8);
}

TEST(Dib, ABrokenOrUnsupportedDibDecodesToNothing) {
    using TDib = std::vector<std::byte>;
    const struct {
        const char* Name;
        TDibSpec Spec;
        std::function<void(TDib&)> Break;
    } cases[] = {
        {"core header", {}, [](TDib& d) { SetU32(d, 0, 12); }},
        {"header past the end",
         {8, 2, 24},
         [](TDib& d) { SetU32(d, 0, static_cast<std::uint32_t>(d.size()) + 1); }},
        {"huge header", {}, [](TDib& d) { SetU32(d, 0, 0xFFFFFFFF); }},
        {"zero width", {}, [](TDib& d) { SetU32(d, 4, 0); }},
        {"negative width", {}, [](TDib& d) { SetU32(d, 4, static_cast<std::uint32_t>(-128)); }},
        {"zero height", {}, [](TDib& d) { SetU32(d, 8, 0); }},
        {"most negative height", {}, [](TDib& d) { SetU32(d, 8, 0x80000000); }},
        {"2 bits", {}, [](TDib& d) { SetU16(d, 14, 2); }},
        {"0 bits", {}, [](TDib& d) { SetU16(d, 14, 0); }},
        {"48 bits", {}, [](TDib& d) { SetU16(d, 14, 48); }},
        {"run-length", {128, 128, 8}, [](TDib& d) { SetU32(d, 16, 1); }},
        {"bitfields at 24 bits", {}, [](TDib& d) { SetU32(d, 16, 3); }},
        {"JPEG", {}, [](TDib& d) { SetU32(d, 16, 4); }},
        {"one pixel byte short", {}, [](TDib& d) { d.pop_back(); }},
        {"header only", {}, [](TDib& d) { d.resize(40); }},
        {"empty", {}, [](TDib& d) { d.clear(); }},
        {"masks cut off", {4, 1, 32, false, true}, [](TDib& d) { d.resize(44); }},
        {"palette cut off", {4, 1, 8}, [](TDib& d) { d.resize(40 + 4 * 100); }},
        {"colour table of 2^32 entries", {}, [](TDib& d) { SetU32(d, 32, 0xFFFFFFFF); }},
        {"width and height at their largest",
         {},
         [](TDib& d) { SetU32(d, 4, 0x7FFFFFFF), SetU32(d, 8, 0x7FFFFFFF); }},
    };
    for (const auto& c : cases) {
        TDib dib = test::MakeDib(c.Spec);
        c.Break(dib);
        EXPECT_FALSE(DecodeDib(dib, Unlimited)) << c.Name;
    }
}

TEST(Dib, ThePixelCapCountsWidthTimesHeight) {
    const TDibSpec spec{128, 640, 24};
    const std::vector<std::byte> dib = test::MakeDib(spec);
    EXPECT_TRUE(DecodeDib(dib, 128 * 640));
    EXPECT_FALSE(DecodeDib(dib, 128 * 640 - 1));
}

TEST(Dib, AShortPaletteMakesIndicesPastItBlackAndThePixelsFollowIt) {
    // 8 bits, two colours used: red and green, then one row of indices 1, 5, 0.
    std::vector<std::byte> dib = test::MakeDib({3, 1, 8});
    SetU32(dib, 32, 2);
    dib.resize(40);
    for (std::uint32_t colour : {0x00FF0000u, 0x0000FF00u})
        dib.resize(dib.size() + 4), SetU32(dib, dib.size() - 4, colour);
    for (int index : {1, 5, 0, 0}) dib.push_back(static_cast<std::byte>(index));
    const std::optional<TStripImage> image = DecodeDib(dib, Unlimited);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Pixels, (std::vector<std::uint32_t>{0x00FF00, 0, 0xFF0000}));
}

} // namespace
} // namespace quop
