// A pointer for the end-to-end cases, on compositors with wlroots' virtual-pointer protocol (sway):
// one gesture per run, given as words.
// Usage: e2e_wayland_pointer WIDTH HEIGHT [move X Y | press | release | rpress | rrelease | pause MS]...
// Positions are the layout's logical pixels; WIDTH and HEIGHT are the layout's size.

#include "wlr-virtual-pointer-protocol.h"

#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>

namespace {

struct TGlobals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* Manager = nullptr;
};

const wl_registry_listener RegistryListener = {
    [](void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t) {
        auto& g = *static_cast<TGlobals*>(data);
        const std::string_view is(interface);
        if (is == wl_seat_interface.name && !g.Seat)
            g.Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
        else if (is == zwlr_virtual_pointer_manager_v1_interface.name)
            g.Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
                wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    },
    [](void*, wl_registry*, std::uint32_t) {},
};

std::uint32_t Now() {
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(
            stderr, "usage: %s WIDTH HEIGHT [move X Y | press | release | rpress | rrelease | pause MS]...\n",
            argv[0]);
        return 2;
    }
    const auto width = static_cast<std::uint32_t>(std::atoi(argv[1]));
    const auto height = static_cast<std::uint32_t>(std::atoi(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "e2e_wayland_pointer: no display\n");
        return 1;
    }
    TGlobals globals;
    wl_registry_add_listener(wl_display_get_registry(display), &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.Manager) {
        std::fprintf(stderr, "e2e_wayland_pointer: the compositor has no virtual pointers\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.Manager, globals.Seat);
    wl_display_roundtrip(display);
    for (int i = 3; i < argc; ++i) {
        const std::string_view word(argv[i]);
        if (word == "move" && i + 2 < argc) {
            const auto x = static_cast<std::uint32_t>(std::atoi(argv[i + 1]));
            const auto y = static_cast<std::uint32_t>(std::atoi(argv[i + 2]));
            i += 2;
            zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), x, y, width, height);
        } else if (word == "press" || word == "release" || word == "rpress" || word == "rrelease") {
            const bool left = word == "press" || word == "release";
            const bool down = word == "press" || word == "rpress";
            zwlr_virtual_pointer_v1_button(pointer, Now(), left ? BTN_LEFT : BTN_RIGHT,
                                           down ? WL_POINTER_BUTTON_STATE_PRESSED
                                                : WL_POINTER_BUTTON_STATE_RELEASED);
        } else if (word == "pause" && i + 1 < argc) {
            // Paces the gesture as a hand would; nothing is waited for here.
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(argv[++i])));
            continue;
        } else {
            std::fprintf(stderr, "e2e_wayland_pointer: what is '%s'?\n", argv[i]);
            return 2;
        }
        zwlr_virtual_pointer_v1_frame(pointer);
        wl_display_roundtrip(display);
    }
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
