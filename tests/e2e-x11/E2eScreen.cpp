#include "tests/e2e-x11/E2eScreen.h"

#include "desktop/linux/WindowStack.h"

#include <xcb/shape.h>

#include <array>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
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

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    auto reply = Own(xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::vector<TRect> Region(TE2eDesktop& desktop, xcb_window_t window, xcb_shape_sk_t kind) {
    xcb_connection_t* c = desktop.Connection();
    auto reply = Own(xcb_shape_get_rectangles_reply(c, xcb_shape_get_rectangles(c, window, kind), nullptr));
    std::vector<TRect> region;
    if (!reply) return region;
    const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply.get());
    for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply.get()); ++i)
        region.push_back({r[i].x, r[i].y, r[i].x + r[i].width, r[i].y + r[i].height});
    return region;
}

// A tile whose every pixel differs from its neighbours and none is black.
std::uint32_t TileColour(int x, int y) {
    return static_cast<std::uint32_t>((x * 4) & 0xff) << 16 |
           static_cast<std::uint32_t>((y * 4) & 0xff) << 8 |
           static_cast<std::uint32_t>(0x80 + ((x + y) & 0x3f));
}
constexpr int TileSize = 64;

} // namespace

TPicture Grab(TE2eDesktop& desktop, const TRect& rect) {
    xcb_connection_t* c = desktop.Connection();
    TPicture picture{rect, {}};
    const auto width = static_cast<std::uint16_t>(rect.Right - rect.Left);
    const auto height = static_cast<std::uint16_t>(rect.Bottom - rect.Top);
    auto image = Own(xcb_get_image_reply(
        c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, desktop.Root(), static_cast<std::int16_t>(rect.Left),
                      static_cast<std::int16_t>(rect.Top), width, height, ~0u),
        nullptr));
    if (!image || xcb_get_image_data_length(image.get()) < width * height * 4)
        throw std::runtime_error("e2e: the screen cannot be read");
    picture.Pixels.resize(static_cast<std::size_t>(width) * height);
    std::memcpy(picture.Pixels.data(), xcb_get_image_data(image.get()), picture.Pixels.size() * 4);
    for (std::uint32_t& p : picture.Pixels) p &= 0xffffff;
    return picture;
}

TPicture GrabSteady(TE2eDesktop& desktop, const TRect& rect, std::chrono::milliseconds limit) {
    // A compositor on a busy machine may take a while for its next picture: the same for a while.
    const auto steadyFor = Scaled(std::chrono::milliseconds(300));
    TPicture last = Grab(desktop, rect);
    auto since = std::chrono::steady_clock::now();
    WaitFor(limit, [&] {
        TPicture now = Grab(desktop, rect);
        if (now != last) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - since >= steadyFor;
    });
    return last;
}

std::vector<TRect> InputRegion(TE2eDesktop& desktop, xcb_window_t window) {
    return Region(desktop, window, XCB_SHAPE_SK_INPUT);
}

std::vector<TRect> BoundingRegion(TE2eDesktop& desktop, xcb_window_t window) {
    return Region(desktop, window, XCB_SHAPE_SK_BOUNDING);
}

bool Holds(const std::vector<TRect>& region, TPoint p) {
    for (const TRect& r : region)
        if (Contains(r, p)) return true;
    return false;
}

int DepthOf(TE2eDesktop& desktop, xcb_window_t window) {
    xcb_connection_t* c = desktop.Connection();
    auto g = Own(xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr));
    return g ? g->depth : 0;
}

bool CompositorRuns(TE2eDesktop& desktop) {
    xcb_connection_t* c = desktop.Connection();
    auto owner = Own(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, Intern(c, "_NET_WM_CM_S0")), nullptr));
    return owner && owner->owner != XCB_WINDOW_NONE;
}

TShowings::TShowings() : FConnection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(FConnection)) throw std::runtime_error("e2e: no display");
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    Own(xcb_request_check(
        FConnection, xcb_change_window_attributes_checked(FConnection, root, XCB_CW_EVENT_MASK, &events)));
}

TShowings::~TShowings() {
    xcb_disconnect(FConnection);
}

void TShowings::Read() {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    while (auto event = Own(xcb_poll_for_event(FConnection))) {
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
            if (e->parent == root) FRects[e->window] = {e->x, e->y, e->x + e->width, e->y + e->height};
            break;
        }
        case XCB_CONFIGURE_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
            if (e->event == root) FRects[e->window] = {e->x, e->y, e->x + e->width, e->y + e->height};
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_map_notify_event_t*>(event.get());
            if (e->event != root) break;
            TShowing showing{e->window, FRects[e->window], {}};
            for (const auto& [window, shown] : FShown)
                if (shown && window != e->window && FRects[window] == showing.Rect)
                    showing.ShownSameRect.push_back(window);
            FShown[e->window] = true;
            FShowings.push_back(std::move(showing));
            break;
        }
        case XCB_UNMAP_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get());
            if (e->event == root) FShown[e->window] = false;
            break;
        }
        case XCB_DESTROY_NOTIFY: {
            const auto* e = reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get());
            if (e->event == root) FShown[e->window] = false;
            break;
        }
        default:
            break;
        }
    }
}

std::vector<TShowings::TShowing> TShowings::Of(xcb_window_t window) {
    Read();
    std::vector<TShowing> found;
    for (const TShowing& s : FShowings)
        if (s.Window == window) found.push_back(s);
    return found;
}

TBackdrop::TBackdrop(TE2eDesktop& desktop, const TRect& rect) : FConnection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(FConnection)) throw std::runtime_error("e2e: no display");
    xcb_connection_t* c = FConnection;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    FTile = xcb_generate_id(c);
    xcb_create_pixmap(c, screen->root_depth, FTile, screen->root, TileSize, TileSize);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    xcb_create_gc(c, gc, FTile, 0, nullptr);
    std::vector<std::uint32_t> tile;
    for (int y = 0; y < TileSize; ++y)
        for (int x = 0; x < TileSize; ++x) tile.push_back(TileColour(x, y));
    xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, FTile, gc, TileSize, TileSize, 0, 0, 0, screen->root_depth,
                  static_cast<std::uint32_t>(tile.size() * 4),
                  reinterpret_cast<const std::uint8_t*>(tile.data()));
    xcb_free_gc(c, gc);

    FWindow = xcb_generate_id(c);
    const std::array<std::uint32_t, 2> values = {FTile, XCB_EVENT_MASK_BUTTON_PRESS};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, FWindow, screen->root, static_cast<std::int16_t>(rect.Left),
                      static_cast<std::int16_t>(rect.Top), static_cast<std::uint16_t>(rect.Right - rect.Left),
                      static_cast<std::uint16_t>(rect.Bottom - rect.Top), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, values.data());
    static constexpr char wmClass[] = "backdrop\0E2eBackdrop";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, FWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                        sizeof wmClass, wmClass);
    // No decorations, placed where asked.
    const std::array<std::uint32_t, 5> motif = {2, 0, 0, 0, 0};
    const xcb_atom_t motifAtom = Intern(c, "_MOTIF_WM_HINTS");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, FWindow, motifAtom, motifAtom, 32, 5, motif.data());
    std::array<std::uint32_t, 18> hints = {1u | 4u, static_cast<std::uint32_t>(rect.Left),
                                           static_cast<std::uint32_t>(rect.Top)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, FWindow, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS,
                        32, 18, hints.data());
    // Managed once it sits in a frame that is shown. A window manager still starting up may miss
    // the first map request: asked again then.
    std::optional<TRect> at;
    const auto managed = [&] {
        auto a = Own(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, FWindow), nullptr));
        const xcb_window_t frame = desktop.FrameOf(FWindow);
        at = desktop.RectOf(frame);
        return a && a->map_state == XCB_MAP_STATE_VIEWABLE && frame != FWindow && at == rect;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        xcb_map_window(c, FWindow);
        xcb_flush(c);
        if (WaitFor(std::chrono::seconds(3), managed)) return;
        xcb_unmap_window(c, FWindow);
        xcb_flush(c);
        Sleep(std::chrono::milliseconds(200));
    }
    throw std::runtime_error("e2e: the backdrop was not shown where asked, but at " +
                             (at ? std::to_string(at->Left) + "," + std::to_string(at->Top) + " to " +
                                       std::to_string(at->Right) + "," + std::to_string(at->Bottom)
                                 : std::string("(nowhere)")));
}

TBackdrop::~TBackdrop() {
    xcb_disconnect(FConnection);
}

bool TBackdrop::Pressed() {
    bool pressed = false;
    while (auto event = Own(xcb_poll_for_event(FConnection)))
        if ((event->response_type & 0x7f) == XCB_BUTTON_PRESS &&
            reinterpret_cast<const xcb_button_press_event_t*>(event.get())->event == FWindow)
            pressed = true;
    return pressed;
}

TProgram::TProgram(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    if (posix_spawnp(&FPid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        throw std::runtime_error("e2e: cannot start " + argv[0]);
}

void TProgram::Stop() {
    if (FPid <= 0) return;
    kill(FPid, SIGTERM);
    waitpid(FPid, nullptr, 0);
    FPid = -1;
}

TFrozen::TFrozen(int pid) : FPid(pid) {
    kill(FPid, SIGSTOP);
    // The signal takes effect on its own time; the process's state says when.
    const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
    WaitFor(std::chrono::seconds(2), [&] {
        std::ifstream in(stat);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const auto state = text.rfind(')');
        return state == std::string::npos || (state + 2 < text.size() && text[state + 2] == 'T');
    });
}

TFrozen::~TFrozen() {
    kill(FPid, SIGCONT);
}

} // namespace quop::e2e
