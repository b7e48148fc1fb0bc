#pragma once
// Opaque RGB pictures; pure black is the transparent colour of the program.

#include <cstdint>
#include <vector>

namespace quop::art {

struct TRgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const TRgb&) const = default;
    bool IsBlack() const { return r == 0 && g == 0 && b == 0; }
};

struct TImage {
    int Width = 0, Height = 0;
    std::vector<TRgb> Pixels; // row by row from the top

    TImage() = default;
    TImage(int width, int height) : Width(width), Height(height), Pixels(std::size_t(width) * height) {}
    TRgb& At(int x, int y) { return Pixels[std::size_t(y) * Width + x]; }
    const TRgb& At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
};

// Bounding box of the non-black pixels, right and bottom exclusive; all zero for an empty picture.
struct TBox {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TBox&) const = default;
};
TBox VisibleBounds(const TImage& image, int top = 0, int height = -1);

TImage MirrorLeftRight(const TImage& image);

// Moves the picture down by `rows` (up when negative), filling with black.
TImage ShiftDown(const TImage& image, int rows);

// The pictures one above the other.
TImage Stack(const std::vector<TImage>& frames);

} // namespace quop::art
