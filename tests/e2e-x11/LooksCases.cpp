// How the creature window shows: where it first appears, its shape against its window, standing on
// a dock, and real transparency where a compositor runs (and the switch when one starts or stops).

#include "tests/e2e-x11/Cases.h"
#include "tests/e2e-x11/E2eCreature.h"
#include "tests/e2e-x11/E2eScreen.h"

#include <xcb/shape.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <tuple>
#include <utility>

namespace quop::e2e {

namespace {

using namespace std::chrono_literals;

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// A panel as docks and taskbars are: of the dock type, reserving its strip of the screen bottom.
xcb_window_t MakeDock(TE2eDesktop& desktop, const TRect& rect) {
    xcb_connection_t* c = desktop.Connection();
    const xcb_window_t w = xcb_generate_id(c);
    const std::uint32_t background = 0x8a4f9e;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, w, desktop.Root(), static_cast<std::int16_t>(rect.Left),
                      static_cast<std::int16_t>(rect.Top), static_cast<std::uint16_t>(rect.Right - rect.Left),
                      static_cast<std::uint16_t>(rect.Bottom - rect.Top), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
    static constexpr char wmClass[] = "dock\0E2eDock";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, sizeof wmClass,
                        wmClass);
    const xcb_atom_t type = Intern(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Intern(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                        &type);
    // left, right, top, bottom, then each side's extent along the edge
    const std::array<std::uint32_t, 12> strut = {0,
                                                 0,
                                                 0,
                                                 static_cast<std::uint32_t>(rect.Bottom - rect.Top),
                                                 0,
                                                 0,
                                                 0,
                                                 0,
                                                 0,
                                                 0,
                                                 static_cast<std::uint32_t>(rect.Left),
                                                 static_cast<std::uint32_t>(rect.Right - 1)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, Intern(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                        32, 12, strut.data());
    xcb_map_window(c, w);
    xcb_flush(c);
    return w;
}

std::string Describe(const TRect& r) {
    std::ostringstream text;
    text << r.Right - r.Left << "x" << r.Bottom - r.Top << "+" << r.Left << "+" << r.Top;
    return text.str();
}

// The window's rectangle and its bounding shape's extents, read with the server held so that both
// belong to one picture.
struct TShapeSample {
    TRect Window;
    TRect Extents; // window coordinates
};
std::optional<TShapeSample> SampleShape(TE2eDesktop& desktop, xcb_window_t window) {
    xcb_connection_t* c = desktop.Connection();
    xcb_grab_server(c);
    const auto geometry = xcb_get_geometry(c, window);
    const auto extents = xcb_shape_query_extents(c, window);
    xcb_ungrab_server(c);
    TReply<xcb_get_geometry_reply_t> g(xcb_get_geometry_reply(c, geometry, nullptr), &std::free);
    TReply<xcb_shape_query_extents_reply_t> e(xcb_shape_query_extents_reply(c, extents, nullptr), &std::free);
    xcb_flush(c);
    if (!g || !e) return std::nullopt;
    return TShapeSample{{g->x, g->y, g->x + g->width, g->y + g->height},
                        {e->bounding_shape_extents_x, e->bounding_shape_extents_y,
                         e->bounding_shape_extents_x + e->bounding_shape_extents_width,
                         e->bounding_shape_extents_y + e->bounding_shape_extents_height}};
}

// Pixels of the creature's window outside its art show exactly the reference (the screen without
// it); most pixels of the art differ from it. Says what it found where it did not hold.
bool ShowsWhatLiesBeneath(const TPicture& shown, const TPicture& reference, const std::vector<TRect>& art,
                          std::string& found) {
    const TRect& r = shown.Rect;
    int artPixels = 0;
    int artDrawn = 0;
    for (int y = r.Top; y < r.Bottom; ++y)
        for (int x = r.Left; x < r.Right; ++x) {
            const bool inArt = Holds(art, {x - r.Left, y - r.Top});
            if (inArt) {
                ++artPixels;
                if (shown.At(x, y) != reference.At(x, y)) ++artDrawn;
            } else if (shown.At(x, y) != reference.At(x, y)) {
                std::ostringstream text;
                text << "beside the art at " << x << "," << y << " the screen shows " << std::hex
                     << shown.At(x, y) << " where lies " << reference.At(x, y);
                found = text.str();
                return false;
            }
        }
    if (artPixels == 0 || artDrawn * 2 < artPixels) {
        found = "the art itself is not drawn (" + std::to_string(artDrawn) + " of " +
                std::to_string(artPixels) + " pixels differ from beneath)";
        return false;
    }
    return true;
}

// A point of the window just left or right of the art, outside it.
std::optional<TPoint> BesideTheArt(const TRect& window, const std::vector<TRect>& art) {
    const int width = window.Right - window.Left;
    const int height = window.Bottom - window.Top;
    for (int y = height / 3; y < height; ++y)
        for (int x = 1; x + 1 < width; ++x)
            if (!Holds(art, {x, y}) && (Holds(art, {x + 1, y}) || Holds(art, {x - 1, y})))
                return TPoint{window.Left + x, window.Top + y};
    return std::nullopt;
}

std::optional<xcb_window_t> WaitForCreatureWith(TE2eDesktop& desktop, int pid, int depth) {
    std::optional<xcb_window_t> found;
    WaitFor(10s, [&] {
        found = desktop.CreatureOf(pid);
        return found && DepthOf(desktop, *found) == depth;
    });
    if (found && DepthOf(desktop, *found) != depth) return std::nullopt;
    return found;
}

// The creature, frozen in some picture a few times as it lives: that picture checked against the
// screen without it. The art is the input region with a compositor, else the bounding shape.
void CheckPictures(TE2eDesktop& desktop, const TCreatureProcess& creature, xcb_window_t frog,
                   const TPicture& reference, bool composited, int count, const std::string& when,
                   const std::filesystem::path& pictures) {
    std::optional<TRect> last;
    std::vector<TRect> lastArt;
    for (int sample = 0; sample < count; ++sample) {
        // A new picture each time: moved or another frame.
        WaitFor(3s, [&] {
            return desktop.RectOf(frog) != last ||
                   (composited ? InputRegion(desktop, frog) : BoundingRegion(desktop, frog)) != lastArt;
        });
        const TFrozen frozen(creature.Pid());
        // What it sent before it stopped may still be on its way: read until the window and the
        // picture stay as they are.
        const auto read = [&] {
            return std::pair(desktop.RectOf(frog),
                             composited ? InputRegion(desktop, frog) : BoundingRegion(desktop, frog));
        };
        auto [rect, art] = read();
        TPicture shown;
        for (int attempt = 0; rect && attempt < 10; ++attempt) {
            const TRect onScreen{std::max(0, rect->Left), std::max(0, rect->Top),
                                 std::min(desktop.Width(), rect->Right),
                                 std::min(desktop.Height(), rect->Bottom)};
            shown = GrabSteady(desktop, onScreen, Scaled(2s));
            auto again = read();
            if (again.first == rect && again.second == art) break;
            std::tie(rect, art) = again;
        }
        Check(rect.has_value(), when + ": the creature window is there");
        if (!rect) return;
        const TRect& onScreen = shown.Rect;
        std::vector<TRect> artOnScreen;
        for (const TRect& a : art)
            artOnScreen.push_back({a.Left + rect->Left - onScreen.Left, a.Top + rect->Top - onScreen.Top,
                                   a.Right + rect->Left - onScreen.Left,
                                   a.Bottom + rect->Top - onScreen.Top});
        TPicture beneath{onScreen, {}};
        for (int y = onScreen.Top; y < onScreen.Bottom; ++y)
            for (int x = onScreen.Left; x < onScreen.Right; ++x) beneath.Pixels.push_back(reference.At(x, y));
        std::string found;
        const bool right = ShowsWhatLiesBeneath(shown, beneath, artOnScreen, found);
        if (!right)
            desktop.Screenshot(
                (pictures / ("wrong-picture-" + std::to_string(sample + 1) + ".png")).string());
        Check(right,
              when + ", picture " + std::to_string(sample + 1) + " at " + Describe(*rect) + ": " + found);
        last = rect;
        lastArt = art;
    }
}

// Waits for the creature's window to be remade with that depth, and checks that the new one was
// shown exactly over the old one, which went afterwards: nothing the user sees jumps.
std::optional<xcb_window_t> WaitForSwitch(TE2eDesktop& desktop, TShowings& showings,
                                          const TCreatureProcess& creature, xcb_window_t old, int depth,
                                          const std::string& when) {
    const auto now = WaitForCreatureWith(desktop, creature.Pid(), depth);
    Check(now.has_value() && *now != old,
          when + ": the window is remade with depth " + std::to_string(depth));
    if (!now || *now == old) return std::nullopt;
    const auto shown = showings.Of(*now);
    Check(shown.size() == 1 && std::find(shown[0].ShownSameRect.begin(), shown[0].ShownSameRect.end(), old) !=
                                   shown[0].ShownSameRect.end(),
          when + ": the new window first shows exactly where the old one still showed");
    Check(WaitFor(2s, [&] { return !desktop.RectOf(old).has_value(); }), when + ": the old window goes");
    return now;
}

} // namespace

void CaseShownWhereFirstPlaced(const TCaseContext& context) {
    TE2eDesktop desktop;
    TShowings showings;
    TCreatureProcess creature(context.Program, context.Folder);
    std::optional<xcb_window_t> frog;
    WaitFor(10s, [&] { return (frog = desktop.CreatureOf(creature.Pid())) && !showings.Of(*frog).empty(); });
    Check(frog.has_value(), "the creature window appears");
    if (!frog) return;
    const auto shown = showings.Of(*frog);
    Check(!shown.empty(), "the creature window is shown");
    if (shown.empty()) return;
    // The first tick puts the frog's frame in the hop from below the screen into view.
    const TRect& r = shown.front().Rect;
    Check(r.Right - r.Left <= 128 && r.Bottom - r.Top <= 128 && r.Top >= desktop.Height() - 128,
          "first shown as one frame at the screen bottom, not at " + Describe(r));
}

void CaseShapeFitsTheWindow(const TCaseContext& context) {
    TE2eDesktop desktop;
    TCreatureProcess creature(context.Program, context.Folder);
    const auto frog = WaitForRest(desktop, creature, desktop.Height(), 10s);
    Check(frog.has_value(), "comes to rest on the screen bottom");
    if (!frog) return;
    // Every frame's box is the bounding box of its art: the shape touches all four window edges.
    int samples = 0;
    std::string wrong;
    const auto end = std::chrono::steady_clock::now() + 4s;
    while (std::chrono::steady_clock::now() < end) {
        const auto s = SampleShape(desktop, *frog);
        if (!s) continue;
        ++samples;
        const TRect whole{0, 0, s->Window.Right - s->Window.Left, s->Window.Bottom - s->Window.Top};
        if (s->Extents != whole && wrong.empty())
            wrong = "window " + Describe(s->Window) + " has its shape at " + Describe(s->Extents);
        Sleep(20ms);
    }
    Check(samples >= 20, "the shape was read often enough (" + std::to_string(samples) + " times)");
    Check(wrong.empty(), "the shape fits the window in every picture: " + wrong);
}

void CaseStandsOnADock(const TCaseContext& context) {
    TE2eDesktop desktop;
    // An ordinary window, so that the window manager lists its clients (docks not among them).
    desktop.MakeShelf({100, 100, 500, 300});
    constexpr int DockHeight = 40;
    const int top = desktop.Height() - DockHeight;
    const xcb_window_t dock = MakeDock(desktop, {0, top, desktop.Width(), desktop.Height()});
    Check(WaitFor(5s,
                  [&] {
                      return desktop.RectOf(desktop.FrameOf(dock)) ==
                             TRect{0, top, desktop.Width(), desktop.Height()};
                  }),
          "the window manager shows the dock at the screen bottom");
    TCreatureProcess creature(context.Program, context.Folder);
    const auto frog = WaitForRest(desktop, creature, top, 10s);
    const auto seen = desktop.CreatureOf(creature.Pid());
    const auto rect = seen ? desktop.RectOf(*seen) : std::nullopt;
    Check(frog.has_value(), "comes to rest on the dock's top edge at " + std::to_string(top) +
                                ", last seen at " + (rect ? Describe(*rect) : std::string("(nowhere)")));
    if (!frog) return;
    // It lives on there and never sinks into the dock.
    std::optional<TRect> lowest;
    const auto end = std::chrono::steady_clock::now() + Scaled(3s);
    while (std::chrono::steady_clock::now() < end) {
        const auto now = desktop.RectOf(*frog);
        if (now && (!lowest || now->Bottom > lowest->Bottom)) lowest = now;
        Sleep(20ms);
    }
    Check(lowest && lowest->Bottom <= top + 10,
          "stays above the dock, lowest at " + (lowest ? Describe(*lowest) : std::string("(nowhere)")));
    desktop.Screenshot((context.Pictures / "frog-on-a-dock.png").string());
}

void CaseDrawnWithAlphaUnderACompositor(const TCaseContext& context) {
    TE2eDesktop desktop;
    const TRect screen{0, 0, desktop.Width(), desktop.Height()};
    TBackdrop backdrop(desktop, screen);
    const TPicture plain = GrabSteady(desktop, screen, Scaled(2s));
    TProgram compositor({"picom", "--config", "/dev/null", "--backend", "xrender"});
    Check(WaitFor(10s, [&] { return CompositorRuns(desktop); }), "the compositor owns the screen");
    const TPicture withCompositor = GrabSteady(desktop, screen, Scaled(2s));

    TShowings showings;
    TCreatureProcess creature(context.Program, context.Folder);
    const auto rest = WaitForRest(desktop, creature, desktop.Height(), 10s);
    Check(rest.has_value(), "comes to rest on the screen bottom");
    const auto frog = WaitForCreatureWith(desktop, creature.Pid(), 32);
    Check(frog.has_value(), "drawn in a visual with alpha");
    if (!frog) return;
    Check(!desktop.IsShaped(*frog), "no bounding shape: the pixels' alpha makes the transparency");
    CheckPictures(desktop, creature, *frog, withCompositor, true, 8, "with a compositor", context.Pictures);
    desktop.Screenshot((context.Pictures / "frog-composited.png").string());

    // A press just beside the art reaches the window beneath.
    {
        const TFrozen frozen(creature.Pid());
        const auto rect = desktop.RectOf(*frog);
        const TPoint beside =
            rect ? BesideTheArt(*rect, InputRegion(desktop, *frog)).value_or(TPoint{-1, -1}) : TPoint{-1, -1};
        const std::string at = std::to_string(beside.X) + "," + std::to_string(beside.Y);
        Check(beside.X >= 0, "a point beside the art inside the window");
        if (beside.X >= 0) {
            backdrop.Pressed();
            desktop.Xdotool({"mousemove", "--sync", std::to_string(beside.X), std::to_string(beside.Y)});
            desktop.Xdotool({"click", "1"});
            Check(WaitFor(3s, [&] { return backdrop.Pressed(); }),
                  "a click at " + at + " beside the frog reaches the window beneath");
            desktop.Xdotool({"mousemove", "5", "5"});
        }
    }

    // The compositor stops and starts again: the window follows, shaped then with alpha again.
    compositor.Stop();
    const auto shaped = WaitForSwitch(desktop, showings, creature, *frog, 24, "the compositor stopped");
    if (!shaped) return;
    Check(desktop.IsShaped(*shaped), "without a compositor the window is shaped to the art");
    CheckPictures(desktop, creature, *shaped, plain, false, 4, "without a compositor", context.Pictures);
    TProgram again({"picom", "--config", "/dev/null", "--backend", "xrender"});
    const auto back = WaitForSwitch(desktop, showings, creature, *shaped, 32, "the compositor started again");
    if (back)
        CheckPictures(desktop, creature, *back, withCompositor, true, 4, "with the compositor again",
                      context.Pictures);
    desktop.Screenshot((context.Pictures / "frog-composited-again.png").string());
    creature.Terminate();
    Check(creature.WaitExit(Scaled(3s)) == 0, "a close request exits 0");
}

} // namespace quop::e2e
