// Where the creature lives: the screen bottom, a window's top edge, other creatures, and start-up.

#include "desktop/x11/StackMirror.h"
#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

int failures = 0;

bool Has(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

bool Check(bool ok, const std::string& what) {
    if (ok) return true;
    ++failures;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    return false;
}

bool Check(bool ok, const std::string& what, const std::function<std::string()>& seen) {
    return Check(ok, ok ? what : what + "; " + seen());
}

int Failures() {
    return failures;
}

void CaseRestsOnScreenBottom(const TCaseContext& context) {
    TE2eDesktop desktop;
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] { return Seen(desktop, creature); };
    const auto frog = WaitForRest(desktop, creature, desktop.Height());
    Check(frog.has_value(), "comes to rest on the screen bottom", seen);
    if (!frog) return;

    const auto rect = desktop.RectOf(*frog);
    Check(rect && rect->Right - rect->Left <= 128 && rect->Bottom - rect->Top <= 128,
          "covers one frame at most");
    Check(desktop.IsShaped(*frog), "shaped to the frame's pixels");
    Check(desktop.OverrideRedirect(*frog), "placed by itself, not by the window manager");
    const auto state = desktop.AtomList(*frog, "_NET_WM_STATE");
    Check(Has(state, "_NET_WM_STATE_SKIP_TASKBAR") && Has(state, "_NET_WM_STATE_SKIP_PAGER"),
          "no taskbar or pager entry");
    const auto hints = desktop.Cardinals(*frog, "WM_HINTS", "WM_HINTS");
    Check(hints.size() >= 2 && (hints[0] & 1) && hints[1] == 0, "never takes the focus");
    Check(!Has(desktop.AtomList(*frog, "WM_PROTOCOLS"), "WM_TAKE_FOCUS"), "no focus protocol");
    const auto managed = desktop.Cardinals(desktop.Root(), "_NET_CLIENT_LIST", "WINDOW");
    Check(std::find(managed.begin(), managed.end(), *frog) == managed.end(), "not among the managed windows");

    // The system's close request ends it as "Remove" does.
    creature.Terminate();
    Check(creature.WaitExit(5s) == 0, "a close request exits 0", seen);
}

void CaseStandsOnAndRidesAWindow(const TCaseContext& context) {
    TE2eDesktop desktop;
    // Wide, so the creature hopping about stays on it a while.
    const xcb_window_t shelf = desktop.MakeShelf({140, 600, 1140, 800});
    const auto frameRect = [&] { return *desktop.RectOf(desktop.FrameOf(shelf)); };
    TCreatureProcess creature(context.Program, context.Folder);
    const auto seen = [&] {
        return Seen(desktop, creature) + ", the window's frame at " + Text(frameRect());
    };
    const auto frog = WaitForRest(desktop, creature, desktop.Height());
    Check(frog.has_value(), "comes to rest on the screen bottom first", seen);
    if (!frog) return;

    // Carried over the shelf and let go, it falls onto the shelf's top edge (its frame's).
    const auto putOnShelf = [&] {
        const TRect shelfNow = frameRect();
        if (!Carry(desktop, *frog, {(shelfNow.Left + shelfNow.Right) / 2, shelfNow.Top - 150})) return false;
        desktop.Xdotool({"mouseup", "1"});
        return WaitForStand(
            desktop, *frog, [&] { return frameRect().Top; }, 10s);
    };
    // On a busy machine the press can miss a frog in mid-hop, or the release come before the
    // carry was seen: the drop is made again, as the other carrying cases do.
    bool onShelf = false;
    for (int attempt = 0; attempt < 3 && !onShelf; ++attempt) onShelf = putOnShelf();
    Check(onShelf, "lands on the window's top edge (3 drops)", seen);
    desktop.Screenshot((context.Pictures / "frog-on-a-window.png").string());

    // A move of the window carries it along. It hops about meanwhile, and may be in the air or
    // off the shelf when the window moves: a few tries.
    bool rode = false;
    std::string tries;
    for (int attempt = 0; attempt < 5 && !rode; ++attempt) {
        if (!WaitForStand(
                desktop, *frog, [&] { return frameRect().Top; }, 2s) &&
            !putOnShelf())
            continue;
        const TRect before = *desktop.RectOf(*frog);
        const TRect frameBefore = frameRect();
        desktop.MoveShelfBy(shelf, {-60, attempt % 2 ? 80 : -80});
        TRect after = before;
        TRect frameAfter = frameBefore;
        int moved = 0;
        // Carried at its next tick: it moves with the window, and stands on it.
        rode = WaitFor(2s, [&] {
            after = desktop.RectOf(*frog).value_or(TRect{});
            frameAfter = frameRect();
            moved = frameAfter.Left - frameBefore.Left;
            return moved != 0 && std::abs((after.Left - before.Left) - moved) <= 20 &&
                   StandsOn(desktop, *frog, frameAfter.Top);
        });
        tries += " [window moved " + std::to_string(moved) + "," +
                 std::to_string(frameAfter.Top - frameBefore.Top) + ", creature " +
                 std::to_string(after.Left - before.Left) + "," +
                 std::to_string(after.Bottom - before.Bottom) + "]";
    }
    Check(rode, "rides along when the window moves:" + tries);

    // A jump of 200 pixels or more is not followed.
    if (!WaitForStand(
            desktop, *frog, [&] { return frameRect().Top; }, 2s))
        putOnShelf();
    const TRect before = *desktop.RectOf(*frog);
    desktop.MoveShelfBy(shelf, {-700, 0});
    // Watched for a few ticks: following it would take one.
    Sleep(Scaled(300ms));
    Check(std::abs(desktop.RectOf(*frog).value_or(before).Left - before.Left) < 300, "does not follow a jump",
          seen);
}

void CaseCreaturesSeeEachOther(const TCaseContext& context) {
    TE2eDesktop desktop;
    const xcb_window_t shelf = desktop.MakeShelf({100, 300, 500, 500});
    // Started in different seconds: processes started within one second draw the same numbers and
    // would hop as one, the second hidden exactly behind the first.
    TCreatureProcess first(context.Program, context.Folder);
    Sleep(1100ms);
    TCreatureProcess second(context.Program, context.Folder);
    const auto a = WaitForRest(desktop, first, desktop.Height());
    const auto b = WaitForRest(desktop, second, desktop.Height());
    Check(a && b, "both come to rest", [&] { return Seen(desktop, first) + "; " + Seen(desktop, second); });
    if (!a || !b) return;

    // What a creature's window queries see, through the backend's own desktop mirror.
    TXConnection connection;
    TStackMirror mirror(connection);
    mirror.Start();
    const auto classAt = [&](TPoint p) {
        const TStackedWindow* w = mirror.Current().Find(mirror.Current().WindowAt(p));
        return w ? *w->ClassName : std::string("(none)");
    };
    // The creatures go on hopping meanwhile: each is asked for where it is just now.
    for (const xcb_window_t creature : {*a, *b}) {
        std::optional<TPoint> point;
        const bool found = WaitFor(3s, [&] {
            point = desktop.SolidPoint(creature);
            mirror.Sync();
            return point && mirror.Current().WindowAt(*point) == creature;
        });
        Check(found, "a creature's window is found at its place");
        Check(point && classAt(*point) == "TQuop", "by its class, TQuop");
    }
    const xcb_window_t frame = desktop.FrameOf(shelf);
    const TRect frameRect = *desktop.RectOf(frame);
    Check(classAt({frameRect.Left + 5, frameRect.Top + 2}) == "E2eShelf",
          "a window's title bar belongs to it");
    Check(mirror.Current().WindowAt({frameRect.Left + 5, frameRect.Top + 2}) == frame, "as its frame");
    desktop.MoveShelfBy(shelf, {300, -100});
    const TRect moved = *desktop.RectOf(frame);
    TRect seen;
    const bool found = WaitFor(2s, [&] {
        mirror.Sync();
        const TStackedWindow* w = mirror.Current().Find(frame);
        if (w) seen = w->Rect;
        return w && seen == moved;
    });
    Check(found, "a moved window is seen where it went, " + Text(moved) + ", not " + Text(seen));
    Check(classAt({5, 5}) == "", "the bare desktop has no class");
}

// SDL's disk driver writes what the device plays into a file.
void CaseCroaksAreHeard(const TCaseContext& context) {
    const std::filesystem::path played = context.Folder / "played.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", played.c_str(), 1);
    TCreatureProcess creature(context.Program, context.Folder);
    // The croaks are 16-bit samples; silence is near zero. It croaks at random, now and then.
    const auto loudSamples = [&] {
        std::ifstream in(played, std::ios::binary);
        int loud = 0;
        std::int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample))
            if (sample > 2000 || sample < -2000) ++loud;
        return loud;
    };
    Check(WaitFor(80s, [&] { return loudSamples() > 500; }),
          "a croak reaches the sound device; " + std::to_string(loudSamples()) +
              " loud samples played, process " + creature.State());
    creature.Terminate();
    Check(creature.WaitExit(5s) == 0,
          "and the sound does not keep it from closing; process " + creature.State());
}

void CaseMissingData(const TCaseContext& context) {
    TE2eDesktop desktop;
    const std::uint32_t watch = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(desktop.Connection(), desktop.Root(), XCB_CW_EVENT_MASK, &watch);
    xcb_flush(desktop.Connection());
    // Windows the window manager or the driver make are told apart by the client part of their id.
    const std::uint32_t clientMask = ~xcb_get_setup(desktop.Connection())->resource_id_mask;
    const auto manager = desktop.Cardinals(desktop.Root(), "_NET_SUPPORTING_WM_CHECK", "WINDOW");
    const auto others = [&](xcb_window_t w) {
        const std::uint32_t client = w & clientMask;
        return client != (xcb_get_setup(desktop.Connection())->resource_id_base & clientMask) &&
               (manager.empty() || client != (manager[0] & clientMask));
    };
    // The program alone, without data beside it or in the current directory.
    const std::filesystem::path alone = context.Folder / "quop";
    std::filesystem::copy_file(context.Program, alone);
    TCreatureProcess creature(alone, context.Folder);
    const auto status = creature.WaitExit(10s);
    Check(status.has_value() && *status != 0, "ends with a non-zero status; process " + creature.State());
    // The program's own words, then where it looked: the current folder (also the program's) and the
    // installed tree around the program.
    const std::string tried = "quop: Resource quop_1 not found; tried " +
                              (context.Folder / "data" / "data.dll").string() + " (missing), ";
    const std::string said = creature.Errors();
    Check(said.starts_with(tried) && said.ends_with("(missing)\n") &&
              std::count(said.begin(), said.end(), '\n') == 1,
          "says so in one line, with the files it tried: " + said);
    std::string created;
    while (xcb_generic_event_t* event = xcb_poll_for_event(desktop.Connection())) {
        if ((event->response_type & 0x7f) == XCB_CREATE_NOTIFY) {
            const xcb_window_t w = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            if (others(w)) created += " " + std::to_string(w);
        }
        std::free(event);
    }
    Check(created.empty(), "never made a window; windows made:" + created);
}

void CaseNoDisplay(const TCaseContext& context) {
    unsetenv("DISPLAY");
    TCreatureProcess creature(context.Program, context.Folder);
    const auto status = creature.WaitExit(10s);
    Check(status.has_value() && *status != 0, "ends with a non-zero status; process " + creature.State());
    Check(creature.Errors() == "quop: cannot open display (DISPLAY is not set)\n",
          "says why: " + creature.Errors());
}

} // namespace quop::e2e
