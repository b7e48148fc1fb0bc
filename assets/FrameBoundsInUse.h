#pragma once
// The frame bounds the program places its window by, from what the frame-bounds file gave: a
// position the file never gave a value (a missing or empty file) is the frame's visible box
// measured from the art, so the frog looks as with a good file; and every value is clamped to
// the cell, so no placement sum can overflow whatever the file holds.

#include "assets/FrameBoundsFile.h"
#include "assets/Image.h"

#include <functional>

namespace quop {

// The strip's picture at 100 % (128-pixel cells); asked at most once per strip, and only when the
// file left a position without a value.
using TStripSource = std::function<TStripImage(TStrip strip)>;

TFrameBoundsTable FrameBoundsInUse(const TFrameBoundsRead& read, const TStripSource& strips);

} // namespace quop
