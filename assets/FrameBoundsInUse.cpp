#include "assets/FrameBoundsInUse.h"

#include "assets/VisibleBox.h"

#include <algorithm>
#include <optional>

namespace quop {

namespace {

bool AllGiven(const TFrameBoundsRead& read) {
    return std::all_of(read.Given.begin(), read.Given.end(), [](bool given) { return given; });
}

} // namespace

TFrameBoundsTable FrameBoundsInUse(const TFrameBoundsRead& read, const TStripSource& strips) {
    TFrameBoundsTable table = read.Table;
    const bool measure = !AllGiven(read);
    for (int s = 0; s < StripCount; ++s) {
        const TStrip strip = static_cast<TStrip>(s);
        std::optional<TStripImage> picture;
        if (measure) picture = strips(strip);
        for (int k = 0; k < StripFrames[s]; ++k) {
            TRect& rect = table.Rects[static_cast<std::size_t>(FirstFrameOf(strip) + k)];
            if (picture) {
                const TRect box = VisibleBox(*picture, CellSize, k);
                if (!read.Given[0]) rect.Left = box.Left;
                if (!read.Given[1]) rect.Top = box.Top;
                if (!read.Given[2]) rect.Right = box.Right;
                if (!read.Given[3]) rect.Bottom = box.Bottom;
            }
            rect = InCell(rect);
        }
    }
    return table;
}

} // namespace quop
