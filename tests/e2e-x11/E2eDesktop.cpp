#include "tests/e2e-x11/E2eDesktop.h"

#include <xcb/shape.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>

extern char** environ;

namespace quop::e2e {

namespace {

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> TReply<T> Own(T* reply) {
    return {reply, &std::free};
}

} // namespace

TE2eDesktop::TE2eDesktop() {
    FConnection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(FConnection)) throw std::runtime_error("e2e: no display");
    FScreen = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data;
}

TE2eDesktop::~TE2eDesktop() {
    xcb_disconnect(FConnection);
}

xcb_atom_t TE2eDesktop::Atom(const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        FConnection, xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string TE2eDesktop::ClassOf(xcb_window_t window) {
    auto reply = Own(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64),
        nullptr));
    if (!reply) return {};
    const char* value = static_cast<const char*>(xcb_get_property_value(reply.get()));
    const int length = xcb_get_property_value_length(reply.get());
    const std::string all(value, static_cast<std::size_t>(length));
    const auto cut = all.find('\0');
    if (cut == std::string::npos) return {};
    return std::string(all.c_str() + cut + 1);
}

std::vector<std::uint32_t> TE2eDesktop::Cardinals(xcb_window_t window, const char* property,
                                                  const char* type) {
    auto reply = Own(xcb_get_property_reply(
        FConnection, xcb_get_property(FConnection, 0, window, Atom(property), Atom(type), 0, 64), nullptr));
    if (!reply || reply->format != 32) return {};
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {v, v + xcb_get_property_value_length(reply.get()) / 4};
}

std::vector<std::string> TE2eDesktop::AtomList(xcb_window_t window, const char* property) {
    std::vector<std::string> names;
    for (std::uint32_t atom : Cardinals(window, property, "ATOM")) {
        auto name = Own(xcb_get_atom_name_reply(FConnection, xcb_get_atom_name(FConnection, atom), nullptr));
        if (name)
            names.emplace_back(xcb_get_atom_name_name(name.get()), xcb_get_atom_name_name_length(name.get()));
    }
    return names;
}

std::vector<xcb_window_t> TE2eDesktop::Creatures() {
    std::vector<xcb_window_t> found;
    auto tree = Own(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, Root()), nullptr));
    if (!tree) return found;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        if (ClassOf(children[i]) == "TQuop") found.push_back(children[i]);
    return found;
}

std::optional<xcb_window_t> TE2eDesktop::CreatureOf(int pid) {
    for (xcb_window_t w : Creatures()) {
        const auto owner = Cardinals(w, "_NET_WM_PID", "CARDINAL");
        if (!owner.empty() && static_cast<int>(owner[0]) == pid) return w;
    }
    return std::nullopt;
}

std::optional<TRect> TE2eDesktop::RectOf(xcb_window_t window) {
    auto g = Own(xcb_get_geometry_reply(FConnection, xcb_get_geometry(FConnection, window), nullptr));
    if (!g) return std::nullopt;
    const int b = 2 * g->border_width;
    return TRect{g->x, g->y, g->x + g->width + b, g->y + g->height + b};
}

bool TE2eDesktop::IsShaped(xcb_window_t window) {
    auto r = Own(
        xcb_shape_query_extents_reply(FConnection, xcb_shape_query_extents(FConnection, window), nullptr));
    return r && r->bounding_shaped;
}

std::optional<TPoint> TE2eDesktop::SolidPoint(xcb_window_t window) {
    const auto rect = RectOf(window);
    auto shape = Own(xcb_shape_get_rectangles_reply(
        FConnection, xcb_shape_get_rectangles(FConnection, window, XCB_SHAPE_SK_BOUNDING), nullptr));
    if (!rect || !shape) return std::nullopt;
    const xcb_rectangle_t* rects = xcb_shape_get_rectangles_rectangles(shape.get());
    const xcb_rectangle_t* best = nullptr;
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(shape.get()); ++i)
        if (!best || rects[i].width * rects[i].height > best->width * best->height) best = &rects[i];
    if (!best) return std::nullopt;
    return TPoint{rect->Left + best->x + best->width / 2, rect->Top + best->y + best->height / 2};
}

bool TE2eDesktop::OverrideRedirect(xcb_window_t window) {
    auto a = Own(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window),
                                                 nullptr));
    return a && a->override_redirect;
}

xcb_window_t TE2eDesktop::MakeShelf(TRect rect) {
    const xcb_window_t w = xcb_generate_id(FConnection);
    const std::uint32_t background = 0x3465a4;
    xcb_create_window(FConnection, XCB_COPY_FROM_PARENT, w, Root(), static_cast<std::int16_t>(rect.Left),
                      static_cast<std::int16_t>(rect.Top), static_cast<std::uint16_t>(rect.Right - rect.Left),
                      static_cast<std::uint16_t>(rect.Bottom - rect.Top), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
    static constexpr char wmClass[] = "shelf\0E2eShelf";
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof wmClass, wmClass);
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 5,
                        "Shelf");
    // Placed where asked, as a program's saved position would be.
    std::uint32_t hints[18] = {1u | 4u /* user position, program position */,
                               static_cast<std::uint32_t>(rect.Left), static_cast<std::uint32_t>(rect.Top)};
    xcb_change_property(FConnection, XCB_PROP_MODE_REPLACE, w, XCB_ATOM_WM_NORMAL_HINTS,
                        XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    // Managed once it sits in a frame that is shown. A window manager still starting up may miss
    // the first map request: asked again then.
    const auto managed = [&] {
        const xcb_window_t frame = FrameOf(w);
        auto a = Own(xcb_get_window_attributes_reply(FConnection,
                                                     xcb_get_window_attributes(FConnection, frame), nullptr));
        return frame != w && a && a->map_state == XCB_MAP_STATE_VIEWABLE;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        xcb_map_window(FConnection, w);
        xcb_flush(FConnection);
        if (WaitFor(std::chrono::seconds(2), managed)) return w;
        xcb_unmap_window(FConnection, w);
        xcb_flush(FConnection);
        Sleep(std::chrono::milliseconds(200));
    }
    throw std::runtime_error("e2e: the window manager does not manage the shelf");
}

void TE2eDesktop::MoveShelfBy(xcb_window_t shelf, TPoint by) {
    Xdotool({"windowmove", "--sync", "--relative", std::to_string(shelf), std::to_string(by.X),
             std::to_string(by.Y)});
}

xcb_window_t TE2eDesktop::FrameOf(xcb_window_t window) {
    for (xcb_window_t w = window;;) {
        auto tree = Own(xcb_query_tree_reply(FConnection, xcb_query_tree(FConnection, w), nullptr));
        if (!tree || tree->parent == Root() || tree->parent == XCB_WINDOW_NONE) return w;
        w = tree->parent;
    }
}

std::optional<TPoint> TE2eDesktop::Pointer() {
    auto reply = Own(xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, Root()), nullptr));
    if (!reply) return std::nullopt;
    return TPoint{reply->root_x, reply->root_y};
}

bool TE2eDesktop::Mapped(xcb_window_t window) {
    auto a = Own(xcb_get_window_attributes_reply(FConnection, xcb_get_window_attributes(FConnection, window),
                                                 nullptr));
    return a && a->map_state == XCB_MAP_STATE_VIEWABLE;
}

bool TE2eDesktop::PointerOver(xcb_window_t window) {
    auto reply = Own(xcb_query_pointer_reply(FConnection, xcb_query_pointer(FConnection, Root()), nullptr));
    return reply && reply->child == window;
}

void TE2eDesktop::Xdotool(const std::vector<std::string>& arguments) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    if (Run(argv) == 0) return;
    std::string command;
    for (const std::string& a : argv) command += (command.empty() ? "" : " ") + a;
    throw std::runtime_error("e2e: \"" + command + "\" failed or did not end");
}

void TE2eDesktop::Screenshot(const std::string& path) {
    Run({"import", "-window", "root", path});
}

int Run(const std::vector<std::string>& argv, std::chrono::milliseconds limit) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) return -1;
    int status = 0;
    // Looked at often: the driver runs xdotool for every step of a hand's movement.
    const auto end = std::chrono::steady_clock::now() + Scaled(limit);
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() >= end) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        Sleep(std::chrono::milliseconds(2));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace quop::e2e
