#pragma once
// How large the creature's pictures are drawn for its surface. Where the compositor tells a surface
// its preferred fractional scale and can show a buffer at a given logical size (a viewport), the art
// is drawn at the supported scale nearest the preferred one from above (crisp, or finer than the
// screen where none matches) and shown at the creature's logical size. Elsewhere the output's whole
// scale is the buffer's scale, as wl_surface has it. Either way the creature keeps its logical size.

#include "core/Geometry.h"

#include <cstdint>

namespace quop {

struct TBufferScale {
    // Buffer pixels per logical pixel: Numerator / Denominator (5 / 4 at 125 %), in lowest terms.
    int Numerator = 1;
    int Denominator = 1;
    // Brought to its logical size by a viewport (buffer scale 1), not by the buffer's scale.
    bool Viewport = false;

    double Factor() const { return static_cast<double>(Numerator) / Denominator; }
    // The whole logical pixels (cell coordinates) a box of buffer pixels touches.
    TRect LogicalBox(const TRect& buffer) const;
    // The whole buffer pixels a logical box touches.
    TRect BufferBox(const TRect& logical) const;
    // The logical box's exact part of the buffer BufferBox gave, from that buffer's corner, in
    // 256ths of a buffer pixel (wl_fixed_t's unit): what a viewport shows at the logical size, so
    // each buffer pixel covers the same screen pixels at every edge.
    TRect SourceOf(const TRect& logical) const;

    friend bool operator==(const TBufferScale&, const TBufferScale&) = default;
};

// An output's scale in 120ths from its current mode's size and its logical size (either way round:
// a turned output swaps them); 0 where either is not known.
std::uint32_t OutputScale120(int modeWidth, int modeHeight, int logicalWidth, int logicalHeight);
// For a preferred scale in 120ths (wp_fractional_scale_v1's): the smallest supported scale at least
// as large, else the largest; shown through a viewport. Nothing sensible (0) is taken for 100 %.
TBufferScale FractionalBufferScale(std::uint32_t preferred120);
// For an output's whole scale, where the compositor tells no fractional one: that scale as the
// buffer's (within the supported ones).
TBufferScale WholeBufferScale(int outputScale);

} // namespace quop
