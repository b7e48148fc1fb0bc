// Several monitors on one X screen: a tall one and a short one beside it, as RandR monitors.

#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

constexpr TRect Tall{0, 0, 1280, 1024};
constexpr TRect Short{1280, 0, 2560, 720};

bool SetMonitors() {
    // The screen's own monitor becomes the tall one; the short one has no output of its own.
    return Run({"xrandr", "--setmonitor", "tall", "1280/339x1024/271+0+0", "screen"}) == 0 &&
           Run({"xrandr", "--setmonitor", "short", "1280/339x720/190+1280+0", "none"}) == 0;
}

} // namespace

void CaseTwoMonitors(const TCaseContext& context) {
    TE2eDesktop desktop;
    if (!SetMonitors() || desktop.Width() < Short.Right) {
        Check(false, "two monitors set up with xrandr on a screen 2560 px wide");
        return;
    }
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] { return Seen(desktop, creature); };
    const auto frog = WaitForRest(desktop, creature, Tall.Bottom);
    Check(frog.has_value(), "comes to rest on the bottom of the monitor at the origin", seen);
    if (!frog) return;

    // Carried onto the short monitor and let go, it stands on that monitor's bottom, where it
    // shows. (Far from its left edge: the frog may hop a few times before it sits.)
    Check(Carry(desktop, *frog, {2200, 300}), "follows the pointer onto the short monitor", seen);
    desktop.Xdotool({"mouseup", "1"});
    TRect onShort{};
    const bool stood = WaitFor(10s, [&] {
        onShort = desktop.RectOf(*frog).value_or(TRect{});
        return StandsOn(desktop, *frog, Short.Bottom) && onShort.Left >= Short.Left &&
               onShort.Right <= Short.Right;
    });
    Check(stood, "stands on the bottom of the short monitor", seen);
    desktop.Screenshot((context.Pictures / "two-monitors.png").string());

    // The short monitor goes away: the frog comes back to the tall one's bottom, at most 30 px
    // beyond its edge (as at any side of the desktop), from where it hops back in.
    Check(Run({"xrandr", "--delmonitor", "short"}) == 0, "the short monitor removed");
    const bool back = WaitForRest(desktop, creature, Tall.Bottom).has_value();
    const TRect r = desktop.RectOf(*frog).value_or(TRect{});
    const int centre = (r.Left + r.Right) / 2;
    Check(back && centre <= Tall.Right + 30 + 2, "comes back to the remaining monitor's bottom, at its edge",
          seen);
}

} // namespace quop::e2e
