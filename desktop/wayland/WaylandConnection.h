#pragma once
// The program's connection to a Wayland compositor: the globals the creature uses, the outputs
// with their logical place, size and scale, and the seat's pointer, whose events go to a sink.

#include "core/Geometry.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_compositor;
struct wl_shm;
struct wl_seat;
struct wl_pointer;
struct wl_output;
struct wl_surface;
struct zxdg_output_manager_v1;
struct zwp_relative_pointer_manager_v1;
struct zwp_relative_pointer_v1;
struct zxdg_output_v1;
struct zwlr_layer_shell_v1;
struct xdg_wm_base;
struct org_kde_plasma_window_management;
struct wp_viewporter;
struct wp_fractional_scale_manager_v1;

namespace quop {

// The compositor went away or ended the connection.
class TWaylandError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TWlOutput {
    std::uint32_t Name = 0; // the registry's
    wl_output* Output = nullptr;
    zxdg_output_v1* XdgOutput = nullptr;
    TRect Logical;     // in the compositor's logical pixels
    int Scale = 1;     // the integer scale its buffers are drawn at
    int ModeWidth = 0; // its current mode's pixels
    int ModeHeight = 0;
    bool Known = false; // its logical place and size arrived
};

// What the seat's pointer does over the creature's surfaces; positions are surface-local, in
// logical pixels.
class TPointerSink {
public:
    virtual ~TPointerSink() = default;
    virtual void PointerEnter(wl_surface* surface, double x, double y) = 0;
    virtual void PointerLeave(wl_surface* surface) = 0;
    virtual void PointerMotion(std::uint32_t timeMs, double x, double y) = 0;
    virtual void PointerButton(std::uint32_t timeMs, std::uint32_t button, bool pressed) = 0;
    // How far the pointer moved, in logical pixels, wherever it is: compositors differ in where a
    // moving surface is taken to be while a press holds the pointer, its motion does not.
    virtual void PointerMovedBy(double dx, double dy) = 0;
    // The end of one motion's events (its place and its distance come apart).
    virtual void PointerFrame() = 0;
};

class TWaylandConnection {
public:
    // Connects to the compositor WAYLAND_DISPLAY names and learns its globals and outputs. Throws
    // TWaylandError when there is none.
    TWaylandConnection();
    ~TWaylandConnection();
    TWaylandConnection(const TWaylandConnection&) = delete;
    TWaylandConnection& operator=(const TWaylandConnection&) = delete;

    wl_display* Display() const { return FDisplay; }
    wl_compositor* Compositor() const { return FCompositor; }
    wl_shm* Shm() const { return FShm; }
    zwlr_layer_shell_v1* LayerShell() const { return FLayerShell; }
    // Ordinary windows' shell (GNOME's frog is one); its pings are answered here.
    xdg_wm_base* WmBase() const { return FWmBase; }
    // Both or neither: a surface's preferred fractional scale, and buffers shown at a logical size.
    wp_fractional_scale_manager_v1* FractionalScales() const {
        return FViewporter ? FFractionalScales : nullptr;
    }
    wp_viewporter* Viewporter() const { return FFractionalScales ? FViewporter : nullptr; }
    // Whether KWin offers its window list to this program.
    bool OffersPlasmaWindows() const { return FPlasmaWindowsName != 0; }
    // Binds it; its listener must be added before the next dispatch, or the windows that exist now
    // are announced to no one. Null when it is not offered.
    org_kde_plasma_window_management* BindPlasmaWindows();

    // The outputs whose place is known, the one at the origin (else the first) leading.
    std::vector<const TWlOutput*> Outputs() const;
    // Where the pointer's events go; null for nowhere.
    void SetPointerSink(TPointerSink* sink) { FSink = sink; }

    // Sends what is queued; waits for the compositor's answer to everything sent so far.
    void Flush();
    void Roundtrip();
    // Throws TWaylandError when the connection broke.
    void ThrowIfBroken();

    // Registry and device callbacks; not for callers.
    void Global(wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version);
    void GlobalRemove(std::uint32_t name);
    void SeatCapabilities(std::uint32_t capabilities);
    TPointerSink* Sink() const { return FSink; }

private:
    void WatchOutput(TWlOutput& output);

    wl_display* FDisplay = nullptr;
    wl_registry* FRegistry = nullptr;
    wl_compositor* FCompositor = nullptr;
    wl_shm* FShm = nullptr;
    wl_seat* FSeat = nullptr;
    wl_pointer* FPointer = nullptr;
    zwp_relative_pointer_manager_v1* FRelativePointers = nullptr;
    zwp_relative_pointer_v1* FRelativePointer = nullptr;
    zxdg_output_manager_v1* FXdgOutputs = nullptr;
    zwlr_layer_shell_v1* FLayerShell = nullptr;
    xdg_wm_base* FWmBase = nullptr;
    wp_viewporter* FViewporter = nullptr;
    wp_fractional_scale_manager_v1* FFractionalScales = nullptr;
    org_kde_plasma_window_management* FPlasmaWindows = nullptr;
    std::uint32_t FPlasmaWindowsName = 0;
    std::uint32_t FPlasmaWindowsVersion = 0;
    std::vector<std::unique_ptr<TWlOutput>> FOutputs;
    TPointerSink* FSink = nullptr;
};

} // namespace quop
