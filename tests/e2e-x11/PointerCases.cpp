// The pointer: dragging and throwing, the double-click, and the other buttons.

#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <cstdlib>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

// Moves the pointer in single steps, giving the creature time to follow each.
void MoveInSteps(TE2eDesktop& desktop, TPoint from, TPoint to, int steps) {
    for (int step = 1; step <= steps; ++step) {
        desktop.Xdotool({"mousemove", std::to_string(from.X + (to.X - from.X) * step / steps),
                         std::to_string(from.Y + (to.Y - from.Y) * step / steps)});
        Sleep(30ms);
    }
}

TPoint Centre(const TRect& r) {
    return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
}

} // namespace

void CaseDragAndThrow(const TCaseContext& context) {
    TE2eDesktop desktop;
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] { return Seen(desktop, creature); };
    const auto frog = WaitForRest(desktop, creature, desktop.Height());
    Check(frog.has_value(), "comes to rest", seen);
    if (!frog) return;

    const TPoint start = Centre(*desktop.RectOf(*frog));
    const TPoint held{start.X + 120, start.Y - 400};
    if (!Check(Carry(desktop, *frog, held), "follows the pointer while the left button is held", seen))
        return;
    // Its physics waits while it is held: it neither falls nor hops (watched for several ticks).
    const TRect heldRect = *desktop.RectOf(*frog);
    Sleep(Scaled(600ms));
    const TRect after = desktop.RectOf(*frog).value_or(TRect{});
    Check(after.Top == heldRect.Top && after.Left == heldRect.Left,
          "hangs still in the air while held at " + Text(heldRect) + ", not at " + Text(after));

    // Let go with a flick to the right: it is thrown, falls, and lands on the bottom again.
    desktop.Xdotool({"mousemove", std::to_string(held.X + 20), std::to_string(held.Y), "mouseup", "1",
                     "mousemove", std::to_string(held.X + 220), std::to_string(held.Y)});
    Check(WaitFor(5s, [&] { return desktop.RectOf(*frog).value_or(heldRect).Top > heldRect.Top + 50; }),
          "falls once let go from " + Text(heldRect), seen);
    // Where it first stands on the bottom: afterwards its own hops may take it anywhere.
    TRect landed{};
    Check(WaitFor(10s,
                  [&] {
                      landed = desktop.RectOf(*frog).value_or(TRect{});
                      return StandsOn(desktop, *frog, desktop.Height());
                  }),
          "lands on the screen bottom", seen);
    Check(std::abs(Centre(landed).X - held.X) < 400,
          "near where it was let go, " + Text(held) + ", at " + Text(landed), seen);
    Check(WaitForRest(desktop, creature, desktop.Height()).has_value(), "comes to rest on the screen bottom",
          seen);
}

void CaseDoubleClickEnds(const TCaseContext& context) {
    TE2eDesktop desktop;
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] { return Seen(desktop, creature); };
    const auto frog = WaitForRest(desktop, creature, desktop.Height());
    Check(frog.has_value(), "comes to rest", seen);
    if (!frog) return;
    // A single click is a drag of no length: it stays.
    const TPoint at = desktop.SolidPoint(*frog).value_or(TPoint{});
    desktop.Xdotool({"mousemove", std::to_string(at.X), std::to_string(at.Y), "click", "1"});
    Check(!creature.WaitExit(600ms).has_value(), "a single click leaves it running", seen);

    // Its frame may change between the two clicks and let the second fall through a transparent
    // pixel: a few tries, each well apart from the last (not one triple click).
    std::optional<int> status;
    for (int attempt = 0; attempt < 3 && !status; ++attempt) {
        Sleep(500ms);
        WaitForRest(desktop, creature, desktop.Height(), 5s);
        const TPoint again = desktop.SolidPoint(*frog).value_or(at);
        desktop.Xdotool({"mousemove", std::to_string(again.X), std::to_string(again.Y), "click", "--repeat",
                         "2", "--delay", "60", "1"});
        status = creature.WaitExit(2s);
    }
    Check(status == 0, "a double-click removes it, exit status 0", seen);
    Check(WaitFor(2s, [&] { return desktop.Creatures().empty(); }), "and its window is gone", seen);
}

void CaseOtherButtonIsNoDrag(const TCaseContext& context) {
    TE2eDesktop desktop;
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] { return Seen(desktop, creature); };
    const auto frog = WaitForRest(desktop, creature, desktop.Height());
    Check(frog.has_value(), "comes to rest", seen);
    if (!frog) return;

    for (const char* button : {"3", "2"}) {
        // The press must land on the creature, not pass through a transparent pixel beside it.
        TPoint at;
        TRect before;
        bool pressed = false;
        for (int attempt = 0; attempt < 3 && !pressed; ++attempt) {
            WaitFor(3s, [&] { return StandsOn(desktop, *frog, desktop.Height()); });
            at = desktop.SolidPoint(*frog).value_or(TPoint{});
            before = desktop.RectOf(*frog).value_or(TRect{});
            desktop.Xdotool({"mousemove", std::to_string(at.X), std::to_string(at.Y)});
            pressed = desktop.PointerOver(*frog);
            if (pressed) desktop.Xdotool({"mousedown", button});
        }
        Check(pressed, std::string("button ") + button + " pressed on the creature", seen);
        MoveInSteps(desktop, at, {at.X + 40, at.Y - 300}, 8);
        Check(desktop.RectOf(*frog).value_or(before).Bottom > before.Bottom - 150,
              std::string("button ") + button + " does not carry it (DragMode 2)", seen);
        desktop.Xdotool({"mouseup", button});
        Check(!creature.WaitExit(500ms).has_value(), std::string("still there after button ") + button, seen);
    }
    // The left button does.
    Check(Carry(desktop, *frog, {640, 300}), "the left button carries it", seen);
    desktop.Xdotool({"mouseup", "1"});
}

} // namespace quop::e2e
