#pragma once
// Paints a scene with Cairo.

#include "tools/Scene.h"

#include <cairo.h>

namespace quop::art {

// Paints the outline of the whole silhouette first, then every item from far to near.
void PaintScene(cairo_t* cr, const TScene& scene);

} // namespace quop::art
