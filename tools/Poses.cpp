#include "tools/Poses.h"

namespace quop::art {

namespace {

constexpr TVec3 LookAhead = {-0.62, 0.05, 0.78};
constexpr TVec3 LookAtViewer = {0, 0.06, 1};

TFrameArt Airborne(TFrogPose pose) {
    return {pose, false};
}

// From the top of the arc on, the creature can meet a window top.
TFrameArt Falling(TFrogPose pose) {
    return {pose, false, true};
}

// One hop, looking left: gather, push off, fly stretched out, tuck, reach for the ground, land, settle.
std::vector<TFrameArt> Hop() {
    std::vector<TFrameArt> frames;
    TFrogPose p = SittingPose();
    frames.push_back({p}); // 0 sitting

    p.Stretch = 0.85; // 1 crouch
    p.BodyPitch = -2;
    p.BodyShift = {-1, -2.5, 0};
    p.Gaze = {-0.65, -0.2, 0.73};
    frames.push_back({p});

    p.Stretch = 1.0; // 2 push-off: legs unfold, toes still on the ground
    p.BodyPitch = 14;
    p.BodyShift = {3, 5, 0};
    p.Heel = {-19, 8};
    p.FootAngle = -45;
    p.Hand = {19, 7};
    p.HandAngle = -20;
    p.Gaze = {-0.65, -0.3, 0.7};
    frames.push_back({p});

    p.Stretch = 0.84; // 3 launched, stretched out along the flight, legs trailing
    p.BodyPitch = 10;
    p.BodyShift = {6, 16, 0};
    p.Heel = {-21, 12};
    p.FootAngle = 200;
    p.ToeAngle = 195;
    p.Hand = {8, 20};
    p.HandAngle = -150;
    frames.push_back(Airborne(p));

    p.Stretch = 0.88; // 4 flying
    p.BodyPitch = 0;
    p.BodyShift = {5, 17, 0};
    p.Heel = {-20, 15};
    p.FootAngle = 190;
    p.ToeAngle = 188;
    p.Hand = {19, 13};
    p.HandAngle = -70;
    p.Gaze = {-0.7, -0.1, 0.7};
    frames.push_back(Airborne(p));

    p.Stretch = 1.0; // 5 legs drawing in
    p.BodyPitch = 2;
    p.BodyShift = {4, 13, 0};
    p.Heel = {-14, 12};
    p.FootAngle = 0;
    p.ToeAngle = 0;
    p.Hand = {18, 8};
    p.HandAngle = -40;
    frames.push_back(Airborne(p));

    p.BodyPitch = -4; // 6 tucked at the top of the arc
    p.BodyShift = {3, 12, 0};
    p.Heel = {-10, 11.5};
    p.Hand = {19, 7};
    p.HandAngle = -50;
    p.Gaze = {-0.65, 0.15, 0.74};
    frames.push_back(Falling(p));

    p.BodyPitch = -14; // 7 reaching for the ground
    p.BodyShift = {2, 10, 0};
    p.Heel = {-16, 11};
    p.FootAngle = -10;
    p.ToeAngle = -10;
    p.Hand = {21, 5.5};
    p.HandAngle = -60;
    p.Gaze = {-0.55, 0.35, 0.75};
    frames.push_back(Falling(p));

    p.BodyPitch = -20; // 8 hands first
    p.BodyShift = {1, 8, 0};
    p.Heel = {-20, 11};
    p.FootAngle = 10;
    p.ToeAngle = 10;
    p.Hand = {20, 4.5};
    p.HandAngle = -40;
    frames.push_back(Falling(p));

    p.Stretch = 0.88; // 9 landing on the hands, hind feet coming down
    p.BodyPitch = -14;
    p.BodyShift = {1, 2, 0};
    p.Heel = {-15, 6};
    p.FootAngle = -20;
    p.ToeAngle = 0;
    p.Hand = {18, 2.6};
    p.HandAngle = 0;
    p.EyeOpen = 0.6;
    frames.push_back({p});

    p = SittingPose(); // 10 settling, squashed
    p.Stretch = 0.9;
    p.BodyPitch = -4;
    p.BodyShift = {0, -1.5, 0};
    p.Hand = {14, 2.6};
    frames.push_back({p});

    p = SittingPose(); // 11 sitting again
    p.Stretch = 0.98;
    frames.push_back({p});
    return frames;
}

std::vector<TFrameArt> Croak() {
    // The sac swells while the eyes narrow to a smile and shut contentedly.
    constexpr double upper[5] = {1, 1, 0.85, 0, 0};
    constexpr double lower[5] = {0, 0.3, 0.5, 0, 0};
    std::vector<TFrameArt> frames;
    for (int k = 0; k < 5; ++k) {
        TFrogPose p = SittingPose();
        const double t = k / 4.0;
        p.Sac = t;
        p.EyeOpen = upper[k];
        p.LowerLid = lower[k];
        p.HappyEyes = k >= 3;
        p.Stretch = 1 + 0.04 * t;
        p.BodyPitch = 4 * t;
        p.Gaze = Lerp(LookAhead, {-0.55, -0.2, 0.8}, t);
        frames.push_back({p});
    }
    return frames;
}

std::vector<TFrameArt> Turn() {
    std::vector<TFrameArt> frames;
    for (int k = 0; k <= 8; ++k) {
        const double t = k / 8.0;
        TFrogPose p = SittingPose();
        p.Yaw = ProfileYaw * (1 - t);
        p.Gaze = Lerp(LookAhead, LookAtViewer, t);
        frames.push_back({p});
    }
    frames.push_back({FrontPose()});
    return frames;
}

std::vector<TFrameArt> Idle() {
    const TFrogPose rest = FrontPose();
    std::vector<TFrameArt> frames;
    auto add = [&](auto change) {
        TFrogPose p = rest;
        change(p);
        frames.push_back({p});
    };
    add([](TFrogPose&) {});                                            // 0
    add([](TFrogPose& p) { p.EyeOpen = 0.5; });                        // 1 blink
    add([](TFrogPose& p) { p.EyeOpen = 0; });                          // 2
    add([](TFrogPose& p) { p.EyeOpen = 0.5; });                        // 3
    add([](TFrogPose&) {});                                            // 4
    add([](TFrogPose& p) { p.Gaze = {-0.6, 0.05, 0.8}, p.Yaw = 8; });  // 5 a look to the left
    add([](TFrogPose& p) { p.Gaze = {-0.6, 0.05, 0.8}, p.Yaw = 10; }); // 6
    add([](TFrogPose& p) { p.Gaze = {0.6, 0.05, 0.8}, p.Yaw = -8; });  // 7 and to the right
    add([](TFrogPose& p) { p.Gaze = {0.6, 0.05, 0.8}, p.Yaw = -10; }); // 8
    add([](TFrogPose& p) { p.Gaze = {-0.55, -0.5, 0.7}, p.Fly = TPoint{22, 30}, p.FlyWing = 0; }); // 9 a fly
    add([](TFrogPose& p) { p.Gaze = {-0.65, -0.35, 0.7}, p.Fly = TPoint{28, 40}, p.FlyWing = 0.5; });
    add([](TFrogPose& p) { p.Gaze = {-0.7, -0.1, 0.7}, p.Fly = TPoint{30, 48}, p.FlyWing = 0.25; });
    add([](TFrogPose& p) { // 12 the tongue
        p.Gaze = {-0.7, 0, 0.7};
        p.MouthOpen = 1;
        p.TongueTip = TPoint{31, 50};
        p.Fly = TPoint{31, 48};
        p.FlyWing = 0.75;
    });
    add([](TFrogPose& p) {
        p.Gaze = {-0.3, 0.1, 0.9};
        p.MouthOpen = 0.8;
        p.TongueTip = TPoint{46, 56};
        p.Fly = TPoint{46, 54};
    });
    add([](TFrogPose& p) { p.HappyEyes = true, p.Stretch = 1.03; }); // 14 gulp
    add([](TFrogPose& p) { p.HappyEyes = true; });
    add([](TFrogPose& p) { p.HappyEyes = true; });
    add([](TFrogPose& p) { p.EyeOpen = 0.5; }); // 17
    add([](TFrogPose&) {});
    add([](TFrogPose&) {}); // 19
    return frames;
}

} // namespace

TFrogPose SittingPose() {
    return TFrogPose{};
}

TFrogPose FrontPose() {
    TFrogPose p;
    p.Yaw = 0;
    p.Gaze = LookAtViewer;
    return p;
}

std::vector<TStripArt> AllStrips() {
    const auto hop = Hop(), croak = Croak(), turn = Turn();
    return {{"quop_1", hop, false},   {"quop_2", hop, true},   {"quop_3", croak, false},
            {"quop_4", croak, true},  {"quop_5", turn, false}, {"quop_6", turn, true},
            {"quop_9", Idle(), false}};
}

} // namespace quop::art
