#include "tools/Frog.h"

#include "tools/Eye.h"
#include "tools/Fly.h"
#include "tools/Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace quop::art {

namespace {

// Cell pixels per frog unit. At rest the frog stays within 29 px of the centre, so the creature's
// side probes 30 px out look past its own window.
constexpr double Size = 1.15;
constexpr double GroundRow = 81 - 2.4; // the outline under the feet ends on row 81
constexpr double CentreColumn = 64;
constexpr double ProfileCentreX = 1; // frog-space x drawn on the centre column in profile
constexpr double InkWidth = 1.1;     // inner contours, outside their shapes
constexpr double OutlineReach = 1.3; // the silhouette's outline beyond the shapes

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
        if (Pose.Fly) AddFlyTo(Scene, *Pose.Fly, Pose.FlyWing);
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
            AddPatch(Head, {0.55, -0.1, side * 0.83}, 2.6, palette::Blush, 0.2);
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
        TEye eye;
        eye.Bump = MakeSphere(Body, centre, 8.3);
        eye.Ball = MakeSphere(Body, centre + TVec3{0.8, 0.9, side * 0.3}, 7);
        eye.BallRadius = 7 * Size;
        eye.Skin = SkinFor(side);
        eye.Outward = (View.Linear * TVec3{0, 0, side}).x >= 0 ? 1 : -1;
        eye.Contour = InkWidth;
        AddEyeTo(Scene, eye, {Pose.Gaze, Pose.EyeOpen, Pose.LowerLid, Pose.HappyEyes});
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
};

} // namespace

TScene BuildFrog(const TFrogPose& pose) {
    return TFrogBuilder(pose).Build();
}

} // namespace quop::art
