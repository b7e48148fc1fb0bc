// The creature on a desktop of two monitors: a tall primary and a short one to its right, tops
// aligned, so that below the short one lies an area no monitor shows. Run on such a desktop only.

#include "Creatures.h"
#include "Harness.h"
#include "Input.h"

#include <functional>
#include <string>
#include <vector>

namespace e2e {

namespace {

struct TMonitors {
    RECT Tall{};  // the primary
    RECT Short{}; // to its right
    std::string Seen;
};

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (::GetMonitorInfoA(monitor, &info)) {
        auto& monitors = *reinterpret_cast<std::vector<MONITORINFO>*>(list);
        monitors.insert((info.dwFlags & MONITORINFOF_PRIMARY) ? monitors.begin() : monitors.end(), info);
    }
    return TRUE;
}

// The two monitors as the desktop reports them; false unless they lie as this rig makes them.
bool ReadMonitors(TMonitors& m) {
    std::vector<MONITORINFO> monitors;
    ::EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&monitors));
    for (const MONITORINFO& info : monitors) m.Seen += (m.Seen.empty() ? "" : ", ") + Text(info.rcMonitor);
    if (monitors.size() != 2) return false;
    m.Tall = monitors[0].rcMonitor;
    m.Short = monitors[1].rcMonitor;
    return (monitors[0].dwFlags & MONITORINFOF_PRIMARY) && m.Tall.left == 0 && m.Tall.top == 0 &&
           m.Short.left == m.Tall.right && m.Short.top == 0 && m.Short.bottom < m.Tall.bottom;
}

bool Inside(long x, const RECT& monitor) {
    return x >= monitor.left && x < monitor.right;
}

// A creature on two monitors, watched: wherever it comes to rest, never in the area below the
// short monitor that no monitor shows.
class TOnTwoMonitors {
public:
    TOnTwoMonitors(const TWorld& world, TCheck& check) : FCheck(check), FQuop(world.Full) {}

    // Starts it and waits until it rests on the primary's bottom; false (with the failure said)
    // otherwise.
    bool Start() {
        if (!FCheck.Expect(ReadMonitors(M), "the desktop does not show a tall primary and a short monitor to "
                                            "its right, tops aligned: it shows " +
                                                M.Seen))
            return false;
        FCreature = FQuop.WaitForCreature();
        if (!FCheck.Expect(FCreature != nullptr, "no creature window appeared", Seen())) return false;
        if (!FCheck.Expect(FQuop.WaitForPlacement(), "the first tick never placed the window", Seen()))
            return false;
        const RECT first = RectOf(FCreature);
        if (!FCheck.Expect(Inside(CentreOf(first).x, M.Tall),
                           "it started at " + Text(first) + ", not on the primary"))
            return false;
        return RestsOn(M.Tall, "starting on the primary");
    }

    // Whether it comes to rest on a monitor's bottom, its centre over that monitor, in time.
    bool RestedOn(const RECT& monitor, int milliseconds = 15000) {
        return Watch(milliseconds, [&] {
            const RECT r = RectOf(FCreature);
            return Inside(CentreOf(r).x, monitor) && r.bottom >= monitor.bottom - BandAbove &&
                   r.bottom <= monitor.bottom + BandBelow;
        });
    }

    // Waits until it rests on a monitor's bottom, its centre over that monitor; says what it saw.
    bool RestsOn(const RECT& monitor, const std::string& after, int milliseconds = 15000) {
        return FCheck.Expect(
            RestedOn(monitor, milliseconds),
            after + ", it did not come to rest on the bottom of the monitor " + Text(monitor), Seen());
    }

    // Picks it up from the bottom of the monitor it rests on and carries it to a point.
    bool CarryTo(const RECT& from, POINT to) {
        if (!FCheck.Expect(Grab(FCreature, from.bottom), "a press on the creature did not hold it", Seen()))
            return false;
        std::string failure;
        return FCheck.Expect(DragTo(FCreature, to, failure), "it did not follow the pointer: " + failure);
    }

    // Lets go while the pointer moves on by dx (the throw); the pointer stays on the frog.
    void Throw(int dx) {
        THeldStill held(::GetWindowThreadProcessId(FCreature, nullptr));
        const POINT at = PointerAt();
        SendLeft(false);
        MoveTo({at.x + dx, at.y});
    }

    // Where it comes down, from above the short monitor's bottom: its centre's x at the first look at
    // which its feet have reached that height. Over the short monitor it stops there; over the tall
    // one it falls on. Whatever it does next (a hop at once) cannot hide where it came down.
    bool ComesDownAt(long& x) {
        return WaitFor(10000, [&] {
            const RECT r = RectOf(FCreature);
            x = CentreOf(r).x;
            return r.bottom >= M.Short.bottom - BandAbove;
        });
    }

    // The monitor under its centre.
    const RECT& MonitorUnder() const {
        return CentreOf(RectOf(FCreature)).x >= M.Short.left ? M.Short : M.Tall;
    }

    // Carries it from the monitor it rests on to a point and lets go, throwing it by dx (0: a plain
    // release); true once it comes down over the target monitor. Under load Wine may hand the
    // release a stale pointer position, and the throw is then another one (none, or a fling across
    // the desktop): such a try is made again, from wherever it then rests, up to six times. On the
    // old desktop window a throw to the left on the short monitor never crosses, in any try.
    bool LandsOn(const RECT& target, POINT at, int dx) {
        long x = 0;
        for (int attempt = 0; attempt < 6; ++attempt) {
            const RECT& from = MonitorUnder();
            if (!RestsOn(from, "before a throw") || !CarryTo(from, at)) return false;
            if (dx == 0)
                LeftUp();
            else
                Throw(dx);
            if (!FCheck.Expect(ComesDownAt(x), "let go at " + Text(at) + ", it never came down", Seen()))
                return false;
            if ((x >= M.Short.left) == (target.left == M.Short.left)) return true;
        }
        return FCheck.Expect(false, "let go at " + Text(at) + " with a throw of " + std::to_string(dx) +
                                        " px six times, it never came down over the monitor " + Text(target) +
                                        " (last at x " + std::to_string(x) + ")");
    }

    // Waits for a condition while it lives; a rest in the dead area meanwhile is a failure.
    bool Watch(int milliseconds, const std::function<bool()>& condition) {
        RECT last{};
        ULONGLONG since = ::GetTickCount64();
        return WaitFor(milliseconds, [&] {
            const RECT r = RectOf(FCreature);
            const ULONGLONG now = ::GetTickCount64();
            if (!::EqualRect(&r, &last)) since = now;
            last = r;
            // Wholly below the short monitor, and still for two ticks.
            if (now - since >= 100 && r.left >= M.Short.left && r.top > M.Short.bottom && !FDeadRest) {
                FDeadRest = true;
                FCheck.Expect(false,
                              "it rested at " + Text(r) + ", below the short monitor where none shows it");
            }
            return now - since >= 100 && condition();
        });
    }

    HWND Creature() const { return FCreature; }
    std::function<std::string()> Seen() const {
        return [this] { return FQuop.Seen() + "; its window at " + Text(RectOf(FCreature)); };
    }

    TMonitors M;

private:
    TCheck& FCheck;
    TCreatureProcess FQuop;
    HWND FCreature = nullptr;
    bool FDeadRest = false;
};

void StandsOnEachMonitorsOwnBottom(const TWorld& world, TCheck& check) {
    TOnTwoMonitors two(world, check);
    if (!two.Start()) return;
    // Let go over the short monitor without a throw, it falls onto that one's bottom. A release Wine
    // hands a stale pointer is a fling that can carry it on to the primary after it came down: such
    // a try is made again (a few times), from the primary.
    const POINT over{(two.M.Short.left + two.M.Short.right) / 2, 300};
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!two.LandsOn(two.M.Short, over, 0)) return;
        if (two.RestedOn(two.M.Short) || &two.MonitorUnder() == &two.M.Short) break;
    }
    two.RestsOn(two.M.Short, "dropped over the short monitor");
}

// Thrown from just left of the boundary to the right, then from just right of it to the left: the
// desktop beside the creature stops nothing, on either monitor.
void IsThrownBothWaysAcross(const TWorld& world, TCheck& check) {
    TOnTwoMonitors two(world, check);
    if (!two.Start()) return;
    const long boundary = two.M.Short.left;
    if (!two.LandsOn(two.M.Short, {boundary - 60, 100}, 20)) return;
    if (!two.RestsOn(two.M.Short, "thrown to the right across")) return;
    if (!two.LandsOn(two.M.Tall, {boundary + 40, 100}, -10)) return;
    two.RestsOn(two.M.Tall, "thrown to the left across");
}

// Left near the boundary on the short monitor, it hops over onto the tall one in its own time,
// fetched back whenever it wanders far to the right.
void WalksFromTheShortMonitorOntoTheTallOne(const TWorld& world, TCheck& check) {
    TOnTwoMonitors two(world, check);
    if (!two.Start()) return;
    const POINT nearBoundary{two.M.Short.left + 50, two.M.Short.bottom - 150};
    if (!two.LandsOn(two.M.Short, nearBoundary, 0)) return;
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(Scaled(240000));
    bool crossed = false;
    while (!crossed && ::GetTickCount64() < end) {
        bool wandered = false;
        crossed = two.Watch(10000, [&] {
            const RECT r = RectOf(two.Creature());
            wandered = CentreOf(r).x > two.M.Short.left + 400 && r.bottom >= two.M.Short.bottom - BandAbove &&
                       r.bottom <= two.M.Short.bottom + BandBelow;
            return wandered ||
                   (CentreOf(r).x < two.M.Tall.right && r.bottom >= two.M.Tall.bottom - BandAbove);
        }) && !wandered;
        if (wandered && !two.LandsOn(two.M.Short, nearBoundary, 0)) return;
    }
    check.Expect(crossed,
                 "in " + std::to_string(Scaled(240)) +
                     " s it never hopped from the short monitor onto the tall one",
                 two.Seen());
    if (crossed) two.RestsOn(two.M.Tall, "having hopped over");
}

} // namespace

std::vector<TCase> MonitorCases() {
    return {
        {"two monitors: it starts on the primary and stands on each monitor's own bottom",
         StandsOnEachMonitorsOwnBottom},
        {"two monitors: it is thrown across both ways", IsThrownBothWaysAcross},
        {"two monitors: it walks from the short monitor onto the tall one",
         WalksFromTheShortMonitorOntoTheTallOne},
    };
}

} // namespace e2e
