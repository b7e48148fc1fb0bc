#pragma once
// 24-bit uncompressed Windows bitmaps: what a BITMAP resource holds after its file header.

#include "tools/Image.h"

#include <optional>
#include <string>

namespace quop::art {

// Bottom-up rows of blue, green, red, padded to four bytes, behind a BITMAPINFOHEADER.
bool WriteBmp(const std::string& path, const TImage& image);

// Reads what WriteBmp writes; nothing for any other file.
std::optional<TImage> ReadBmp(const std::string& path);

} // namespace quop::art
