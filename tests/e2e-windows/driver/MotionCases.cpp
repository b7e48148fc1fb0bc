// The creature on the desktop: rising into view, resting, landing on a window, riding along,
// being dragged and thrown.

#include "Creatures.h"
#include "Harness.h"
#include "Input.h"
#include "OwnWindow.h"

#include <algorithm>
#include <string>

namespace e2e {

namespace {

// The resting frog's feet stand a few pixels below the line it stands on: the window bottom lies
// in this band around a window top or the screen bottom.
constexpr int BandAbove = 2;
constexpr int BandBelow = 10;

// Up to three ticks of its own motion (a hop or a fall) between two looks at the creature.
constexpr int OwnMotion = 45;

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

bool Between(long value, long low, long high) {
    return value >= low && value <= high;
}

void RisesFromBelowAndRestsOnTheBottom(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    HWND creature = quop.WaitForCreature(5000);
    if (!check.Expect(creature != nullptr, "no creature window appeared")) return;
    check.Expect(quop.WaitForPlacement(3000), "the first tick never placed the window");
    const RECT first = RectOf(creature);
    check.Expect(first.top > world.ScreenHeight - 130,
                 "first placed at " + Text(first) + ", not low on the screen");
    long highest = first.top;
    check.Expect(WaitFor(3000,
                         [&] {
                             highest = std::min(highest, RectOf(creature).top);
                             return highest < first.top - 30;
                         }),
                 "it did not rise from " + Text(first));
    check.Expect(
        WaitForRest(creature, world.ScreenHeight - BandAbove - 4, world.ScreenHeight + BandBelow, 8000),
        "it did not come to rest on the screen's bottom; last at " + Text(RectOf(creature)));
}

// Drags the creature from where it is and drops it above the platform; true once it rests there.
void LandsOnAWindowAndRidesAlong(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    HWND creature = quop.WaitForCreature(5000);
    if (!check.Expect(creature != nullptr, "no creature window appeared")) return;
    WaitForRest(creature, world.ScreenHeight - 8, world.ScreenHeight + BandBelow, 6000);

    // Held where the window will come, then dropped onto it. (The window comes late: under Wine
    // the pointer's buttons reach the creature less reliably while other windows are about.)
    if (!check.Expect(Grab(creature), "a press on the creature did not hold it")) return;
    DragTo({300, 300});
    TPlatform platform(world.Work + "\\idle.exe", RECT{20, 450, 1004, 650});
    LeftUp();
    if (!check.Expect(WaitForRest(creature, platform.Top() - BandAbove, platform.Top() + BandBelow, 5000),
                      "dropped above the window, it did not come to rest on its top edge " +
                          std::to_string(platform.Top()) + "; last at " + Text(RectOf(creature))))
        return;
    RequestScreenshot(world, "frog-on-window");

    // A move of less than 200 px carries it along. It may have started a hop in the meantime and
    // then rightly stays behind (and falls back onto the wide window), so it gets three tries.
    bool rode = false;
    std::string seen;
    for (int attempt = 0; attempt < 3 && !rode; ++attempt) {
        WaitForRest(creature, platform.Top() - BandAbove, platform.Top() + BandBelow, 4000);
        const int dx = attempt % 2 == 0 ? 150 : -150;
        const RECT before = RectOf(creature);
        platform.MoveBy(dx, 40);
        Pump(130);
        const RECT after = RectOf(creature);
        const long movedX = (after.left - before.left) * (dx > 0 ? 1 : -1);
        const long movedY = after.top - before.top;
        // Left behind, it could only have fallen a few pixels by now.
        rode = Between(movedX, 150 - OwnMotion, 150 + OwnMotion) && Between(movedY, 25, 40 + OwnMotion);
        seen += " " + Text(before) + "->" + Text(after);
    }
    check.Expect(rode, "it did not ride along with a window moved by 150 px sideways and 40 px down:" + seen);

    // A jump of 200 px or more leaves it behind.
    if (!check.Expect(WaitForRest(creature, platform.Top() - BandAbove, platform.Top() + BandBelow, 4000),
                      "it did not rest on the window before the jump"))
        return;
    const RECT before = RectOf(creature);
    platform.MoveBy(250, -250);
    Pump(130);
    const RECT after = RectOf(creature);
    check.Expect(Between(after.left - before.left, -OwnMotion, OwnMotion) && after.top - before.top > -100,
                 "it went along with a window that jumped 250 px: " + Text(before) + "->" + Text(after));
}

void ADragMovesItAndTheReleaseThrowsIt(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    HWND creature = quop.WaitForCreature(5000);
    if (!check.Expect(creature != nullptr, "no creature window appeared")) return;
    WaitForRest(creature, world.ScreenHeight - 8, world.ScreenHeight + BandBelow, 6000);

    if (!check.Expect(Grab(creature), "a press on the creature did not hold it")) return;
    const RECT start = RectOf(creature);
    POINT grip{};
    ::GetCursorPos(&grip);
    const POINT end{300, 300};
    DragTo(end);
    const RECT dragged = RectOf(creature);
    // The window keeps its place relative to the pointer. Under Wine a handler may now and then
    // read the pointer from before a step and lose that step, so a few steps' slack.
    const long offX = (dragged.left - end.x) - (start.left - grip.x);
    const long offY = (dragged.top - end.y) - (start.top - grip.y);
    check.Expect(Between(offX, -24, 24) && Between(offY, -24, 24),
                 "dragged from " + Text(start) + " by the pointer to (300,300), it is at " + Text(dragged));

    // The throw is the pointer's motion between the last move the creature handled and the release
    // (a hand goes on moving as it lets go). Holding the creature's thread still makes that motion
    // certain: release, then move. Under Wine the move must stay over the creature's window, or its
    // process later replays an older position before it reads the pointer.
    ::SuspendThread(quop.MainThread());
    CONTEXT context{}; // asking for it waits until the thread has really stopped
    context.ContextFlags = CONTEXT_CONTROL;
    ::GetThreadContext(quop.MainThread(), &context);
    INPUT up{};
    up.type = INPUT_MOUSE;
    up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(1, &up, sizeof up);
    ::SetCursorPos(end.x + 24, end.y);
    Pump(80);
    ::ResumeThread(quop.MainThread());

    // Up to 24 px give up to 0.48 px per motion step; a plain release drops straight down.
    long right = dragged.left;
    WaitFor(800, [&] {
        right = std::max(right, RectOf(creature).left);
        return false;
    });
    check.Expect(right > dragged.left + 20, "thrown to the right from " + Text(dragged) +
                                                ", it reached only x " + std::to_string(right) + "; now at " +
                                                Text(RectOf(creature)));
}

} // namespace

std::vector<TCase> MotionCases() {
    return {
        {"rises from below the screen and rests on its bottom", RisesFromBelowAndRestsOnTheBottom},
        {"lands on a window's top edge and rides along, but not after a jump", LandsOnAWindowAndRidesAlong,
         PointerTries},
        {"a drag moves it with the pointer and the release throws it", ADragMovesItAndTheReleaseThrowsIt,
         PointerTries},
    };
}

} // namespace e2e
