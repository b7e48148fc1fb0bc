#include "tools/Fly.h"

#include "tools/Palette.h"

#include <cmath>
#include <numbers>

namespace quop::art {

namespace {
constexpr double Front = 200; // nearer than any part of the frog
} // namespace

void AddFlyTo(TScene& scene, TPoint f, double wingPhase) {
    const double beat = std::sin(2 * std::numbers::pi * wingPhase);
    std::vector<TOutline> wings;
    for (double side : {-1.0, 1.0})
        wings.push_back(Ellipse2({f.x + side * 2.6, f.y - 3.4}, 2.3, 3.8, side * (0.5 + 0.35 * beat)));
    scene.Add(FillItem(std::move(wings), palette::FlyWing, Front, 0.9, true));
    scene.Add(FillItem({Ellipse2(f, 4, 2.9)}, palette::FlyBody, Front + 0.5, 0.9, true));
    scene.Add(
        FillItem({Ellipse2({f.x - 3.2, f.y + 0.3}, 1.7, 1.7)}, palette::FlyEye, Front + 0.6, 0.7, false));
    scene.Add(FillItem({Ellipse2({f.x + 0.9, f.y - 1}, 1, 0.8)}, palette::Shine, Front + 0.7, 0, false));
}

} // namespace quop::art
