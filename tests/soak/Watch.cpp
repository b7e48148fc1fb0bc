#include "tests/soak/Watch.h"

#include "core/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace quop::soak {

namespace {

// The ground rules the creature lives by: the landing band and the floor.
constexpr double LandingBandTop = 10.0;
constexpr double LandingBandBottom = 18.0;
constexpr double ScreenBottomContact = 20.0;

bool Holds(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

bool InLandingBand(double y, const TRect& r, const TStage& stage) {
    return y > stage.Top && y + LandingBandTop < r.Top && r.Top < y + LandingBandBottom;
}

bool Overlap(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

void TTally::Add(const TTally& other) {
    for (std::size_t i = 0; i < Starts.size(); ++i) Starts[i] += other.Starts[i];
    for (std::size_t i = 0; i < Ticks.size(); ++i) Ticks[i] += other.Ticks[i];
    for (std::size_t i = 0; i < Landings.size(); ++i) Landings[i] += other.Landings[i];
    LongestRest = std::max(LongestRest, other.LongestRest);
    LongestFlight = std::max(LongestFlight, other.LongestFlight);
}

void TWatch::Fail(const std::string& what) {
    if (FFault.empty()) FFault = what;
}

void TWatch::BeforeStep() {
    const TCreatureState& s = FCreature.State;
    TCreatureWindow& w = FCreature.Window;
    FWasOnGround = s.OnGround;
    FWasRunning = s.AnimRunning;
    FMustLand = false;
    if (s.OnGround || s.VY < 0) return;
    // Falling onto a window top that the feet meet in the landing band: this step lands on it.
    const THandle found = FCreature.Desktop.WindowFromPointBeneath(FeetPoint(w), w.Handle());
    TRect r;
    if (found != NoWindow && FCreature.Desktop.GetWindowRect(found, r))
        FMustLand = InLandingBand(w.FPosY, r, StageAt(FCreature.Desktop, w.FPosX, w.FPosY));
}

void TWatch::AfterStep() {
    const TCreatureState& s = FCreature.State;
    TCreatureWindow& w = FCreature.Window;
    if (FMustLand && !s.OnGround) Fail("fell through a window top it met");
    if (s.OnGround && s.SupportWindow == w.Handle()) Fail("stands on its own window");
    if (!FWasRunning && s.AnimRunning && IsBehaviour(s.Behaviour)) ++FTally.Starts[s.Behaviour];
    if (FWasOnGround || !s.OnGround) return;
    const TStage stage = StageAt(FCreature.Desktop, w.FPosX, w.FPosY);
    if (s.SupportWindow == NoWindow || !InLandingBand(w.FPosY, s.SupportRect, stage)) {
        ++FTally.Landings[ldMonitorBottom];
        return;
    }
    char name[ClassNameBufferSize];
    const int length = FCreature.Desktop.GetClassNameA(s.SupportWindow, name, ClassNameBufferSize);
    const bool creature = length == static_cast<int>(std::strlen(CreatureClassName)) &&
                          std::memcmp(name, CreatureClassName, static_cast<std::size_t>(length)) == 0;
    ++FTally.Landings[creature ? ldOtherCreature : ldWindowTop];
}

// On the floor of its monitor, or on a window whose top is in the landing band and which holds the
// point under the feet.
bool TWatch::StandsOnSomething() {
    const TCreatureState& s = FCreature.State;
    TCreatureWindow& w = FCreature.Window;
    const TStage stage = StageAt(FCreature.Desktop, w.FPosX, w.FPosY);
    if (w.FPosY + ScreenBottomContact >= stage.Floor) return true;
    TRect r;
    return s.SupportWindow != NoWindow && FCreature.Desktop.GetWindowRect(s.SupportWindow, r) &&
           InLandingBand(w.FPosY, r, stage) && Holds(r, FeetPoint(w));
}

bool TWatch::OffEveryMonitor() {
    const TRect seen = FCreature.Window.Bounds();
    const int count = FCreature.Desktop.MonitorCount();
    for (int i = 0; i < count; ++i)
        if (Overlap(seen, FCreature.Desktop.MonitorRect(i))) return false;
    return true;
}

void TWatch::AfterTick() {
    const TCreatureState& s = FCreature.State;
    const TCreatureWindow& w = FCreature.Window;

    if (!std::isfinite(w.FPosX) || !std::isfinite(w.FPosY) || !std::isfinite(s.VX) || !std::isfinite(s.VY))
        Fail("a position or velocity is not finite");
    if (!IsBehaviour(s.Behaviour)) Fail("behaviour out of range");
    if (s.AnimLength < 1 || s.AnimLength > 40 || s.AnimFrame < 0 || s.AnimFrame >= s.AnimLength)
        Fail("animation counter out of range");
    if (s.DragMode < 0 || s.DragMode > 2) Fail("drag mode out of range");
    if (IsBehaviour(s.Behaviour)) {
        const TFrameChoice frame = FrameFor(s.Behaviour, s.AnimFrame);
        if (frame.Strip >= StripCount || frame.Frame < 0 || frame.Frame >= StripFrames[frame.Strip])
            Fail("frame index outside its strip");
        ++FTally.Ticks[s.Behaviour];
    }
    if (s.OnGround && s.SupportWindow == FCreature.Window.Handle()) Fail("stands on its own window");

    const bool held = s.DragMode == 1;
    FOnNothing = s.OnGround && !held && !StandsOnSomething() ? FOnNothing + 1 : 0;
    if (FOnNothing > FewSecondsTicks) Fail("stood on nothing for more than a few seconds");

    // On its floor it must be in sight, in part at least: at a wall, or moved there by a change of
    // the monitors. Thrown up into the sky, or falling from a monitor that went away, it may be out
    // of sight a while; on a window top where the user put it and no monitor shows it, too.
    const TStage stage = StageAt(FCreature.Desktop, w.FPosX, w.FPosY);
    const bool onTheFloor = s.OnGround && !held && w.FPosY + ScreenBottomContact >= stage.Floor;
    FOffMonitors = onTheFloor && OffEveryMonitor() ? FOffMonitors + 1 : 0;
    if (FOffMonitors > FewSecondsTicks) Fail("off every monitor on its floor for more than a few seconds");

    const bool still = std::fabs(w.FPosX - FLastX) < 1.0 && std::fabs(w.FPosY - FLastY) < 1.0;
    FRest = s.OnGround && !held && still ? FRest + 1 : 0;
    FFlight = !s.OnGround && !held ? FFlight + 1 : 0;
    FTally.LongestRest = std::max(FTally.LongestRest, FRest);
    FTally.LongestFlight = std::max(FTally.LongestFlight, FFlight);
    FLastX = w.FPosX;
    FLastY = w.FPosY;
}

} // namespace quop::soak
