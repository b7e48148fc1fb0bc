// A native Wayland window for the end-to-end cases to stand on: an xdg-shell toplevel of the
// given size in one flat colour, until it is ended by a signal. Each press of a pointer button on
// it is written to stdout ("press X Y", surface-local), so a case sees what reached it.
// Usage: e2e_wayland_window APP_ID WIDTH HEIGHT

#include "xdg-shell-protocol.h"

#include <wayland-client.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

struct TGlobals {
    wl_seat* Seat = nullptr;
    wl_compositor* Compositor = nullptr;
    wl_shm* Shm = nullptr;
    xdg_wm_base* WmBase = nullptr;
};

struct TWindow {
    wl_surface* Surface = nullptr;
    wl_buffer* Buffer = nullptr;
    bool Configured = false;
    bool Closed = false;
};

const xdg_wm_base_listener WmBaseListener = {
    [](void*, xdg_wm_base* base, std::uint32_t serial) { xdg_wm_base_pong(base, serial); },
};

const wl_registry_listener RegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
        auto& g = *static_cast<TGlobals*>(data);
        const std::string_view is(interface);
        if (is == wl_compositor_interface.name)
            g.Compositor =
                static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 4));
        else if (is == wl_seat_interface.name && !g.Seat)
            g.Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (is == wl_shm_interface.name)
            g.Shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
        else if (is == xdg_wm_base_interface.name) {
            g.WmBase = static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
            xdg_wm_base_add_listener(g.WmBase, &WmBaseListener, nullptr);
        }
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

const xdg_surface_listener SurfaceListener = {
    [](void* data, xdg_surface* surface, std::uint32_t serial) {
        auto& w = *static_cast<TWindow*>(data);
        xdg_surface_ack_configure(surface, serial);
        wl_surface_attach(w.Surface, w.Buffer, 0, 0);
        wl_surface_damage_buffer(w.Surface, 0, 0, INT32_MAX, INT32_MAX);
        wl_surface_commit(w.Surface);
        w.Configured = true;
    },
};

const xdg_toplevel_listener ToplevelListener = {
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t, wl_array*) {},
    [](void* data, xdg_toplevel*) { static_cast<TWindow*>(data)->Closed = true; },
    [](void*, xdg_toplevel*, std::int32_t, std::int32_t) {},
    [](void*, xdg_toplevel*, wl_array*) {},
};

double LastX = 0;
double LastY = 0;

const wl_pointer_listener PointerListener = {
    [](void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t x, wl_fixed_t y) {
        LastX = wl_fixed_to_double(x);
        LastY = wl_fixed_to_double(y);
    },
    [](void*, wl_pointer*, std::uint32_t, wl_surface*) {},
    [](void*, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
        LastX = wl_fixed_to_double(x);
        LastY = wl_fixed_to_double(y);
    },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t state) {
        if (state != WL_POINTER_BUTTON_STATE_PRESSED) return;
        std::printf("press %d %d\n", static_cast<int>(LastX), static_cast<int>(LastY));
        std::fflush(stdout);
    },
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {},
    [](void*, wl_pointer*) {},
    [](void*, wl_pointer*, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

wl_pointer* Pointer = nullptr;

const wl_seat_listener SeatListener = {
    [](void*, wl_seat* seat, std::uint32_t capabilities) {
        const bool has = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
        if (has && !Pointer) {
            Pointer = wl_seat_get_pointer(seat);
            wl_pointer_add_listener(Pointer, &PointerListener, nullptr);
        } else if (!has && Pointer) {
            wl_pointer_destroy(Pointer);
            Pointer = nullptr;
        }
    },
    [](void*, wl_seat*, const char*) {},
};

wl_buffer* FlatBuffer(wl_shm* shm, int width, int height, std::uint32_t argb) {
    const int stride = width * 4;
    const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
    const int fd = memfd_create("e2e-window", MFD_CLOEXEC);
    if (fd < 0 || ftruncate(fd, static_cast<off_t>(size)) != 0) return nullptr;
    auto* pixels =
        static_cast<std::uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
    if (pixels == MAP_FAILED) return nullptr;
    for (std::size_t i = 0; i < size / 4; ++i) pixels[i] = argb;
    munmap(pixels, size);
    wl_shm_pool* pool = wl_shm_create_pool(shm, fd, static_cast<std::int32_t>(size));
    wl_buffer* buffer = wl_shm_pool_create_buffer(pool, 0, width, height, stride, WL_SHM_FORMAT_XRGB8888);
    wl_shm_pool_destroy(pool);
    close(fd);
    return buffer;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s APP_ID WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[2]);
    const int height = std::atoi(argv[3]);
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_wayland_window: no display\n");
        return 1;
    }
    TGlobals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.Compositor || !globals.Shm || !globals.WmBase || width <= 0 || height <= 0) {
        std::fprintf(stderr, "e2e_wayland_window: the compositor lacks xdg-shell or shm\n");
        return 1;
    }
    if (globals.Seat) wl_seat_add_listener(globals.Seat, &SeatListener, nullptr);
    TWindow window;
    window.Buffer = FlatBuffer(globals.Shm, width, height, 0xff3060a0);
    window.Surface = wl_compositor_create_surface(globals.Compositor);
    xdg_surface* surface = xdg_wm_base_get_xdg_surface(globals.WmBase, window.Surface);
    xdg_surface_add_listener(surface, &SurfaceListener, &window);
    xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
    xdg_toplevel_add_listener(toplevel, &ToplevelListener, &window);
    xdg_toplevel_set_app_id(toplevel, argv[1]);
    xdg_toplevel_set_title(toplevel, argv[1]);
    // It keeps its size: a tiling compositor that floats it leaves it so.
    xdg_toplevel_set_min_size(toplevel, width, height);
    xdg_toplevel_set_max_size(toplevel, width, height);
    wl_surface_commit(window.Surface);
    while (!window.Closed && wl_display_dispatch(display) >= 0) {
    }
    wl_display_disconnect(display);
    return 0;
}
