#pragma once
// A decoded bitmap: one 0x00RRGGBB value per pixel, rows from the top. Pure black is transparent.

#include <cstdint>
#include <vector>

namespace quop {

struct TStripImage {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint32_t> Pixels; // Width * Height, row by row from the top

    std::uint32_t At(int x, int y) const {
        return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) +
                      static_cast<std::size_t>(x)];
    }
};

} // namespace quop
