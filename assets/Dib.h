#pragma once
// Decoding a packed DIB, the form a bitmap resource takes: a BITMAPINFOHEADER (or a later,
// longer version), then colour masks or a palette, then the pixel rows.

#include "assets/Image.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace quop {

// Decodes BI_RGB at 1, 4, 8, 16, 24 and 32 bits per pixel and BI_BITFIELDS at 16 and 32, rows
// bottom-up or top-down. Nothing for any other format, a DIB whose parts do not all lie inside the
// bytes, or one of more than maxPixels pixels.
std::optional<TStripImage> DecodeDib(std::span<const std::byte> dib, std::uint64_t maxPixels);

} // namespace quop
