#pragma once
// sd-bus, the session bus's client library, loaded only by a frog that talks to GNOME Shell: frogs
// on every other desktop never map it (it brings six more libraries into the process).

#include <systemd/sd-bus.h>

namespace quop {

// The functions the frog's side of the Shell extension's interface calls.
#define QUOP_SD_BUS_FUNCTIONS(F)                                                                             \
    F(sd_bus_open_user)                                                                                      \
    F(sd_bus_flush_close_unref)                                                                              \
    F(sd_bus_set_method_call_timeout)                                                                        \
    F(sd_bus_get_fd)                                                                                         \
    F(sd_bus_get_events)                                                                                     \
    F(sd_bus_process)                                                                                        \
    F(sd_bus_call_method)                                                                                    \
    F(sd_bus_get_property_trivial)                                                                           \
    F(sd_bus_add_match)                                                                                      \
    F(sd_bus_slot_unref)                                                                                     \
    F(sd_bus_message_new_method_call)                                                                        \
    F(sd_bus_message_append)                                                                                 \
    F(sd_bus_message_set_expect_reply)                                                                       \
    F(sd_bus_send)                                                                                           \
    F(sd_bus_message_read)                                                                                   \
    F(sd_bus_message_enter_container)                                                                        \
    F(sd_bus_message_exit_container)                                                                         \
    F(sd_bus_message_unref)                                                                                  \
    F(sd_bus_error_free)

struct TSdBus {
#define QUOP_SD_BUS_DECLARE(name) decltype(&::name) name = nullptr;
    QUOP_SD_BUS_FUNCTIONS(QUOP_SD_BUS_DECLARE)
#undef QUOP_SD_BUS_DECLARE
};

// The library's functions, loaded at the first call and kept; null when it is not installed.
const TSdBus* SdBus();

} // namespace quop
