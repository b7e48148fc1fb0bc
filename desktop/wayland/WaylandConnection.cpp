#include "desktop/wayland/WaylandConnection.h"

#include "desktop/wayland/LayerShell.h"
#include "fractional-scale-protocol.h"
#include "plasma-window-management-protocol.h"
#include "relative-pointer-protocol.h"
#include "viewporter-protocol.h"
#include "xdg-output-protocol.h"
#include "xdg-shell-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace quop {

namespace {

TWaylandConnection& Self(void* data) {
    return *static_cast<TWaylandConnection*>(data);
}

TWlOutput& OutputOf(void* data) {
    return *static_cast<TWlOutput*>(data);
}

const wl_registry_listener RegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t version) {
        Self(data).Global(registry, name, interface, version);
    },
    [](void* data, wl_registry*, std::uint32_t name) { Self(data).GlobalRemove(name); },
};

const wl_output_listener OutputListener = {
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, const char*,
       const char*, std::int32_t) {},
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height, std::int32_t) {
        if ((flags & WL_OUTPUT_MODE_CURRENT) == 0) return;
        OutputOf(data).ModeWidth = width;
        OutputOf(data).ModeHeight = height;
    },
    [](void*, wl_output*) {},
    [](void* data, wl_output*, std::int32_t factor) { OutputOf(data).Scale = std::max(1, factor); },
    [](void*, wl_output*, const char*) {},
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener XdgOutputListener = {
    [](void* data, zxdg_output_v1*, std::int32_t x, std::int32_t y) {
        TRect& r = OutputOf(data).Logical;
        r = {x, y, x + (r.Right - r.Left), y + (r.Bottom - r.Top)};
    },
    [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
        TRect& r = OutputOf(data).Logical;
        r.Right = r.Left + width;
        r.Bottom = r.Top + height;
        OutputOf(data).Known = width > 0 && height > 0;
    },
    [](void*, zxdg_output_v1*) {},
    [](void*, zxdg_output_v1*, const char*) {},
    [](void*, zxdg_output_v1*, const char*) {},
};

const wl_pointer_listener PointerListener = {
    [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
        if (TPointerSink* sink = Self(data).Sink())
            sink->PointerEnter(surface, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void* data, wl_pointer*, std::uint32_t, wl_surface* surface) {
        if (TPointerSink* sink = Self(data).Sink()) sink->PointerLeave(surface);
    },
    [](void* data, wl_pointer*, std::uint32_t time, wl_fixed_t x, wl_fixed_t y) {
        if (TPointerSink* sink = Self(data).Sink())
            sink->PointerMotion(time, wl_fixed_to_double(x), wl_fixed_to_double(y));
    },
    [](void* data, wl_pointer*, std::uint32_t, std::uint32_t time, std::uint32_t button,
       std::uint32_t state) {
        if (TPointerSink* sink = Self(data).Sink())
            sink->PointerButton(time, button, state == WL_POINTER_BUTTON_STATE_PRESSED);
    },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void* data, wl_pointer*) {
        if (TPointerSink* sink = Self(data).Sink()) sink->PointerFrame();
    },
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

const zwp_relative_pointer_v1_listener RelativeListener = {
    [](void* data, zwp_relative_pointer_v1*, std::uint32_t, std::uint32_t, wl_fixed_t dx, wl_fixed_t dy,
       wl_fixed_t, wl_fixed_t) {
        if (TPointerSink* sink = Self(data).Sink())
            sink->PointerMovedBy(wl_fixed_to_double(dx), wl_fixed_to_double(dy));
    },
};

const wl_seat_listener SeatListener = {
    [](void* data, wl_seat*, std::uint32_t capabilities) { Self(data).SeatCapabilities(capabilities); },
    [](void*, wl_seat*, const char*) {},
};

// A compositor that gets no pong takes the program for hung.
const xdg_wm_base_listener WmBaseListener = {
    [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

template <typename T>
T* Bind(wl_registry* registry, std::uint32_t name, const wl_interface& interface, std::uint32_t offered,
        std::uint32_t wanted) {
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

} // namespace

TWaylandConnection::TWaylandConnection() {
    FDisplay = wl_display_connect(nullptr);
    if (!FDisplay) throw TWaylandError("no Wayland display to connect to");
    FRegistry = wl_display_get_registry(FDisplay);
    wl_registry_add_listener(FRegistry, &RegistryListener, this);
    // The globals, then what the new objects announce (outputs' places, the seat's devices).
    Roundtrip();
    Roundtrip();
}

TWaylandConnection::~TWaylandConnection() {
    for (auto& output : FOutputs) {
        if (output->XdgOutput) zxdg_output_v1_destroy(output->XdgOutput);
        if (output->Output) wl_output_destroy(output->Output);
    }
    if (FRelativePointer) zwp_relative_pointer_v1_destroy(FRelativePointer);
    if (FRelativePointers) zwp_relative_pointer_manager_v1_destroy(FRelativePointers);
    if (FPointer) wl_pointer_destroy(FPointer);
    if (FSeat) wl_seat_destroy(FSeat);
    if (FPlasmaWindows) org_kde_plasma_window_management_destroy(FPlasmaWindows);
    if (FLayerShell) zwlr_layer_shell_v1_destroy(FLayerShell);
    if (FWmBase) xdg_wm_base_destroy(FWmBase);
    if (FFractionalScales) wp_fractional_scale_manager_v1_destroy(FFractionalScales);
    if (FViewporter) wp_viewporter_destroy(FViewporter);
    if (FXdgOutputs) zxdg_output_manager_v1_destroy(FXdgOutputs);
    if (FShm) wl_shm_destroy(FShm);
    if (FCompositor) wl_compositor_destroy(FCompositor);
    if (FRegistry) wl_registry_destroy(FRegistry);
    wl_display_disconnect(FDisplay);
}

void TWaylandConnection::Global(wl_registry* registry, std::uint32_t name, const char* interface,
                                std::uint32_t version) {
    const std::string_view is(interface);
    if (is == wl_compositor_interface.name) {
        FCompositor = Bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (is == wl_shm_interface.name) {
        FShm = Bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is == wl_seat_interface.name && !FSeat) {
        FSeat = Bind<wl_seat>(registry, name, wl_seat_interface, version, 5);
        wl_seat_add_listener(FSeat, &SeatListener, this);
    } else if (is == zwlr_layer_shell_v1_interface.name) {
        FLayerShell = Bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 2);
    } else if (is == xdg_wm_base_interface.name) {
        FWmBase = Bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, 2);
        xdg_wm_base_add_listener(FWmBase, &WmBaseListener, nullptr);
    } else if (is == wp_viewporter_interface.name) {
        FViewporter = Bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (is == wp_fractional_scale_manager_v1_interface.name) {
        FFractionalScales = Bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is == zxdg_output_manager_v1_interface.name) {
        FXdgOutputs =
            Bind<zxdg_output_manager_v1>(registry, name, zxdg_output_manager_v1_interface, version, 3);
        for (auto& output : FOutputs) WatchOutput(*output);
    } else if (is == org_kde_plasma_window_management_interface.name) {
        FPlasmaWindowsName = name;
        FPlasmaWindowsVersion = version;
    } else if (is == zwp_relative_pointer_manager_v1_interface.name) {
        FRelativePointers = Bind<zwp_relative_pointer_manager_v1>(
            registry, name, zwp_relative_pointer_manager_v1_interface, version, 1);
    } else if (is == wl_output_interface.name) {
        auto output = std::make_unique<TWlOutput>();
        output->Name = name;
        output->Output = Bind<wl_output>(registry, name, wl_output_interface, version, 2);
        wl_output_add_listener(output->Output, &OutputListener, output.get());
        WatchOutput(*output);
        FOutputs.push_back(std::move(output));
    }
}

org_kde_plasma_window_management* TWaylandConnection::BindPlasmaWindows() {
    if (!FPlasmaWindows && FPlasmaWindowsName != 0)
        FPlasmaWindows = Bind<org_kde_plasma_window_management>(FRegistry, FPlasmaWindowsName,
                                                                org_kde_plasma_window_management_interface,
                                                                FPlasmaWindowsVersion, 16);
    return FPlasmaWindows;
}

void TWaylandConnection::WatchOutput(TWlOutput& output) {
    if (!FXdgOutputs || output.XdgOutput) return;
    output.XdgOutput = zxdg_output_manager_v1_get_xdg_output(FXdgOutputs, output.Output);
    zxdg_output_v1_add_listener(output.XdgOutput, &XdgOutputListener, &output);
}

void TWaylandConnection::GlobalRemove(std::uint32_t name) {
    const auto gone = std::find_if(FOutputs.begin(), FOutputs.end(),
                                   [name](const auto& output) { return output->Name == name; });
    if (gone == FOutputs.end()) return;
    if ((*gone)->XdgOutput) zxdg_output_v1_destroy((*gone)->XdgOutput);
    wl_output_destroy((*gone)->Output);
    FOutputs.erase(gone);
}

void TWaylandConnection::SeatCapabilities(std::uint32_t capabilities) {
    const bool pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
    if (pointer && !FPointer) {
        FPointer = wl_seat_get_pointer(FSeat);
        wl_pointer_add_listener(FPointer, &PointerListener, this);
        if (FRelativePointers) {
            FRelativePointer =
                zwp_relative_pointer_manager_v1_get_relative_pointer(FRelativePointers, FPointer);
            zwp_relative_pointer_v1_add_listener(FRelativePointer, &RelativeListener, this);
        }
    } else if (!pointer && FPointer) {
        if (FRelativePointer) zwp_relative_pointer_v1_destroy(std::exchange(FRelativePointer, nullptr));
        wl_pointer_destroy(FPointer);
        FPointer = nullptr;
    }
}

std::vector<const TWlOutput*> TWaylandConnection::Outputs() const {
    std::vector<const TWlOutput*> known;
    for (const auto& output : FOutputs)
        if (output->Known) known.push_back(output.get());
    const auto origin = std::find_if(known.begin(), known.end(), [](const TWlOutput* output) {
        return output->Logical.Left == 0 && output->Logical.Top == 0;
    });
    if (origin != known.end()) std::rotate(known.begin(), origin, origin + 1);
    return known;
}

void TWaylandConnection::Flush() {
    wl_display_flush(FDisplay);
}

void TWaylandConnection::Roundtrip() {
    if (wl_display_roundtrip(FDisplay) < 0) ThrowIfBroken();
}

void TWaylandConnection::ThrowIfBroken() {
    if (const int error = wl_display_get_error(FDisplay))
        throw TWaylandError(std::string("the Wayland connection broke: ") + std::strerror(error));
}

} // namespace quop
