#pragma once
// The frog's colours. None is pure black, the transparent colour; the darkest is the outline's.

#include "tools/Scene.h"

namespace quop::art::palette {

constexpr TColour Skin{112, 196, 72};
constexpr TColour SkinFar{84, 156, 58};
constexpr TColour Spot{74, 146, 56};
constexpr TColour Gloss{150, 218, 104, 0.8};
constexpr TColour Belly{238, 240, 182};
constexpr TColour Ink{26, 60, 32};
constexpr TColour EyeWhite{252, 252, 244};
constexpr TColour Pupil{38, 44, 44};
constexpr TColour Shine{255, 255, 255};
constexpr TColour Blush{255, 140, 160, 0.8};
constexpr TColour Sac{250, 236, 184};
constexpr TColour Tongue{236, 102, 126};
constexpr TColour MouthInside{150, 46, 66};
constexpr TColour FlyBody{72, 76, 96};
constexpr TColour FlyWing{214, 230, 246};
constexpr TColour FlyEye{196, 60, 60};

} // namespace quop::art::palette
