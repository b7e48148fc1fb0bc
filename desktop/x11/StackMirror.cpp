#include "desktop/x11/StackMirror.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace quop {

namespace {

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T> TReply<T> Own(T* reply) {
    return {reply, &std::free};
}

// A window manager that nests frames deeper than this is not worth another round trip per level.
constexpr int MaxFrameDepth = 4;

TRect OuterRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                std::int32_t border) {
    return {x, y, x + width + 2 * border, y + height + 2 * border};
}

// The class part of WM_CLASS ("instance\0class\0").
std::string ClassPart(const xcb_get_property_reply_t* reply) {
    if (!reply || reply->format != 8) return {};
    const char* value = static_cast<const char*>(xcb_get_property_value(reply));
    const char* end = value + xcb_get_property_value_length(reply);
    const char* instanceEnd = std::find(value, end, '\0');
    if (instanceEnd == end) return {};
    return std::string(instanceEnd + 1, std::find(instanceEnd + 1, end, '\0'));
}

xcb_get_property_cookie_t RequestClass(xcb_connection_t* c, xcb_window_t w) {
    return xcb_get_property(c, 0, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64);
}

// _GTK_FRAME_EXTENTS and _NET_FRAME_EXTENTS: left, right, top, bottom. Stored as left, top, right, bottom.
bool ReadExtents(const xcb_get_property_reply_t* reply, TRect& extents) {
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) < 16) return false;
    const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    extents = {static_cast<std::int32_t>(v[0]), static_cast<std::int32_t>(v[2]),
               static_cast<std::int32_t>(v[1]), static_cast<std::int32_t>(v[3])};
    return true;
}

} // namespace

void TStackMirror::Start() {
    const std::uint32_t rootEvents =
        XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(FX.Desktop(), FX.Root(), XCB_CW_EVENT_MASK, &rootEvents);
    ReadTree();
    Sync();
}

void TStackMirror::Watch(THandle own, std::function<TRect()> ownBounds,
                         std::function<void(std::uint32_t)> onExpose) {
    FOwn = own;
    FOwnBoundsNow = std::move(ownBounds);
    FOnExpose = std::move(onExpose);
    const std::uint32_t events = XCB_EVENT_MASK_EXPOSURE;
    xcb_change_window_attributes(FX.Desktop(), static_cast<xcb_window_t>(own), XCB_CW_EVENT_MASK, &events);
    FStackStale = true;
}

// Events that were already true when the tree was read come again; TTopLevels takes them twice.
void TStackMirror::ReadTree() {
    xcb_connection_t* c = FX.Desktop();
    const xcb_query_tree_cookie_t cookie = xcb_query_tree(c, FX.Root());
    FIgnoreBefore = cookie.sequence;
    ++FRoundTrips;
    std::vector<TTopLevel> windows;
    if (auto tree = Own(xcb_query_tree_reply(c, cookie, nullptr))) {
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            TTopLevel w;
            w.Window = children[i];
            windows.push_back(std::move(w));
        }
    }
    FTopLevels.Reset(std::move(windows));
    FClientListStale = true;
}

void TStackMirror::Apply(const xcb_generic_event_t& event) {
    if (static_cast<std::int32_t>(event.full_sequence - FIgnoreBefore) < 0) return;
    const xcb_window_t root = FX.Root();
    switch (event.response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_create_notify_event_t&>(event);
        if (e.parent == root)
            FTopLevels.Created(e.window, OuterRect(e.x, e.y, e.width, e.height, e.border_width),
                               e.override_redirect);
        break;
    }
    case XCB_DESTROY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        if (e.event == root) FTopLevels.Destroyed(e.window);
        break;
    }
    case XCB_CONFIGURE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_configure_notify_event_t&>(event);
        if (e.window == root) {
            FX.RootResized(e.width, e.height);
            FStackStale = true;
        } else if (e.event == root) {
            FTopLevels.Configured(e.window, OuterRect(e.x, e.y, e.width, e.height, e.border_width),
                                  e.above_sibling, e.override_redirect);
        } else if (const auto client = FClients.find(e.window);
                   client != FClients.end() && (event.response_type & 0x80) == 0) {
            // Resized or moved inside its frame; the manager's word on a frame's move (sent, not
            // real) changes nothing there.
            client->second.PlaceStale = true;
        }
        break;
    }
    case XCB_MAP_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_map_notify_event_t&>(event);
        if (e.event == root) FTopLevels.Mapped(e.window, e.override_redirect);
        break;
    }
    case XCB_UNMAP_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_unmap_notify_event_t&>(event);
        if (e.event == root) FTopLevels.Unmapped(e.window);
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_reparent_notify_event_t&>(event);
        if (e.event != root) break;
        if (e.parent == root)
            FTopLevels.Adopted(e.window, {e.x, e.y}, e.override_redirect);
        else
            FTopLevels.Destroyed(e.window); // now inside a frame
        break;
    }
    case XCB_CIRCULATE_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_circulate_notify_event_t&>(event);
        if (e.event == root) FTopLevels.Circulated(e.window, e.place == XCB_PLACE_ON_TOP);
        break;
    }
    case XCB_GRAVITY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_gravity_notify_event_t&>(event);
        if (e.event == root) FTopLevels.Moved(e.window, {e.x, e.y});
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (e.window == root) {
            if (e.atom == FX.Atoms()._NET_CLIENT_LIST_STACKING) FClientListStale = true;
        } else if (e.atom == XCB_ATOM_WM_CLASS || e.atom == FX.Atoms()._GTK_FRAME_EXTENTS ||
                   e.atom == FX.Atoms()._NET_FRAME_EXTENTS) {
            const auto client = FClients.find(e.window);
            if (client != FClients.end()) client->second.Stale = true;
        }
        break;
    }
    case XCB_EXPOSE: {
        const auto& e = reinterpret_cast<const xcb_expose_event_t&>(event);
        if (e.window == FOwn && FOnExpose) FOnExpose(event.full_sequence);
        break;
    }
    default:
        break;
    }
}

void TStackMirror::Sync() {
    // One read of the socket; the events it brought are then taken from the queue.
    for (xcb_generic_event_t* event = xcb_poll_for_event(FX.Desktop()); event;
         event = xcb_poll_for_queued_event(FX.Desktop())) {
        if (FSeen) FSeen(*event);
        Apply(*event);
        std::free(event);
    }
    FX.ThrowIfBroken();
    // A managed window given a new frame (unmapped and mapped again, say) is looked for anew.
    if (FTopLevels.Changed())
        for (auto& [window, client] : FClients)
            if (client.TopLevel != XCB_WINDOW_NONE && !FTopLevels.Find(client.TopLevel)) {
                client.TopLevel = XCB_WINDOW_NONE;
                client.Stale = true;
            }
    FetchTopLevels();
    if (FClientListStale) FetchClientList();
    FetchClients();
    FindFrames();
    FetchPlaces();
}

// Geometry, attributes and class of windows not asked about yet, all in one round trip.
void TStackMirror::FetchTopLevels() {
    xcb_connection_t* c = FX.Desktop();
    struct TAsked {
        xcb_window_t Window;
        xcb_get_geometry_cookie_t Geometry;
        xcb_get_window_attributes_cookie_t Attributes;
        xcb_get_property_cookie_t Class;
    };
    std::vector<TAsked> asked;
    for (const TTopLevel& w : FTopLevels.Windows()) {
        if (w.Fetched) continue;
        const auto window = static_cast<xcb_window_t>(w.Window);
        asked.push_back({window, xcb_get_geometry(c, window), xcb_get_window_attributes(c, window),
                         RequestClass(c, window)});
    }
    if (asked.empty()) return;
    ++FRoundTrips;
    for (const TAsked& a : asked) {
        auto geometry = Own(xcb_get_geometry_reply(c, a.Geometry, nullptr));
        auto attributes = Own(xcb_get_window_attributes_reply(c, a.Attributes, nullptr));
        auto wmClass = Own(xcb_get_property_reply(c, a.Class, nullptr));
        TTopLevel* w = FTopLevels.Find(a.Window);
        if (!w) continue;
        w->Fetched = true;
        if (!geometry || !attributes) {
            // Gone meanwhile; its destroy event is on its way.
            w->Mapped = false;
            continue;
        }
        w->Rect =
            OuterRect(geometry->x, geometry->y, geometry->width, geometry->height, geometry->border_width);
        w->Mapped = attributes->map_state != XCB_MAP_STATE_UNMAPPED;
        w->OverrideRedirect = attributes->override_redirect != 0;
        w->InputOutput = attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        w->OwnClass = ClassPart(wmClass.get());
    }
    FStackStale = true;
}

void TStackMirror::FetchClientList() {
    xcb_connection_t* c = FX.Desktop();
    FClientListStale = false;
    ++FRoundTrips;
    auto list = Own(xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, FX.Root(), FX.Atoms()._NET_CLIENT_LIST_STACKING, XCB_ATOM_WINDOW, 0, 1u << 16),
        nullptr));
    FManaged = list && list->type == XCB_ATOM_WINDOW && list->format == 32;
    FClientList.clear();
    if (FManaged) {
        const auto* clients = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
        FClientList.assign(clients, clients + xcb_get_property_value_length(list.get()) / 4);
    }
    std::erase_if(FClients, [this](const auto& entry) {
        return std::find(FClientList.begin(), FClientList.end(), entry.first) == FClientList.end();
    });
    // Class and extents changes of the managed windows arrive as property events, their changes of
    // size or place inside the frame as structure events.
    const std::uint32_t events = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    for (const xcb_window_t w : FClientList)
        if (FClients.emplace(w, TClient{}).second)
            xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &events);
    FStackStale = true;
}

// Class, extents and parent of managed windows that are new or changed their class.
void TStackMirror::FetchClients() {
    xcb_connection_t* c = FX.Desktop();
    struct TAsked {
        xcb_window_t Window;
        xcb_query_tree_cookie_t Tree;
        xcb_get_property_cookie_t Class;
        xcb_get_property_cookie_t Extents;
        xcb_get_property_cookie_t FrameExtents;
    };
    std::vector<TAsked> asked;
    for (const auto& [window, client] : FClients)
        if (client.Stale)
            asked.push_back(
                {window, xcb_query_tree(c, window), RequestClass(c, window),
                 xcb_get_property(c, 0, window, FX.Atoms()._GTK_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 0, 4),
                 xcb_get_property(c, 0, window, FX.Atoms()._NET_FRAME_EXTENTS, XCB_ATOM_CARDINAL, 0, 4)});
    if (asked.empty()) return;
    ++FRoundTrips;
    for (const TAsked& a : asked) {
        auto tree = Own(xcb_query_tree_reply(c, a.Tree, nullptr));
        auto wmClass = Own(xcb_get_property_reply(c, a.Class, nullptr));
        auto extents = Own(xcb_get_property_reply(c, a.Extents, nullptr));
        auto frameExtents = Own(xcb_get_property_reply(c, a.FrameExtents, nullptr));
        TClient& client = FClients[a.Window];
        client.Stale = false;
        client.Class = ClassPart(wmClass.get());
        client.HasGtkExtents = ReadExtents(extents.get(), client.GtkExtents);
        client.HasFrameExtents = ReadExtents(frameExtents.get(), client.FrameExtents);
        if (tree) client.Climb = tree->parent == FX.Root() ? a.Window : tree->parent;
    }
    FStackStale = true;
}

// A managed window's frame is the child of the root that holds it; most managers nest it one deep.
void TStackMirror::FindFrames() {
    xcb_connection_t* c = FX.Desktop();
    std::vector<std::pair<xcb_window_t, xcb_query_tree_cookie_t>> climbing;
    for (int depth = 0;; ++depth) {
        climbing.clear();
        for (auto& [window, client] : FClients) {
            if (client.Climb == XCB_WINDOW_NONE) continue;
            if (FTopLevels.Find(client.Climb)) {
                client.TopLevel = client.Climb;
                client.Climb = XCB_WINDOW_NONE;
                client.PlaceStale = true;
                FStackStale = true;
            } else if (depth == MaxFrameDepth) {
                client.Climb = XCB_WINDOW_NONE;
                client.TooDeep = true; // never shown
            } else {
                climbing.emplace_back(window, xcb_query_tree(c, client.Climb));
            }
        }
        if (climbing.empty()) return;
        ++FRoundTrips;
        for (const auto& [window, cookie] : climbing) {
            auto tree = Own(xcb_query_tree_reply(c, cookie, nullptr));
            TClient& client = FClients[window];
            client.Climb = tree && tree->parent != FX.Root() ? tree->parent : xcb_window_t{XCB_WINDOW_NONE};
            // Reaching the root from a window not in the tree: asked again once its events are in.
            if (tree && tree->parent == FX.Root()) client.Stale = true;
        }
    }
}

// Where each managed window lies in its frame: read when it got a frame and when it changed there.
void TStackMirror::FetchPlaces() {
    xcb_connection_t* c = FX.Desktop();
    struct TAsked {
        xcb_window_t Window;
        xcb_get_geometry_cookie_t Geometry;
        xcb_translate_coordinates_cookie_t Offset;
    };
    std::vector<TAsked> asked;
    for (const auto& [window, client] : FClients)
        if (client.PlaceStale && client.TopLevel != XCB_WINDOW_NONE)
            asked.push_back({window, xcb_get_geometry(c, window),
                             xcb_translate_coordinates(c, window, client.TopLevel, 0, 0)});
    if (asked.empty()) return;
    ++FRoundTrips;
    for (const TAsked& a : asked) {
        auto geometry = Own(xcb_get_geometry_reply(c, a.Geometry, nullptr));
        auto offset = Own(xcb_translate_coordinates_reply(c, a.Offset, nullptr));
        TClient& client = FClients[a.Window];
        client.PlaceStale = false;
        client.InFrame.reset();
        if (geometry && offset)
            client.InFrame = TRect{offset->dst_x, offset->dst_y, offset->dst_x + geometry->width,
                                   offset->dst_y + geometry->height};
    }
    FStackStale = true;
}

const TWindowStack& TStackMirror::Current() {
    if (FStackStale || FTopLevels.Changed()) {
        Compose();
    } else if (FOwnBoundsNow) {
        // The creature moves on most ticks: only its own entry changes.
        const TRect bounds = FOwnBoundsNow();
        if (bounds != FOwnBounds) Compose();
    }
    return FStack;
}

void TStackMirror::Compose() {
    FStackStale = false;
    FTopLevels.ClearChanged();
    if (FOwnBoundsNow) FOwnBounds = FOwnBoundsNow();
    FStack.Clear();
    FStack.PushTop(FX.Root(), {0, 0, FX.RootWidth(), FX.RootHeight()}, FNoClass);
    for (const TTopLevel& w : FTopLevels.Windows()) {
        if (!w.Fetched || !w.Mapped || !w.InputOutput) continue;
        const TClient* client = nullptr;
        for (const auto& [window, candidate] : FClients)
            if (candidate.TopLevel == w.Window) client = &candidate;
        // With a window manager: what it manages and what bypasses it (menus, other creatures);
        // its own helper windows are neither.
        if (FManaged && !client && !w.OverrideRedirect) continue;
        TRect rect = w.Window == FOwn ? FOwnBounds : w.Rect;
        const std::string* name = &w.OwnClass;
        if (client) {
            if (!client->Class.empty()) name = &client->Class;
            TFrameParts parts;
            if (client->InFrame)
                parts.Client = TRect{rect.Left + client->InFrame->Left, rect.Top + client->InFrame->Top,
                                     rect.Left + client->InFrame->Right, rect.Top + client->InFrame->Bottom};
            if (client->HasFrameExtents) parts.Decorations = client->FrameExtents;
            if (client->HasGtkExtents) parts.Margins = client->GtkExtents;
            rect = VisibleRect(rect, parts);
        }
        FStack.PushTop(w.Window, rect, *name);
    }
}

} // namespace quop
