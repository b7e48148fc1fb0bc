#include "desktop/x11/CompositorWatch.h"

#include <xcb/xfixes.h>

#include <cstdlib>
#include <memory>

namespace quop {

namespace {

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> TReply<T> Own(T* reply) {
    return {reply, &std::free};
}

// Long enough for a compositor to set itself up on a busy machine, short enough not to be waited for.
constexpr auto SettleTime = std::chrono::seconds(1);

} // namespace

bool TCompositorWatch::Start() {
    xcb_connection_t* c = FX.Get();
    const xcb_atom_t selection = FX.Atoms().CompositorOwner;
    // Listening first, so a change between the question and the answer is not missed.
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (fixes && fixes->present) {
        // The extension answers nothing before a client has named the version it speaks.
        auto version = Own(xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr));
        if (version) {
            xcb_xfixes_select_selection_input(c, FX.Root(), selection,
                                              XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                                  XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
            FFirstEvent = fixes->first_event;
            FListening = true;
        }
    }
    auto owner = Own(xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr));
    FOwned = owner && owner->owner != XCB_WINDOW_NONE;
    FOwnedSince = TClock::now() - SettleTime; // one found running is set up already
    return FOwned;
}

bool TCompositorWatch::Handle(const xcb_generic_event_t& event) {
    if (!FListening || (event.response_type & 0x7f) != FFirstEvent + XCB_XFIXES_SELECTION_NOTIFY)
        return false;
    const auto& e = reinterpret_cast<const xcb_xfixes_selection_notify_event_t&>(event);
    if (e.selection != FX.Atoms().CompositorOwner) return false;
    const bool owned =
        e.subtype == XCB_XFIXES_SELECTION_EVENT_SET_SELECTION_OWNER && e.owner != XCB_WINDOW_NONE;
    if (owned && !FOwned) FOwnedSince = TClock::now();
    FOwned = owned;
    return true;
}

bool TCompositorWatch::Composites() const {
    return FOwned && TClock::now() - FOwnedSince >= SettleTime;
}

} // namespace quop
