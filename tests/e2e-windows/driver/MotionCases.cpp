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

// Up to three ticks of its own motion (a hop or a fall) between two looks at the creature.
constexpr int OwnMotion = 45;
// A leap's first two ticks rise about 50 px.
constexpr int LeapRise = 60;

bool Between(long value, long low, long high) {
    return value >= low && value <= high;
}

void RisesFromBelowAndRestsOnTheBottom(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    const auto seen = [&] { return quop.Seen(); };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;
    check.Expect(quop.WaitForPlacement(), "the first tick never placed the window", seen);
    const RECT first = RectOf(creature);
    check.Expect(first.top > world.ScreenHeight - 130,
                 "first placed at " + Text(first) + ", not low on the screen");
    long highest = first.top;
    check.Expect(WaitFor(5000,
                         [&] {
                             highest = std::min(highest, RectOf(creature).top);
                             return highest < first.top - 30;
                         }),
                 "it did not rise from " + Text(first));
    const bool rested =
        WaitForRest(creature, world.ScreenHeight - BandAbove, world.ScreenHeight + BandBelow, 15000);
    check.Expect(rested, "it did not come to rest on the screen's bottom", seen);
}

struct TSeen {
    bool Rested = false;
    RECT Before{}; // at rest
    RECT After{};
};

// Once the creature rests on the platform, moves the platform while the creature's thread is held
// still, so that its next motion step meets the whole move whatever it was about to do. What it
// saw is the window's rectangle from before and the first other one a tick gave it.
TSeen MovePlatformUnder(HWND creature, TPlatform& platform, int dx, int dy) {
    TSeen seen;
    seen.Rested = WhileResting(creature, platform.Top(), [&](const RECT& resting) {
        seen.Before = resting;
        platform.MoveBy(dx, dy);
    });
    seen.After = seen.Before;
    WaitFor(5000, [&] {
        seen.After = RectOf(creature);
        return !::EqualRect(&seen.After, &seen.Before);
    });
    return seen;
}

// Drags the creature from where it is and drops it above the platform.
void LandsOnAWindowAndRidesAlong(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    const auto seen = [&] { return quop.Seen(); };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;

    // Held where the window will come, then dropped onto it from just above: a creature falling
    // more than about 11 px a tick can pass a window's top between two ticks, as its feet are
    // looked for below the place the last tick gave its window.
    if (!check.Expect(Grab(creature, world.ScreenHeight), "a press on the creature did not hold it", seen))
        return;
    std::string failure;
    bool followed = DragTo(creature, {300, 300}, failure);
    if (!check.Expect(followed, "it did not follow the pointer: " + failure)) return;
    constexpr int platformTop = 450;
    followed = DragTo(creature, {300, PointerAt().y + (platformTop - 12 - RectOf(creature).bottom)}, failure);
    if (!check.Expect(followed, "it did not follow the pointer: " + failure)) return;
    // Wider than the screen, so that its own hops cannot take it off the window meanwhile.
    TPlatform platform(world.Work + "\\idle.exe", RECT{-300, platformTop, 1324, 650});
    LeftUp();
    const auto onPlatform = [&](int milliseconds) {
        return WaitForRest(creature, platform.Top() - BandAbove, platform.Top() + BandBelow, milliseconds);
    };
    const bool landed = onPlatform(10000);
    if (!check.Expect(landed,
                      "dropped just above the window, it did not come to rest on its top edge " +
                          std::to_string(platform.Top()),
                      seen))
        return;
    RequestScreenshot(world, "frog-on-window");

    // A move of less than 200 px carries it along, even in a tick that starts a hop or a leap.
    TSeen moved = MovePlatformUnder(creature, platform, 150, 40);
    if (!check.Expect(moved.Rested, "it did not rest on the window before it moved", seen)) return;
    check.Expect(Between(moved.After.left - moved.Before.left, 150 - OwnMotion, 150 + OwnMotion) &&
                     Between(moved.After.top - moved.Before.top, 40 - LeapRise, 40 + OwnMotion),
                 "it did not ride along with a window moved by 150 px sideways and 40 px down: " +
                     Text(moved.Before) + "->" + Text(moved.After));

    // A jump of 200 px or more leaves it behind.
    moved = MovePlatformUnder(creature, platform, 250, -250);
    if (!check.Expect(moved.Rested, "it did not rest on the window before the jump", seen)) return;
    check.Expect(Between(moved.After.left - moved.Before.left, -OwnMotion, OwnMotion) &&
                     moved.After.top - moved.Before.top > -100,
                 "it went along with a window that jumped 250 px: " + Text(moved.Before) + "->" +
                     Text(moved.After));
}

void ADragMovesItAndTheReleaseThrowsIt(const TWorld& world, TCheck& check) {
    TCreatureProcess quop(world.Full);
    const auto seen = [&] { return quop.Seen(); };
    HWND creature = quop.WaitForCreature();
    if (!check.Expect(creature != nullptr, "no creature window appeared", seen)) return;

    // The window keeps its place relative to the pointer, even where the pointer runs ahead of it.
    if (!check.Expect(Grab(creature, world.ScreenHeight), "a press on the creature did not hold it", seen))
        return;
    const POINT end{300, 300};
    std::string failure;
    const bool followed = DragTo(creature, end, failure);
    if (!check.Expect(followed, "it did not follow the pointer: " + failure)) return;
    const RECT dragged = RectOf(creature);

    // The throw is the pointer's motion between the last move the creature handled and the release
    // (a hand goes on moving as it lets go). Holding the creature's thread still makes that motion
    // certain: release, then move. The move stays on the frog (see GripPoint), so that the creature's
    // own thread sees it together with the release; over another window, another process would
    // report it, maybe only after the creature has read the pointer.
    {
        THeldStill held(::GetWindowThreadProcessId(creature, nullptr));
        SendLeft(false);
        MoveTo({end.x + 20, end.y});
    }

    // 20 px give 0.4 px per motion step; a plain release drops straight down.
    long right = dragged.left;
    WaitFor(5000, [&] {
        right = std::max(right, RectOf(creature).left);
        return right > dragged.left + 20;
    });
    check.Expect(right > dragged.left + 20, "thrown to the right from " + Text(dragged) +
                                                ", it reached only x " + std::to_string(right) + "; now at " +
                                                Text(RectOf(creature)));
    check.Expect(CaptureIn(creature) == nullptr, "it kept the pointer's capture after the release");
}

} // namespace

std::vector<TCase> MotionCases() {
    return {
        {"rises from below the screen and rests on its bottom", RisesFromBelowAndRestsOnTheBottom},
        {"lands on a window's top edge and rides along, but not after a jump", LandsOnAWindowAndRidesAlong},
        {"a drag moves it with the pointer and the release throws it", ADragMovesItAndTheReleaseThrowsIt},
    };
}

} // namespace e2e
