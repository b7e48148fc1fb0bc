#pragma once
// What the end-to-end driver sees of and does to the desktop: creature windows found by class and
// process, windows of its own for the creature to stand on, and the pointer (through xdotool).

#include "core/Geometry.h"
#include "tests/e2e-x11/E2eTime.h"

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quop::e2e {

class TE2eDesktop {
public:
    TE2eDesktop();
    ~TE2eDesktop();

    int Width() const { return FScreen->width_in_pixels; }
    int Height() const { return FScreen->height_in_pixels; }
    xcb_connection_t* Connection() const { return FConnection; }
    xcb_window_t Root() const { return FScreen->root; }

    // The creature window of that process, if it has one.
    std::optional<xcb_window_t> CreatureOf(int pid);
    // Every window of class TQuop among the root's children.
    std::vector<xcb_window_t> Creatures();
    // Outer rectangle of a child of the root, or of a managed window's frame.
    std::optional<TRect> RectOf(xcb_window_t window);
    // The class part of WM_CLASS.
    std::string ClassOf(xcb_window_t window);
    // A point inside the window's shape (a click there reaches the window).
    std::optional<TPoint> SolidPoint(xcb_window_t window);
    bool IsShaped(xcb_window_t window);
    bool OverrideRedirect(xcb_window_t window);
    std::vector<std::string> AtomList(xcb_window_t window, const char* property);
    std::vector<std::uint32_t> Cardinals(xcb_window_t window, const char* property, const char* type);

    // A managed, decorated window of class E2eShelf.
    xcb_window_t MakeShelf(TRect rect);
    // Moves it by that much, as a user dragging its title bar would.
    void MoveShelfBy(xcb_window_t shelf, TPoint by);
    // The frame openbox put around it (or the window itself).
    xcb_window_t FrameOf(xcb_window_t window);

    // Where the pointer is.
    std::optional<TPoint> Pointer();
    bool Mapped(xcb_window_t window);
    // Whether the pointer is over the window's shape now (a press would reach it).
    bool PointerOver(xcb_window_t window);

    // xdotool, run to its end; throws when it fails or does not end within a few seconds.
    void Xdotool(const std::vector<std::string>& arguments);
    // Saves the screen as a PNG.
    void Screenshot(const std::string& path);

    // The atom of that name, made if need be.
    xcb_atom_t Atom(const char* name);

private:
    xcb_connection_t* FConnection;
    const xcb_screen_t* FScreen;
};

// Runs a program to its end and gives its exit status; -1 when it could not start, and when it
// has not ended within the (scaled) limit, after which it is killed.
int Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace quop::e2e
