#include "core/Creature.h"
#include "core/Random.h"
#include "core/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quop {

namespace {

constexpr std::int64_t RideLimit = 200; // per axis and step, exclusive
constexpr int FeetProbeDepth = 3;
constexpr double LandingBandTop = 10.0; // a window top counts strictly between these below FPosY
constexpr double LandingBandBottom = 18.0;
constexpr double ScreenBottomContact = 20.0;
constexpr double GroundFriction = 0.7;
constexpr double Gravity = 0.005;
constexpr double TerminalVY = 1.0;
constexpr double AirDrag = 0.998;
constexpr double SideProbeDistance = 30.0;
constexpr double BounceMargin = 10.0;
constexpr double BounceFactor = 0.5;
constexpr int SideProbeGuard = 20;
constexpr double BottomClamp = 10.0;
constexpr double SideClamp = 30.0;

constexpr const char* CroakSounds[3] = {"brekeke1", "brekeke2", "brekeke3"};

std::int64_t Distance(std::int32_t a, std::int32_t b) {
    return std::llabs(static_cast<std::int64_t>(a) - static_cast<std::int64_t>(b));
}

bool Holds(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

// The window the creature stood on, when it may ride along with it.
bool RideAlong(TCreature& c, TRect& now) {
    const TCreatureState& s = c.State;
    return s.OnGround && s.SupportWindow != NoWindow && c.Desktop.GetWindowRect(s.SupportWindow, now) &&
           c.Controls.Checked(TOption::cMegm) && Distance(now.Top, s.SupportRect.Top) < RideLimit &&
           Distance(now.Left, s.SupportRect.Left) < RideLimit;
}

// Carries the creature along with its support. A support that no longer holds the point under the
// feet once carried (narrowed, shrunk) is gone, as if it had vanished: nothing moves.
bool Ride(TCreatureWindow& w, const TCreatureState& s, const TRect& now) {
    const double x = w.FPosX, y = w.FPosY;
    w.FPosY += now.Top - s.SupportRect.Top;
    w.FPosX += now.Left - s.SupportRect.Left;
    if (Holds(now, FeetPoint(w))) return true;
    w.FPosX = x;
    w.FPosY = y;
    return false;
}

void SideBounces(TCreature& c, const TStage& stage) {
    TCreatureWindow& w = c.Window;
    TCreatureState& s = c.State;
    TRect r;
    if (w.FPosX < stage.Right - SideProbeGuard) {
        const THandle left = c.Desktop.WindowFromPoint({Trunc(w.FPosX - SideProbeDistance), Trunc(w.FPosY)});
        if (left != NoWindow && c.Desktop.GetWindowRect(left, r) && r.Right < w.FPosX - BounceMargin)
            s.VX = std::fabs(s.VX) * BounceFactor;
    }
    if (w.FPosX > stage.Left + SideProbeGuard) {
        const THandle right = c.Desktop.WindowFromPoint({Trunc(w.FPosX + SideProbeDistance), Trunc(w.FPosY)});
        if (right != NoWindow && c.Desktop.GetWindowRect(right, r) && r.Left > w.FPosX + BounceMargin)
            s.VX = -std::fabs(s.VX) * BounceFactor;
    }
}

// How far the centre may pass the wall on each side: 30 px, less where that would leave under a
// quarter of the shown frame's width on the monitor (the sitting frog reaches only 28 px from its
// centre, and the side probes 30 px out must not find its own window, so the art cannot be wider).
// Whole pixels, so the placed window keeps its quarter whichever way its edges are truncated.
struct TSideReach {
    double Left;
    double Right;
};

TSideReach SideReach(const TCreatureWindow& w) {
    const TRect& f = w.FShownFrame;
    if (!w.FFrameShown || f.Right <= f.Left) return {SideClamp, SideClamp};
    const double quarter = (static_cast<double>(f.Right) - f.Left) / 4.0;
    return {std::min(SideClamp, std::floor(f.Right - w.FAnchorX - quarter)),
            std::min(SideClamp, std::floor(w.FAnchorX - f.Left - quarter))};
}

void Clamp(TCreatureWindow& w, const TStage& stage) {
    if (w.FPosY + BottomClamp > stage.Floor) w.FPosY = stage.Floor - BottomClamp;
    const TSideReach reach = SideReach(w);
    if (w.FPosX < stage.Left - reach.Left) w.FPosX = stage.Left - reach.Left;
    if (w.FPosX > stage.Right + reach.Right) w.FPosX = stage.Right + reach.Right;
}

} // namespace

// 3 px below where the window would stand now, not where the last tick left it; a falling creature
// would otherwise pass a window top unseen.
TPoint FeetPoint(const TCreatureWindow& w) {
    return {Trunc(w.FPosX),
            static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{BottomNow(w)} + FeetProbeDepth,
                                                             std::numeric_limits<std::int32_t>::max()))};
}

void StartAnimation(TCreature& c) {
    TCreatureState& s = c.State;
    const TBehaviourStart& start = BehaviourStarts[s.Behaviour];
    s.AnimFrame = 0;
    s.VX = start.VX;
    s.VY = start.VY;
    s.AnimRunning = true;
    s.AnimLength = start.AnimLength;
    if (start.Croak && c.Controls.Checked(TOption::cHang)) c.Desktop.PlaySoundA(CroakSounds[RandomBelow(3)]);
}

void MotionStep(TCreature& c) {
    TCreatureWindow& w = c.Window;
    TCreatureState& s = c.State;

    // 1. Support: ride along with the window stood on, or probe just below the window.
    TRect r;
    bool haveRect = false;
    THandle feet = NoWindow;
    if (RideAlong(c, r) && Ride(w, s, r)) {
        feet = s.SupportWindow;
        haveRect = true;
    } else {
        // Ahead of the window within a tick, the probe can lie inside the creature's own window
        // (lifted by a drag, or by the floor of a monitor that became shorter): it looks through
        // it, or the creature would stand on itself and climb.
        feet = c.Desktop.WindowFromPointBeneath(FeetPoint(w), w.Handle());
        haveRect = feet != NoWindow && c.Desktop.GetWindowRect(feet, r);
    }

    // 2. Ground: a window top in the landing band, or the floor; never while rising, and no window
    // top at or above the desktop's top.
    const TStage here = StageAt(c.Desktop, w.FPosX, w.FPosY);
    const bool onWindowTop = haveRect && w.FPosY > here.Top && w.FPosY + LandingBandTop < r.Top &&
                             r.Top < w.FPosY + LandingBandBottom;
    const bool onGround = s.VY >= 0 && (onWindowTop || w.FPosY + ScreenBottomContact >= here.Floor);

    // 3. Store.
    s.OnGround = onGround;
    s.SupportWindow = feet;
    if (haveRect) s.SupportRect = r;

    // 4, 5. Friction on the ground, gravity in the air.
    if (onGround) {
        s.VX *= GroundFriction;
    } else {
        w.FPosY += s.VY;
        s.VY = std::min(s.VY + Gravity, TerminalVY);
    }

    // 6. Horizontal motion.
    s.VX *= AirDrag;
    w.FPosX += s.VX;

    // 7. Side bounces, on the stage where the creature now is.
    const TStage stage = StageAt(c.Desktop, w.FPosX, w.FPosY);
    if (c.Controls.Checked(TOption::cHit)) SideBounces(c, stage);

    // 8, 9. An idle creature on the ground picks and starts its next behaviour.
    if (s.OnGround && !s.AnimRunning) ChooseBehaviour(c);
    if (s.OnGround && !s.AnimRunning) StartAnimation(c);

    // 10. Keep it on its stage; velocities stay as they are.
    Clamp(w, stage);
}

} // namespace quop
