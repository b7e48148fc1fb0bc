#pragma once
// Scenes to opaque pictures whose only transparent colour is pure black.

#include "tools/Image.h"
#include "tools/Scene.h"

namespace quop::art {

// Paints the scene antialiased, then makes every pixel either opaque or pure black: a colour key
// shows no partial coverage, and blending the edge into black would leave a dark halo. Black
// enclosed by the creature is filled, as it would show as holes. `scale` enlarges the scene, whose
// coordinates are those of a 100 % cell, lines and outlines included.
TImage Rasterize(const TScene& scene, int width, int height, double scale = 1);

} // namespace quop::art
