#include "desktop/x11/XConnection.h"

#include "desktop/linux/SettingsView.h"

#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace quop {

namespace {

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

const xcb_screen_t* NthScreen(const xcb_setup_t* setup, int n) {
    for (auto it = xcb_setup_roots_iterator(setup); it.rem; --n, xcb_screen_next(&it))
        if (n == 0) return it.data;
    return nullptr;
}

} // namespace

namespace {

// The display xcb_connect opens: $DISPLAY; empty when it is not set.
std::string DisplayName() {
    const char* display = std::getenv("DISPLAY");
    return display ? display : "";
}

xcb_connection_t* Connect(const std::string& display, int& screenNumber) {
    xcb_connection_t* connection = xcb_connect(display.c_str(), &screenNumber);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        throw CannotOpenDisplay(display.c_str());
    }
    return connection;
}

} // namespace

TDisplayError CannotOpenDisplay(const char* display) {
    return TDisplayError(std::string("cannot open display ") +
                         (display && *display ? display : "(DISPLAY is not set)"));
}

TXConnection::TXConnection() : FDisplayName(DisplayName()) {
    int screenNumber = 0;
    FConnection = Connect(FDisplayName, screenNumber);
    try {
        FDesktop = Connect(FDisplayName, screenNumber);
        FScreen = NthScreen(xcb_get_setup(FConnection), screenNumber);
        if (!FScreen) throw TDisplayError("the display has no screen " + std::to_string(screenNumber));
        FRootWidth = FScreen->width_in_pixels;
        FRootHeight = FScreen->height_in_pixels;
        ChooseVisual();
        InternAtoms(screenNumber);
    } catch (...) {
        if (FDesktop) xcb_disconnect(FDesktop);
        xcb_disconnect(FConnection);
        throw;
    }
}

TXConnection::~TXConnection() {
    xcb_disconnect(FDesktop);
    xcb_disconnect(FConnection);
}

namespace {

int BitsPerPixel(const xcb_setup_t* setup, int depth) {
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == depth) return f.data->bits_per_pixel;
    return 0;
}

// The screen's true-colour visual of that depth, the root's own preferred.
const xcb_visualtype_t* TrueColour(const xcb_screen_t& screen, int depthWanted) {
    const xcb_visualtype_t* chosen = nullptr;
    for (auto depth = xcb_screen_allowed_depths_iterator(&screen); depth.rem && !chosen;
         xcb_depth_next(&depth)) {
        if (depth.data->depth != depthWanted) continue;
        for (auto v = xcb_depth_visuals_iterator(depth.data); v.rem; xcb_visualtype_next(&v)) {
            if (v.data->_class != XCB_VISUAL_CLASS_TRUE_COLOR) continue;
            if (!chosen || v.data->visual_id == screen.root_visual) chosen = v.data;
        }
    }
    return chosen;
}

TPixelLayout LayoutOf(const xcb_setup_t* setup, const xcb_visualtype_t& visual, std::uint32_t alphaMask) {
    return {4,
            visual.red_mask,
            visual.green_mask,
            visual.blue_mask,
            setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST,
            alphaMask};
}

} // namespace

void TXConnection::ChooseVisual() {
    const xcb_visualtype_t* chosen = TrueColour(*FScreen, 24);
    if (!chosen) throw TDisplayError("the display has no 24-bit true-colour visual");
    const xcb_setup_t* setup = xcb_get_setup(FConnection);
    if (BitsPerPixel(setup, 24) != 32)
        throw TDisplayError("the display stores 24-bit pixels in an unusual format");
    FOpaque = {chosen->visual_id, 24, ColormapFor(chosen->visual_id), LayoutOf(setup, *chosen, 0)};
    ChooseAlphaVisual();
}

// A 32-bit visual whose colour masks leave one byte over: that byte is the alpha.
void TXConnection::ChooseAlphaVisual() {
    const xcb_visualtype_t* chosen = TrueColour(*FScreen, 32);
    const xcb_setup_t* setup = xcb_get_setup(FConnection);
    if (!chosen || BitsPerPixel(setup, 32) != 32) return;
    const std::uint32_t alpha = ~(chosen->red_mask | chosen->green_mask | chosen->blue_mask);
    if (std::popcount(alpha) != 8) return;
    FAlpha = {chosen->visual_id, 32, ColormapFor(chosen->visual_id), LayoutOf(setup, *chosen, alpha)};
}

xcb_colormap_t TXConnection::ColormapFor(xcb_visualid_t visual) {
    if (visual == FScreen->root_visual) return FScreen->default_colormap;
    const xcb_colormap_t colormap = xcb_generate_id(FConnection);
    xcb_create_colormap(FConnection, XCB_COLORMAP_ALLOC_NONE, colormap, FScreen->root, visual);
    return colormap;
}

void TXConnection::InternAtoms(int screenNumber) {
    const std::string settingsOwner = "_XSETTINGS_S" + std::to_string(screenNumber);
    const std::string compositorOwner = "_NET_WM_CM_S" + std::to_string(screenNumber);
    const std::array<const char*, 18> names = {"WM_PROTOCOLS",
                                               "WM_DELETE_WINDOW",
                                               "WM_STATE",
                                               "UTF8_STRING",
                                               "_NET_WM_NAME",
                                               "_NET_WM_PID",
                                               "_NET_WM_STATE",
                                               "_NET_WM_STATE_ABOVE",
                                               "_NET_WM_STATE_SKIP_TASKBAR",
                                               "_NET_WM_STATE_SKIP_PAGER",
                                               "_NET_WM_WINDOW_TYPE",
                                               "_NET_WM_WINDOW_TYPE_UTILITY",
                                               "_NET_CLIENT_LIST_STACKING",
                                               "_GTK_FRAME_EXTENTS",
                                               "_NET_FRAME_EXTENTS",
                                               "_XSETTINGS_SETTINGS",
                                               settingsOwner.c_str(),
                                               compositorOwner.c_str()};
    std::array<xcb_atom_t*, 18> slots = {&FAtoms.WM_PROTOCOLS,
                                         &FAtoms.WM_DELETE_WINDOW,
                                         &FAtoms.WM_STATE,
                                         &FAtoms.UTF8_STRING,
                                         &FAtoms._NET_WM_NAME,
                                         &FAtoms._NET_WM_PID,
                                         &FAtoms._NET_WM_STATE,
                                         &FAtoms._NET_WM_STATE_ABOVE,
                                         &FAtoms._NET_WM_STATE_SKIP_TASKBAR,
                                         &FAtoms._NET_WM_STATE_SKIP_PAGER,
                                         &FAtoms._NET_WM_WINDOW_TYPE,
                                         &FAtoms._NET_WM_WINDOW_TYPE_UTILITY,
                                         &FAtoms._NET_CLIENT_LIST_STACKING,
                                         &FAtoms._GTK_FRAME_EXTENTS,
                                         &FAtoms._NET_FRAME_EXTENTS,
                                         &FAtoms._XSETTINGS_SETTINGS,
                                         &FAtoms.XSettingsOwner,
                                         &FAtoms.CompositorOwner};
    // All requests first, then the replies: one round trip.
    std::array<xcb_intern_atom_cookie_t, 18> cookies{};
    for (std::size_t i = 0; i < names.size(); ++i)
        cookies[i] =
            xcb_intern_atom(FConnection, 0, static_cast<std::uint16_t>(std::strlen(names[i])), names[i]);
    for (std::size_t i = 0; i < names.size(); ++i) {
        TReply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(FConnection, cookies[i], nullptr),
                                              &std::free);
        if (!reply) throw TDisplayError("the display did not answer");
        *slots[i] = reply->atom;
    }
}

void TXConnection::Flush() {
    xcb_flush(FConnection);
    xcb_flush(FDesktop);
    ThrowIfBroken();
}

void TXConnection::ThrowIfBroken() const {
    if (xcb_connection_has_error(FConnection) || xcb_connection_has_error(FDesktop))
        throw TDisplayError(LostDisplayText + FDisplayName);
}

void TXConnection::SyncPointerConnection() {
    TReply<xcb_get_input_focus_reply_t> reply(
        xcb_get_input_focus_reply(FConnection, xcb_get_input_focus(FConnection), nullptr), &std::free);
    if (!reply) ThrowIfBroken();
}

} // namespace quop
