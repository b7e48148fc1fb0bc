#include "tools/Frog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quop::art {

namespace {

constexpr double Size = 1.25;          // cell pixels per frog unit
constexpr double GroundRow = 82 - 2.4; // the outline under the feet ends on row 82
constexpr double CentreColumn = 64;
constexpr double ProfileCentreX = 1; // frog-space x drawn on the centre column in profile
constexpr double InkWidth = 1.1;     // inner contours, outside their shapes
constexpr double OutlineReach = 1.3; // the silhouette's outline beyond the shapes

namespace palette {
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
} // namespace palette

constexpr double Radians(double degrees) {
    return degrees * std::numbers::pi / 180.0;
}

TColour Mix(TColour a, TColour b, double t) {
    auto channel = [t](std::uint8_t x, std::uint8_t y) {
        return static_cast<std::uint8_t>(std::lround(x + (y - x) * std::clamp(t, 0.0, 1.0)));
    };
    return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b), a.a};
}

TAffine ViewOf(double yawDegrees) {
    const double s = std::sin(Radians(yawDegrees)), c = std::cos(Radians(yawDegrees));
    TAffine v;
    v.Linear = Scale(Size, Size, Size) * TMat3{{{-s, 0, c}, {0, -1, 0}, {c, 0, s}}};
    v.Offset = {CentreColumn + Size * s * ProfileCentreX, GroundRow, 0};
    return v;
}

// Squash and stretch, then tip, about the hips; then move.
TAffine BodyOf(const TFrogPose& pose) {
    const TVec3 pivot = {-8, 8, 0};
    const double thin = 1 / std::sqrt(pose.Stretch);
    TAffine a;
    a.Linear = Pitch(pose.BodyPitch) * Scale(thin, pose.Stretch, thin);
    a.Offset = pose.BodyShift + pivot - a.Linear * pivot;
    return a;
}

TItem FillItem(std::vector<TOutline> shapes, TColour colour, double depth, double contour, bool outlined) {
    TItem item;
    item.Kind = TItem::Fill;
    item.Shapes = std::move(shapes);
    item.Colour = colour;
    item.Depth = depth;
    item.Width = contour;
    item.Outlined = outlined;
    return item;
}

TItem LineItem(TOutline points, TColour colour, double width, double depth) {
    TItem item;
    item.Kind = TItem::Line;
    item.Shapes = {std::move(points)};
    item.Colour = colour;
    item.Width = width;
    item.Depth = depth;
    return item;
}

TOutline Ellipse2(TPoint centre, double rx, double ry, double angle = 0, int samples = 48) {
    TOutline out;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * std::numbers::pi * i / samples;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        out.push_back({centre.x + c * x - s * y, centre.y + s * x + c * y});
    }
    return out;
}

// The knee (or elbow) of a two-bone limb from `root` toward `end`, bending toward `hint`. A target
// out of reach moves to the end of the straightened limb.
TVec3 Bend(TVec3 root, TVec3& end, double upper, double lower, TVec3 hint) {
    TVec3 along = end - root;
    double d = Length(along);
    const TVec3 u = Normalized(along);
    d = std::clamp(d, std::fabs(upper - lower) + 0.01, upper + lower - 0.01);
    end = root + d * u;
    const double a = (upper * upper - lower * lower + d * d) / (2 * d);
    const double h = std::sqrt(std::max(upper * upper - a * a, 0.0));
    const double k = hint.x * u.x + hint.y * u.y + hint.z * u.z;
    const TVec3 across = Normalized(hint - k * u);
    return root + a * u + h * across;
}

// Turns a frog-space direction about the vertical.
TVec3 Splay(TVec3 dir, double degrees) {
    const double c = std::cos(Radians(degrees)), s = std::sin(Radians(degrees));
    return {c * dir.x - s * dir.z, dir.y, s * dir.x + c * dir.z};
}

class TFrogBuilder {
public:
    explicit TFrogBuilder(const TFrogPose& pose)
        : Pose(pose), View(ViewOf(pose.Yaw)), BodyMove(BodyOf(pose)), Body(View * BodyMove) {
        Scene.Outline = palette::Ink;
        Scene.OutlineWidth = OutlineReach;
    }

    TScene Build() {
        AddTrunk();
        for (double side : {-1.0, 1.0}) {
            AddHindLeg(side);
            AddFrontLeg(side);
            AddEye(side);
        }
        AddSac();
        AddTongue();
        AddFly();
        return std::move(Scene);
    }

private:
    const TFrogPose& Pose;
    TAffine View;     // frog space to cell
    TAffine BodyMove; // body space to frog space
    TAffine Body;     // body space to cell
    TScene Scene;
    TEllipsoid Head{};
    TOutline Trunk;
    double TrunkDepth = 0;

    double ZOf(TVec3 frogPoint) const { return View.Apply(frogPoint).z; }

    // The far side darkens as the frog turns its side to the viewer.
    TColour SkinFor(double side) const {
        return side < 0 ? Mix(palette::Skin, palette::SkinFar, std::sin(Radians(Pose.Yaw))) : palette::Skin;
    }

    void AddOnTrunk(TItem item, double above) {
        item.Depth = TrunkDepth + above;
        item.Clip.push_back(Trunk);
        Scene.Add(std::move(item));
    }

    void AddPatch(const TEllipsoid& on, TVec3 dir, double radius, TColour colour, double above) {
        const TSurfacePoint at = SurfaceAt(on, dir);
        if (at.Normal.z > 0.1) AddOnTrunk(FillItem({Patch(at, radius)}, colour, 0, 0, false), above);
    }

    void AddTrunk() {
        const TEllipsoid body = MakeEllipsoid(Body, {-4, 15, 0}, {18, 13.5, 15.5}, 24);
        Head = MakeEllipsoid(Body, {10, 24.5, 0}, {13, 11, 18});
        Trunk = Hull({body, Head});
        TrunkDepth = Body.Apply({2, 16, 0}).z;
        Scene.Add(FillItem({Trunk}, palette::Skin, TrunkDepth, InkWidth, true));

        const TEllipsoid belly = MakeEllipsoid(Body, {6, 8, 0}, {15, 10, 13}, 25);
        AddOnTrunk(FillItem({Silhouette(belly)}, palette::Belly, 0, 0, false), 0.05);
        AddPatch(Head, {-0.1, 0.9, 0.3}, 5.5, palette::Gloss, 0.08);
        AddPatch(body, {-0.3, 0.9, 0.35}, 5.5, palette::Gloss, 0.08);

        constexpr std::array<std::pair<TVec3, double>, 5> spots = {{{{-0.35, 0.8, 0.45}, 3.0},
                                                                    {{0.1, 0.95, -0.3}, 2.4},
                                                                    {{-0.7, 0.55, -0.4}, 2.8},
                                                                    {{-0.6, 0.45, 0.65}, 2.3},
                                                                    {{-0.05, 0.7, 0.7}, 1.9}}};
        for (const auto& [dir, radius] : spots) AddPatch(body, dir, radius, palette::Spot, 0.1);
        for (double side : {-1.0, 1.0}) {
            AddPatch(Head, {0.5, -0.2, side * 0.85}, 2.4, palette::Blush, 0.2);
            AddPatch(Head, {0.92, 0.32, side * 0.2}, 0.6, palette::Ink, 0.2);
        }
        AddMouth();
    }

    void AddMouth() {
        constexpr double corner = Radians(92);
        TOutline run;
        auto flush = [&] {
            if (run.size() > 1) AddOnTrunk(LineItem(run, palette::Ink, InkWidth + 0.2, 0), 0.3);
            run.clear();
        };
        for (int i = -40; i <= 40; ++i) {
            const double phi = corner * i / 40.0;
            const double w = std::fabs(phi / corner), across = std::sin(phi);
            const double rise =
                0.45 * across * across + 0.25 * std::pow(w, 8); // a smile, curled at the corners
            const TSurfacePoint at = SurfaceAt(Head, {std::cos(phi), -0.42 + rise, std::sin(phi)});
            if (at.Normal.z > -0.02)
                run.push_back({at.Position.x, at.Position.y});
            else
                flush();
        }
        flush();
        if (Pose.MouthOpen > 0) {
            const TSurfacePoint front = SurfaceAt(Head, {1, -0.42, 0});
            const double open = Pose.MouthOpen;
            AddOnTrunk(
                FillItem({Ellipse2({front.Position.x, front.Position.y + 1.5 * open}, 5 * open, 3 * open)},
                         palette::MouthInside, 0, InkWidth, false),
                0.35);
        }
    }

    void AddHindLeg(double side) {
        const TVec3 hip = BodyMove.Apply({-11, 12, side * 11});
        TVec3 heel = {Pose.Heel.x, Pose.Heel.y, side * 15};
        const TVec3 knee = Bend(hip, heel, 15, 13.5, {1, 0.6, side * 0.35});
        const double fa = Radians(Pose.FootAngle);
        const TVec3 footDir = Normalized({std::cos(fa), std::sin(fa), side * 0.25});
        const TVec3 ball = heel + 10 * footDir;
        const TColour skin = SkinFor(side);

        const double thighDepth = ZOf(0.5 * (hip + knee));
        std::vector<TOutline> foot = {Hull({MakeSphere(View, knee, 4.2), MakeSphere(View, heel, 2.8)}),
                                      Hull({MakeSphere(View, heel, 2.8), MakeSphere(View, ball, 2.0)})};
        const double ta = Radians(Pose.ToeAngle);
        AddDigits(foot, ball, Normalized({std::cos(ta), std::sin(ta), side * 0.25}), 5.5, 1.3, 1.8, side);
        Scene.Add(FillItem(std::move(foot), skin, thighDepth - 0.5, InkWidth, true));
        Scene.Add(FillItem({Hull({MakeSphere(View, hip, 7.5), MakeSphere(View, knee, 5)})}, skin, thighDepth,
                           InkWidth, true));
    }

    void AddFrontLeg(double side) {
        const TVec3 shoulder = BodyMove.Apply({8, 14, side * 8});
        TVec3 wrist = {Pose.Hand.x, Pose.Hand.y, side * 10.5};
        const TVec3 elbow = Bend(shoulder, wrist, 7.5, 7.5, {-1, 0, side * 0.4});
        const double ha = Radians(Pose.HandAngle);
        const TVec3 handDir = Normalized({std::cos(ha), std::sin(ha), side * 0.35});
        std::vector<TOutline> arm = {Hull({MakeSphere(View, shoulder, 3.6), MakeSphere(View, elbow, 3.0)}),
                                     Hull({MakeSphere(View, elbow, 3.0), MakeSphere(View, wrist, 2.4)})};
        AddDigits(arm, wrist, handDir, 4.2, 1.1, 1.6, side);
        Scene.Add(FillItem(std::move(arm), SkinFor(side), ZOf(0.5 * (shoulder + wrist)) + 1, InkWidth, true));
    }

    // Three splayed toes with round pads.
    void AddDigits(std::vector<TOutline>& into, TVec3 base, TVec3 dir, double length, double root, double pad,
                   double side) const {
        for (double splay : {-30.0, 0.0, 30.0}) {
            const TVec3 tip = base + length * Normalized(Splay(dir, splay * side));
            into.push_back(Hull({MakeSphere(View, base, root), MakeSphere(View, tip, pad)}));
        }
    }

    void AddEye(double side) {
        const TVec3 centre = {10, 33.5, side * 10};
        const TEllipsoid bump = MakeSphere(Body, centre, 8.3);
        const TEllipsoid ball = MakeSphere(Body, centre + TVec3{0.8, 0.9, side * 0.3}, 7);
        const double depth = bump.Centre.z;
        Scene.Add(FillItem({Silhouette(bump)}, SkinFor(side), depth, InkWidth, true));
        const TPoint c = {ball.Centre.x, ball.Centre.y};
        const double r = 7 * Size;
        if (Pose.HappyEyes) {
            TItem shut = LineItem(Arc(c, 0.62 * r, c.y + 0.3 * r), palette::Ink, 1.7, depth + 0.05);
            shut.Clip.push_back(Silhouette(bump));
            Scene.Add(std::move(shut));
            return;
        }
        const TOutline white = Silhouette(ball);
        Scene.Add(FillItem({white}, palette::EyeWhite, depth + 0.01, InkWidth * 0.8, false));

        auto onEye = [&](TItem item, double above) {
            item.Depth = depth + above;
            item.Clip.push_back(white);
            Scene.Add(std::move(item));
        };

        const TVec3 gaze = Normalized(Pose.Gaze);
        const double flat = std::hypot(gaze.x, gaze.y);
        const double angle = flat > 1e-6 ? std::atan2(gaze.y, gaze.x) : 0;
        const TPoint pupil = {c.x + 0.45 * r * gaze.x, c.y + 0.45 * r * gaze.y};
        const double pr = 0.56 * r;
        onEye(FillItem({Ellipse2(pupil, pr * std::max(gaze.z, 0.7), pr, angle)}, palette::Pupil, 0, 0, false),
              0.02);
        const double across = (View.Linear * TVec3{0, 0, side}).x >= 0 ? 1 : -1;
        onEye(FillItem({Ellipse2({pupil.x + across * 0.3 * pr, pupil.y - 0.38 * pr}, 0.32 * pr, 0.32 * pr)},
                       palette::Shine, 0, 0, false),
              0.03);

        const TColour lid = SkinFor(side);
        if (Pose.EyeOpen <= 0) { // shut: the lid covers the eye, its edge a sleepy curve
            onEye(FillItem({Ellipse2(c, r + 2, r + 2)}, lid, 0, 0, false), 0.04);
            onEye(LineItem(Curve(c, 0.8 * r - 2, c.y + 0.05 * r, 0.3 * r), palette::Ink, 1.5, 0), 0.05);
            return;
        }
        if (Pose.EyeOpen < 1) {
            const double edge = c.y - r + (1 - Pose.EyeOpen) * 1.15 * r;
            const double sag = 0.35 * r * (1 - Pose.EyeOpen);
            TOutline cover = Curve(c, r, edge, sag);
            cover.push_back({c.x + r + 2, c.y - r - 2});
            cover.push_back({c.x - r - 2, c.y - r - 2});
            onEye(FillItem({std::move(cover)}, lid, 0, 0, false), 0.04);
            onEye(LineItem(Curve(c, r, edge, sag), palette::Ink, 1.4, 0), 0.05);
        }
        if (Pose.LowerLid > 0) {
            const double edge = c.y + r - Pose.LowerLid * r;
            TOutline cover = Curve(c, r, edge, -0.2 * r);
            cover.push_back({c.x + r + 2, c.y + r + 2});
            cover.push_back({c.x - r - 2, c.y + r + 2});
            onEye(FillItem({std::move(cover)}, lid, 0, 0, false), 0.04);
            onEye(LineItem(Curve(c, r, edge, -0.2 * r), palette::Ink, 1.1, 0), 0.05);
        }
    }

    // A lid's edge across an eye: height `edge` at the sides, `sag` lower in the middle.
    static TOutline Curve(TPoint c, double r, double edge, double sag) {
        TOutline out;
        for (int i = 0; i <= 16; ++i) {
            const double t = -1 + i / 8.0;
            out.push_back({c.x + t * (r + 2), edge + sag * (1 - t * t)});
        }
        return out;
    }

    // A shut, smiling eye: an upturned arc with its ends at `bottom`.
    static TOutline Arc(TPoint c, double halfWidth, double bottom) {
        TOutline out;
        for (int i = 0; i <= 16; ++i) {
            const double a = std::numbers::pi * i / 16;
            out.push_back({c.x - halfWidth * std::cos(a), bottom - 0.8 * halfWidth * std::sin(a)});
        }
        return out;
    }

    void AddSac() {
        if (Pose.Sac <= 0) return;
        const double radius = 9.5 * Pose.Sac;
        const TEllipsoid sac = MakeSphere(Body, {16 + 3 * Pose.Sac, 15 - Pose.Sac, 0}, radius);
        const TOutline shape = Silhouette(sac);
        Scene.Add(FillItem({shape}, palette::Sac, 50, InkWidth, true));
        const double r = radius * Size;
        TItem shine =
            FillItem({Ellipse2({sac.Centre.x - 0.35 * r, sac.Centre.y - 0.42 * r}, 0.3 * r, 0.17 * r, -0.6)},
                     palette::Shine, 50.01, 0, false);
        shine.Clip.push_back(shape);
        Scene.Add(std::move(shine));
    }

    void AddTongue() {
        if (!Pose.TongueTip) return;
        const TSurfacePoint root = SurfaceAt(Head, {1, -0.42, 0});
        const TPoint tip = *Pose.TongueTip;
        TItem tongue = LineItem({{root.Position.x, root.Position.y + 1.5}, tip}, palette::Tongue, 3.6, 100);
        tongue.Outlined = true;
        Scene.Add(std::move(tongue));
        Scene.Add(FillItem({Ellipse2(tip, 3, 3)}, palette::Tongue, 100.1, InkWidth, true));
    }

    void AddFly() {
        if (!Pose.Fly) return;
        const TPoint f = *Pose.Fly;
        const double beat = std::sin(2 * std::numbers::pi * Pose.FlyWing);
        std::vector<TOutline> wings;
        for (double side : {-1.0, 1.0})
            wings.push_back(Ellipse2({f.x + side * 2.6, f.y - 3.4}, 2.3, 3.8, side * (0.5 + 0.35 * beat)));
        Scene.Add(FillItem(std::move(wings), palette::FlyWing, 200, 0.9, true));
        Scene.Add(FillItem({Ellipse2(f, 4, 2.9)}, palette::FlyBody, 200.5, 0.9, true));
        Scene.Add(FillItem({Ellipse2({f.x - 3.2, f.y + 0.3}, 1.7, 1.7)}, palette::FlyEye, 200.6, 0.7, false));
        Scene.Add(FillItem({Ellipse2({f.x + 0.9, f.y - 1}, 1, 0.8)}, palette::Shine, 200.7, 0, false));
    }
};

} // namespace

TScene BuildFrog(const TFrogPose& pose) {
    return TFrogBuilder(pose).Build();
}

} // namespace quop::art
