// Any bytes as a coded 200 % strip: a decoded strip is as large as its header says, each pixel a
// 24-bit colour, and coding it again gives a strip that decodes to the same pixels.

#include "assets/ScaledStrips.h"
#include "assets/StripCoding.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(data), size);
    const std::optional<quop::TCodedStrip> strip = quop::DecodeStrip(bytes, quop::MaxScaledStripPixels);
    if (!strip) return 0;
    const quop::TStripImage& image = strip->Image;
    if (image.Width != strip->Cell || image.Height != strip->Cell * strip->Frames ||
        image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height)
        std::abort();
    for (std::uint32_t pixel : image.Pixels)
        if (pixel > 0xFFFFFF) std::abort();
    const auto again = quop::DecodeStrip(quop::EncodeStrip(image, strip->Cell), quop::MaxScaledStripPixels);
    if (!again || again->Image.Pixels != image.Pixels) std::abort();
    return 0;
}
