#pragma once
// Every frame of the seven strips, prepared once at start-up for showing on an X display: the
// non-black part of the frame in the server's pixel layout, and the frame's outline as rectangles
// for the shape mask. Showing a frame afterwards copies nothing and computes nothing.

#include "assets/Image.h"
#include "core/Sprites.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quop {

// How the server lays out one pixel of the window's visual.
struct TPixelLayout {
    int BytesPerPixel = 4;
    std::uint32_t RedMask = 0xff0000;
    std::uint32_t GreenMask = 0x00ff00;
    std::uint32_t BlueMask = 0x0000ff;
    bool MostSignificantFirst = false;
    // Where the visual has alpha: pure black is transparent (0), every other colour opaque.
    std::uint32_t AlphaMask = 0;
};

// Same layout as the X protocol's RECTANGLE, so a frame's outline goes out as it is stored.
struct TShapeRect {
    std::int16_t X;
    std::int16_t Y;
    std::uint16_t Width;
    std::uint16_t Height;
};

struct TFramePicture {
    TRect Box;                           // bounding box of the non-black pixels, cell coordinates
    std::span<const std::byte> Pixels;   // Box's pixels, rows from the top, no padding
    std::span<const TShapeRect> Outline; // non-black pixels as y-x banded rectangles, cell coordinates
};

class TFrameImages {
public:
    // Strips of cells `cell` pixels on a side (128 at 100 %, more at a higher scale).
    explicit TFrameImages(const TPixelLayout& layout, int cell = CellSize) : FLayout(layout), FCell(cell) {}
    int Cell() const { return FCell; }

    // Takes the strip's frames; the strip image can be released afterwards. Frames the image is
    // too short for stay empty.
    void Add(TStrip strip, const TStripImage& image);

    // Frame k of the strip; k is kept inside the strip.
    TFramePicture Frame(TStrip strip, int k) const;
    // The first of all frames (0 to 73) that looks exactly like frame k of the strip: frames that
    // look alike share their pixels, and a change between them shows nothing new.
    int Canonical(TStrip strip, int k) const;
    // The first of all frames with exactly the outline of frame k of the strip (in cell
    // coordinates): a change between two of them, at the same place in the cell, leaves the shape.
    int SameOutline(TStrip strip, int k) const;

    // Bytes held, pixels and outlines together.
    std::size_t Footprint() const;

    // Where each frame's box goes in one image holding all of them, rows of boxes at most maxWidth
    // wide; and that image's size.
    struct TAtlas {
        std::array<TPoint, FrameCount> At{};
        int Width = 0;
        int Height = 0;
    };
    TAtlas Pack(int maxWidth) const;

    // Lets the pixels go once they live elsewhere (in the server); boxes and outlines stay.
    void ReleasePixels() { std::vector<std::byte>().swap(FPixels); }

private:
    struct TFrameEntry {
        TRect Box;
        std::size_t PixelOffset = 0;
        std::size_t PixelBytes = 0;
        std::size_t OutlineOffset = 0;
        std::size_t OutlineCount = 0;
        int Canonical = 0;
        int SameOutline = 0;
    };

    void AddFrame(TFrameEntry& entry, const TStripImage& image, int top);
    void AddOutline(TFrameEntry& entry, const TStripImage& image, int top);
    void ShareWithLookalike(int index);
    void ShareOutline(int index);
    void StorePixel(std::uint32_t rgb);

    TPixelLayout FLayout;
    int FCell = CellSize;
    std::array<TFrameEntry, FrameCount> FFrames{};
    std::vector<std::byte> FPixels;
    std::vector<TShapeRect> FOutlines;
};

// A 0x00RRGGBB colour as the layout's pixel value.
std::uint32_t ToPixelValue(const TPixelLayout& layout, std::uint32_t rgb);
// The 0x00RRGGBB colour a pixel value of the layout shows.
std::uint32_t ToRgb(const TPixelLayout& layout, std::uint32_t value);
// Pixels stored in one layout (4 bytes each, as StorePixel leaves them) rewritten in place for
// another with the same bytes per pixel, keeping the rule that black is transparent.
void ConvertPixels(std::span<std::byte> pixels, const TPixelLayout& from, const TPixelLayout& to);

} // namespace quop
