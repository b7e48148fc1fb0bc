// `quop --stop` on X: the close request is the window manager's (WM_DELETE_WINDOW); the frogs are
// the windows IsFrogOf accepts among the roots' children (a frog's window is override-redirect).

#include "desktop/SendAway.h"

#include "desktop/x11/OwnFrogs.h"
#include "desktop/x11/XConnection.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <poll.h>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace quop {

namespace {

using TConnection = std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)>;
template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

TConnection Connect() {
    TConnection c(xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(c.get())) throw CannotOpenDisplay(std::getenv("DISPLAY"));
    return c;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    const TReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::string(name).size()), name), nullptr),
        &std::free);
    if (!reply) throw TDisplayError("the display did not answer");
    return reply->atom;
}

// The windows the roots hold: override-redirect frogs are the roots' own children.
std::vector<xcb_window_t> TopLevels(xcb_connection_t* c) {
    std::vector<xcb_window_t> windows;
    for (auto screen = xcb_setup_roots_iterator(xcb_get_setup(c)); screen.rem; xcb_screen_next(&screen)) {
        const TReply<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(c, xcb_query_tree(c, screen.data->root), nullptr), &std::free);
        if (!tree) continue;
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        windows.insert(windows.end(), children, children + xcb_query_tree_children_length(tree.get()));
    }
    return windows;
}

// A property's bytes; empty when it is missing or the window has gone.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    const TReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
        &std::free);
    if (!reply || reply->type != type) return {};
    const auto* bytes = static_cast<const char*>(xcb_get_property_value(reply.get()));
    return std::string(bytes, static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
}

TWindowClaims Claims(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netWmPid) {
    TWindowClaims claims;
    claims.WmClass = Property(c, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    if (!IsCreatureClass(claims.WmClass)) return claims;
    claims.Machine = Property(c, window, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING);
    const std::string pid = Property(c, window, netWmPid, XCB_ATOM_CARDINAL);
    if (pid.size() == sizeof(std::uint32_t)) {
        std::uint32_t value = 0;
        std::copy(pid.begin(), pid.end(), reinterpret_cast<char*>(&value));
        claims.Pid = static_cast<pid_t>(value);
    }
    return claims;
}

void SendCloseRequest(xcb_connection_t* c, xcb_window_t window, xcb_atom_t protocols,
                      xcb_atom_t deleteWindow) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = protocols;
    event.data.data32[0] = deleteWindow;
    event.data.data32[1] = XCB_CURRENT_TIME;
    // No event mask: the event goes to the client that made the window, the frog.
    xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
}

} // namespace

TSendAwayResult SendEveryFrogAway(std::chrono::milliseconds patience) {
    const TConnection connection = Connect();
    xcb_connection_t* c = connection.get();
    const xcb_atom_t netWmPid = Atom(c, "_NET_WM_PID");
    const xcb_atom_t protocols = Atom(c, "WM_PROTOCOLS");
    const xcb_atom_t deleteWindow = Atom(c, "WM_DELETE_WINDOW");
    const std::string machine = ThisMachine();
    const uid_t user = getuid();

    std::set<xcb_window_t> frogs;
    for (const xcb_window_t window : TopLevels(c)) {
        if (!IsFrogOf(Claims(c, window, netWmPid), user, machine)) continue;
        // Watched before it is asked, so its end cannot pass unseen.
        const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        if (xcb_request_check(c, xcb_change_window_attributes_checked(c, window, XCB_CW_EVENT_MASK, &mask)))
            continue; // gone meanwhile
        frogs.insert(window);
        SendCloseRequest(c, window, protocols, deleteWindow);
    }
    xcb_flush(c);
    TSendAwayResult result{.Asked = static_cast<int>(frogs.size())};

    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!frogs.empty()) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
            if ((event->response_type & 0x7f) == XCB_DESTROY_NOTIFY)
                frogs.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
            std::free(event);
        }
        if (xcb_connection_has_error(c)) throw TDisplayError("the connection to the display broke");
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (frogs.empty() || left.count() <= 0) break;
        pollfd wait{.fd = xcb_get_file_descriptor(c), .events = POLLIN, .revents = 0};
        poll(&wait, 1, static_cast<int>(left.count()));
    }
    result.Stayed = static_cast<int>(frogs.size());
    return result;
}

} // namespace quop
