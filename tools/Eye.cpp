#include "tools/Eye.h"

#include "tools/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quop::art {

namespace {

// A lid's edge across an eye: height `edge` at the sides, `sag` lower in the middle.
TOutline Curve(TPoint c, double r, double edge, double sag) {
    TOutline out;
    for (int i = 0; i <= 16; ++i) {
        const double t = -1 + i / 8.0;
        out.push_back({c.x + t * (r + 2), edge + sag * (1 - t * t)});
    }
    return out;
}

// A shut, smiling eye: an upturned arc with its ends at `bottom`.
TOutline Arc(TPoint c, double halfWidth, double bottom) {
    TOutline out;
    for (int i = 0; i <= 16; ++i) {
        const double a = std::numbers::pi * i / 16;
        out.push_back({c.x - halfWidth * std::cos(a), bottom - 0.8 * halfWidth * std::sin(a)});
    }
    return out;
}

// A lid reaching from beyond the ball to its edge; `beyond` is the side it comes from (-1 top).
TOutline Lid(TPoint c, double r, double edge, double sag, double beyond) {
    TOutline cover = Curve(c, r, edge, sag);
    cover.push_back({c.x + r + 2, c.y + beyond * (r + 2)});
    cover.push_back({c.x - r - 2, c.y + beyond * (r + 2)});
    return cover;
}

} // namespace

void AddEyeTo(TScene& scene, const TEye& eye, const TEyeLook& look) {
    const double depth = eye.Bump.Centre.z;
    const TOutline bump = Silhouette(eye.Bump);
    scene.Add(FillItem({bump}, eye.Skin, depth, eye.Contour, true));
    const TPoint c = {eye.Ball.Centre.x, eye.Ball.Centre.y};
    const double r = eye.BallRadius;
    if (look.Happy) {
        TItem shut = LineItem(Arc(c, 0.62 * r, c.y + 0.3 * r), palette::Ink, 1.7, depth + 0.05);
        shut.Clip.push_back(bump);
        scene.Add(std::move(shut));
        return;
    }
    const TOutline white = Silhouette(eye.Ball);
    scene.Add(FillItem({white}, palette::EyeWhite, depth + 0.01, eye.Contour * 0.8, false));
    auto onBall = [&](TItem item, double above) {
        item.Depth = depth + above;
        item.Clip.push_back(white);
        scene.Add(std::move(item));
    };

    // The pupil lies on the ball toward the gaze, foreshortened as it turns away.
    const TVec3 gaze = Normalized(look.Gaze);
    const double angle = std::hypot(gaze.x, gaze.y) > 1e-6 ? std::atan2(gaze.y, gaze.x) : 0;
    const TPoint pupil = {c.x + 0.45 * r * gaze.x, c.y + 0.45 * r * gaze.y};
    const double pr = 0.56 * r;
    onBall(FillItem({Ellipse2(pupil, pr * std::max(gaze.z, 0.7), pr, angle)}, palette::Pupil, 0, 0, false),
           0.02);
    onBall(FillItem({Ellipse2({pupil.x + eye.Outward * 0.3 * pr, pupil.y - 0.38 * pr}, 0.32 * pr, 0.32 * pr)},
                    palette::Shine, 0, 0, false),
           0.03);

    if (look.Open <= 0) { // shut: the lid covers the eye, its edge a sleepy curve
        onBall(FillItem({Ellipse2(c, r + 2, r + 2)}, eye.Skin, 0, 0, false), 0.04);
        onBall(LineItem(Curve(c, 0.8 * r - 2, c.y + 0.05 * r, 0.3 * r), palette::Ink, 1.5, 0), 0.05);
        return;
    }
    if (look.Open < 1) {
        const double edge = c.y - r + (1 - look.Open) * 1.15 * r;
        const double sag = 0.35 * r * (1 - look.Open);
        onBall(FillItem({Lid(c, r, edge, sag, -1)}, eye.Skin, 0, 0, false), 0.04);
        onBall(LineItem(Curve(c, r, edge, sag), palette::Ink, 1.4, 0), 0.05);
    }
    if (look.LowerLid > 0) {
        const double edge = c.y + r - look.LowerLid * r;
        onBall(FillItem({Lid(c, r, edge, -0.2 * r, 1)}, eye.Skin, 0, 0, false), 0.04);
        onBall(LineItem(Curve(c, r, edge, -0.2 * r), palette::Ink, 1.1, 0), 0.05);
    }
}

} // namespace quop::art
