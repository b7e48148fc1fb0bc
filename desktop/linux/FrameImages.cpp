#include "desktop/linux/FrameImages.h"

#include <algorithm>
#include <bit>

namespace quop {

namespace {

constexpr std::uint32_t Black = 0;

// Places an 8-bit channel into a contiguous mask of any width.
std::uint32_t Channel(std::uint32_t value8, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int shift = std::countr_zero(mask);
    const int width = std::popcount(mask);
    const std::uint32_t scaled = width >= 8 ? value8 << (width - 8) : value8 >> (8 - width);
    return (scaled << shift) & mask;
}

// The 8-bit channel a contiguous mask of any width holds.
std::uint32_t Channel8(std::uint32_t value, std::uint32_t mask) {
    if (mask == 0) return 0;
    const int width = std::popcount(mask);
    const std::uint32_t raw = (value & mask) >> std::countr_zero(mask);
    return width >= 8 ? raw >> (width - 8) : raw << (8 - width);
}

int ByteIndex(const TPixelLayout& layout, int i) {
    return layout.MostSignificantFirst ? layout.BytesPerPixel - 1 - i : i;
}

} // namespace

std::uint32_t ToPixelValue(const TPixelLayout& layout, std::uint32_t rgb) {
    const std::uint32_t alpha = (rgb & 0xffffff) == Black ? 0 : layout.AlphaMask;
    return Channel((rgb >> 16) & 0xff, layout.RedMask) | Channel((rgb >> 8) & 0xff, layout.GreenMask) |
           Channel(rgb & 0xff, layout.BlueMask) | alpha;
}

std::uint32_t ToRgb(const TPixelLayout& layout, std::uint32_t value) {
    return Channel8(value, layout.RedMask) << 16 | Channel8(value, layout.GreenMask) << 8 |
           Channel8(value, layout.BlueMask);
}

void ConvertPixels(std::span<std::byte> pixels, const TPixelLayout& from, const TPixelLayout& to) {
    const std::size_t size = static_cast<std::size_t>(from.BytesPerPixel);
    for (std::size_t at = 0; at + size <= pixels.size(); at += size) {
        std::uint32_t value = 0;
        for (int i = 0; i < from.BytesPerPixel; ++i)
            value |= std::to_integer<std::uint32_t>(pixels[at + static_cast<std::size_t>(ByteIndex(from, i))])
                     << (8 * i);
        value = ToPixelValue(to, ToRgb(from, value));
        for (int i = 0; i < to.BytesPerPixel; ++i)
            pixels[at + static_cast<std::size_t>(ByteIndex(to, i))] =
                static_cast<std::byte>((value >> (8 * i)) & 0xff);
    }
}

void TFrameImages::StorePixel(std::uint32_t rgb) {
    const std::uint32_t value = ToPixelValue(FLayout, rgb);
    for (int i = 0; i < FLayout.BytesPerPixel; ++i)
        FPixels.push_back(static_cast<std::byte>((value >> (8 * ByteIndex(FLayout, i))) & 0xff));
}

void TFrameImages::Add(TStrip strip, const TStripImage& image) {
    for (int k = 0; k < StripFrames[strip]; ++k) {
        const int index = FirstFrameOf(strip) + k;
        TFrameEntry& entry = FFrames[index];
        entry = {};
        entry.Canonical = index;
        entry.SameOutline = index;
        const int top = FCell * k;
        if (image.Width < FCell || image.Height < top + FCell) continue;
        AddFrame(entry, image, top);
        AddOutline(entry, image, top);
        ShareWithLookalike(index);
        ShareOutline(index);
    }
    FPixels.shrink_to_fit();
    FOutlines.shrink_to_fit();
}

void TFrameImages::AddFrame(TFrameEntry& entry, const TStripImage& image, int top) {
    TRect box{FCell, FCell, 0, 0};
    for (int y = 0; y < FCell; ++y)
        for (int x = 0; x < FCell; ++x)
            if (image.At(x, top + y) != Black) {
                box.Left = std::min(box.Left, x);
                box.Top = std::min(box.Top, y);
                box.Right = std::max(box.Right, x + 1);
                box.Bottom = std::max(box.Bottom, y + 1);
            }
    if (box.Right <= box.Left) return; // an empty frame shows nothing
    entry.Box = box;
    entry.PixelOffset = FPixels.size();
    for (int y = box.Top; y < box.Bottom; ++y)
        for (int x = box.Left; x < box.Right; ++x) StorePixel(image.At(x, top + y));
    entry.PixelBytes = FPixels.size() - entry.PixelOffset;
}

void TFrameImages::AddOutline(TFrameEntry& entry, const TStripImage& image, int top) {
    entry.OutlineOffset = FOutlines.size();
    std::size_t bandStart = FOutlines.size(); // first run of the band the previous row joined
    std::size_t rowStart = FOutlines.size();
    for (int y = entry.Box.Top; y < entry.Box.Bottom; ++y) {
        rowStart = FOutlines.size();
        for (int x = 0; x < FCell;) {
            if (image.At(x, top + y) == Black) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < FCell && image.At(x, top + y) != Black) ++x;
            FOutlines.push_back({static_cast<std::int16_t>(start), static_cast<std::int16_t>(y),
                                 static_cast<std::uint16_t>(x - start), 1});
        }
        // A row with the same runs as the band above it makes that band one row taller.
        const std::size_t runs = FOutlines.size() - rowStart;
        const std::size_t bandRuns = rowStart - bandStart;
        const bool same =
            runs > 0 && runs == bandRuns && FOutlines[bandStart].Y + FOutlines[bandStart].Height == y &&
            std::equal(
                FOutlines.begin() + static_cast<std::ptrdiff_t>(rowStart), FOutlines.end(),
                FOutlines.begin() + static_cast<std::ptrdiff_t>(bandStart),
                [](const TShapeRect& a, const TShapeRect& b) { return a.X == b.X && a.Width == b.Width; });
        if (same) {
            for (std::size_t i = bandStart; i < rowStart; ++i) ++FOutlines[i].Height;
            FOutlines.resize(rowStart);
        } else {
            bandStart = rowStart;
        }
    }
    entry.OutlineCount = FOutlines.size() - entry.OutlineOffset;
}

// The frame just added is dropped again when an earlier frame has the same pixels.
void TFrameImages::ShareWithLookalike(int index) {
    TFrameEntry& added = FFrames[index];
    if (added.PixelBytes == 0) return;
    const std::span<const std::byte> all(FPixels);
    const auto mine = all.subspan(added.PixelOffset, added.PixelBytes);
    for (int earlier = 0; earlier < FrameCount; ++earlier) {
        const TFrameEntry& other = FFrames[earlier];
        if (earlier == index || other.Canonical != earlier || other.PixelBytes != added.PixelBytes ||
            other.Box != added.Box)
            continue;
        const auto theirs = all.subspan(other.PixelOffset, other.PixelBytes);
        if (!std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end())) continue;
        // The same pixels make the same outline.
        FPixels.resize(added.PixelOffset);
        FOutlines.resize(added.OutlineOffset);
        added = other;
        added.Canonical = earlier;
        return;
    }
}

// Frames of one pose differ often only in colour (a blink, a throat): their outline is kept once.
void TFrameImages::ShareOutline(int index) {
    TFrameEntry& added = FFrames[index];
    if (added.Canonical != index) return; // shares its lookalike's outline already
    const std::span<const TShapeRect> all(FOutlines);
    const auto mine = all.subspan(added.OutlineOffset, added.OutlineCount);
    const auto same = [](const TShapeRect& a, const TShapeRect& b) {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    };
    for (int earlier = 0; earlier < FrameCount; ++earlier) {
        const TFrameEntry& other = FFrames[earlier];
        if (earlier == index || other.SameOutline != earlier || other.OutlineCount != added.OutlineCount)
            continue;
        const auto theirs = all.subspan(other.OutlineOffset, other.OutlineCount);
        if (!std::equal(mine.begin(), mine.end(), theirs.begin(), theirs.end(), same)) continue;
        if (added.OutlineCount > 0) FOutlines.resize(added.OutlineOffset);
        added.OutlineOffset = other.OutlineOffset;
        added.SameOutline = earlier;
        return;
    }
}

int TFrameImages::SameOutline(TStrip strip, int k) const {
    return FFrames[FirstFrameOf(strip) + std::clamp(k, 0, StripFrames[strip] - 1)].SameOutline;
}

int TFrameImages::Canonical(TStrip strip, int k) const {
    return FFrames[FirstFrameOf(strip) + std::clamp(k, 0, StripFrames[strip] - 1)].Canonical;
}

TFramePicture TFrameImages::Frame(TStrip strip, int k) const {
    const TFrameEntry& entry = FFrames[FirstFrameOf(strip) + std::clamp(k, 0, StripFrames[strip] - 1)];
    const std::span<const std::byte> pixels =
        FPixels.empty() ? std::span<const std::byte>()
                        : std::span(FPixels).subspan(entry.PixelOffset, entry.PixelBytes);
    return {entry.Box, pixels,
            std::span<const TShapeRect>(FOutlines).subspan(entry.OutlineOffset, entry.OutlineCount)};
}

TFrameImages::TAtlas TFrameImages::Pack(int maxWidth) const {
    TAtlas atlas;
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (std::size_t i = 0; i < FFrames.size(); ++i) {
        if (FFrames[i].Canonical != static_cast<int>(i)) continue; // placed with its lookalike
        const TRect& box = FFrames[i].Box;
        const int width = box.Right - box.Left;
        const int height = box.Bottom - box.Top;
        if (x > 0 && x + width > maxWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        atlas.At[i] = {x, y};
        x += width;
        rowHeight = std::max(rowHeight, height);
        atlas.Width = std::max(atlas.Width, x);
    }
    atlas.Height = y + rowHeight;
    for (std::size_t i = 0; i < FFrames.size(); ++i)
        atlas.At[i] = atlas.At[static_cast<std::size_t>(FFrames[i].Canonical)];
    return atlas;
}

std::size_t TFrameImages::Footprint() const {
    return FPixels.capacity() + FOutlines.capacity() * sizeof(TShapeRect) + sizeof *this;
}

} // namespace quop
