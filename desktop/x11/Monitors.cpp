#include "desktop/x11/Monitors.h"

#include "desktop/x11/MonitorLayout.h"

#include <xcb/randr.h>
#include <xcb/xinerama.h>

#include <cstdlib>
#include <memory>

namespace quop {

namespace {

template <typename T> std::unique_ptr<T, decltype(&std::free)> Own(T* reply) {
    return {reply, &std::free};
}

} // namespace

void TX11Monitors::Start() {
    xcb_connection_t* c = FX.Desktop();
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        // Monitors arrived with RandR 1.5.
        auto version = Own(xcb_randr_query_version_reply(c, xcb_randr_query_version(c, 1, 5), nullptr));
        FRandr = version && (version->major_version > 1 || version->minor_version >= 5);
        FRandrEvents = randr->first_event;
        xcb_randr_select_input(c, FX.Root(),
                               XCB_RANDR_NOTIFY_MASK_SCREEN_CHANGE | XCB_RANDR_NOTIFY_MASK_CRTC_CHANGE |
                                   XCB_RANDR_NOTIFY_MASK_OUTPUT_CHANGE);
    }
    const xcb_query_extension_reply_t* xinerama = xcb_get_extension_data(c, &xcb_xinerama_id);
    FXinerama = xinerama && xinerama->present;
    FStale = true;
    Refresh();
}

void TX11Monitors::Seen(const xcb_generic_event_t& event) {
    const std::uint8_t type = event.response_type & 0x7f;
    if (FRandrEvents != 0 &&
        (type == FRandrEvents + XCB_RANDR_SCREEN_CHANGE_NOTIFY || type == FRandrEvents + XCB_RANDR_NOTIFY))
        FStale = true;
    if (type == XCB_CONFIGURE_NOTIFY &&
        reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == FX.Root())
        FStale = true;
}

void TX11Monitors::Refresh() {
    if (!FStale) return;
    FStale = false;
    Read();
}

void TX11Monitors::Read() {
    xcb_connection_t* c = FX.Desktop();
    // Both requests go out before either answer is awaited: one round trip.
    xcb_randr_get_monitors_cookie_t monitorsCookie{};
    xcb_xinerama_query_screens_cookie_t headsCookie{};
    if (FRandr) monitorsCookie = xcb_randr_get_monitors(c, FX.Root(), 1);
    if (FXinerama) headsCookie = xcb_xinerama_query_screens(c);

    std::vector<TReportedMonitor> reported;
    if (FRandr)
        if (auto reply = Own(xcb_randr_get_monitors_reply(c, monitorsCookie, nullptr))) {
            for (auto it = xcb_randr_get_monitors_monitors_iterator(reply.get()); it.rem;
                 xcb_randr_monitor_info_next(&it)) {
                const xcb_randr_monitor_info_t& m = *it.data;
                reported.push_back({{m.x, m.y, m.x + m.width, m.y + m.height}, m.primary != 0});
            }
        }
    std::vector<TRect> heads;
    if (FXinerama)
        if (auto reply = Own(xcb_xinerama_query_screens_reply(c, headsCookie, nullptr))) {
            const xcb_xinerama_screen_info_t* screens = xcb_xinerama_query_screens_screen_info(reply.get());
            for (int i = 0; i < xcb_xinerama_query_screens_screen_info_length(reply.get()); ++i)
                heads.push_back({screens[i].x_org, screens[i].y_org, screens[i].x_org + screens[i].width,
                                 screens[i].y_org + screens[i].height});
        }
    FMonitors = ChooseMonitors(reported, heads, FX.RootWidth(), FX.RootHeight());
}

} // namespace quop
