// Any bytes as a bitmap resource: a decoded image holds exactly its pixels, each a 24-bit colour.

#include "assets/Dib.h"
#include "assets/Strips.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::byte> dib(reinterpret_cast<const std::byte*>(data), size);
    const std::optional<quop::TStripImage> image = quop::DecodeDib(dib, quop::MaxStripPixels);
    if (!image) return 0;
    if (image->Width <= 0 || image->Height <= 0 ||
        image->Pixels.size() != static_cast<std::size_t>(image->Width) * image->Height)
        std::abort();
    for (std::uint32_t pixel : image->Pixels)
        if (pixel > 0xFFFFFF) std::abort();
    return 0;
}
