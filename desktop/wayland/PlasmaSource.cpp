#include "desktop/wayland/PlasmaSource.h"

#include "desktop/linux/KdeGlobals.h"

#include "plasma-window-management-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace quop {

namespace {

TPlasmaSource& Source(void* data) {
    return *static_cast<TPlasmaSource*>(data);
}

TPlasmaSource::TWindow& Window(void* data) {
    return *static_cast<TPlasmaSource::TWindow*>(data);
}

void Changed(void* data) {
    Window(data).Source->WindowChanged();
}

const org_kde_plasma_window_listener WindowListener = {
    .title_changed = [](void*, org_kde_plasma_window*, const char*) {},
    .app_id_changed =
        [](void* data, org_kde_plasma_window*, const char* appId) {
            Window(data).AppId = appId ? appId : "";
            Changed(data);
        },
    .state_changed =
        [](void* data, org_kde_plasma_window*, std::uint32_t flags) {
            Window(data).Minimized = (flags & ORG_KDE_PLASMA_WINDOW_MANAGEMENT_STATE_MINIMIZED) != 0;
            Changed(data);
        },
    .virtual_desktop_changed = [](void*, org_kde_plasma_window*, std::int32_t) {},
    .themed_icon_name_changed = [](void*, org_kde_plasma_window*, const char*) {},
    .unmapped = [](void* data, org_kde_plasma_window*) { Window(data).Source->WindowGone(Window(data)); },
    .initial_state =
        [](void* data, org_kde_plasma_window*) {
            Window(data).Ready = true;
            Changed(data);
        },
    .parent_window = [](void*, org_kde_plasma_window*, org_kde_plasma_window*) {},
    .geometry =
        [](void* data, org_kde_plasma_window*, std::int32_t x, std::int32_t y, std::uint32_t width,
           std::uint32_t height) {
            Window(data).Rect = {x, y, x + static_cast<std::int32_t>(width),
                                 y + static_cast<std::int32_t>(height)};
            Changed(data);
        },
    .icon_changed = [](void*, org_kde_plasma_window*) {},
    .pid_changed =
        [](void* data, org_kde_plasma_window*, std::uint32_t pid) {
            Window(data).Pid = static_cast<pid_t>(pid);
            Changed(data);
        },
    .virtual_desktop_entered = [](void*, org_kde_plasma_window*, const char*) {},
    .virtual_desktop_left = [](void*, org_kde_plasma_window*, const char*) {},
    .application_menu = [](void*, org_kde_plasma_window*, const char*, const char*) {},
    .activity_entered = [](void*, org_kde_plasma_window*, const char*) {},
    .activity_left = [](void*, org_kde_plasma_window*, const char*) {},
    .resource_name_changed = [](void*, org_kde_plasma_window*, const char*) {},
};

const org_kde_plasma_window_management_listener ManagerListener = {
    .show_desktop_changed = [](void*, org_kde_plasma_window_management*, std::uint32_t) {},
    .window = [](void*, org_kde_plasma_window_management*, std::uint32_t) {},
    .stacking_order_changed = [](void*, org_kde_plasma_window_management*, wl_array*) {},
    .stacking_order_uuid_changed = [](void* data, org_kde_plasma_window_management*,
                                      const char* uuids) { Source(data).StackingOrder(uuids); },
    .window_with_uuid = [](void* data, org_kde_plasma_window_management*, std::uint32_t,
                           const char* uuid) { Source(data).WindowCreated(uuid); },
};

} // namespace

TPlasmaSource::TPlasmaSource(org_kde_plasma_window_management* manager, std::function<bool(pid_t)> skip)
    : FManager(manager), FSkip(std::move(skip)) {
    org_kde_plasma_window_management_add_listener(FManager, &ManagerListener, this);
}

TPlasmaSource::~TPlasmaSource() {
    for (auto& [uuid, window] : FByUuid) org_kde_plasma_window_destroy(window->Proxy);
}

void TPlasmaSource::WindowCreated(const char* uuid) {
    if (!uuid || FByUuid.count(uuid)) return;
    auto window = std::make_unique<TWindow>();
    window->Source = this;
    window->Handle = FNextHandle++;
    window->Proxy = org_kde_plasma_window_management_get_window_by_uuid(FManager, uuid);
    org_kde_plasma_window_add_listener(window->Proxy, &WindowListener, window.get());
    FByUuid.emplace(uuid, std::move(window));
    FDirty = true;
}

void TPlasmaSource::StackingOrder(const char* uuids) {
    FOrder.clear();
    std::string_view rest(uuids ? uuids : "");
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(';'), rest.size());
        if (end > 0) FOrder.emplace_back(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    FDirty = true;
}

void TPlasmaSource::WindowGone(TWindow& window) {
    for (auto it = FByUuid.begin(); it != FByUuid.end(); ++it) {
        if (it->second.get() != &window) continue;
        org_kde_plasma_window_destroy(window.Proxy);
        FByUuid.erase(it);
        FDirty = true;
        return;
    }
}

bool TPlasmaSource::Refresh() {
    // Rebuilt every time: which processes are creatures changes without any event of KWin's.
    FDirty = false;
    std::vector<TListedWindow> windows;
    auto add = [&](const TWindow& window) {
        if (!window.Ready || window.Minimized || window.Rect.Right <= window.Rect.Left) return;
        if (window.Pid != 0 && FSkip(window.Pid)) return;
        windows.push_back({window.Handle, window.Rect, window.AppId});
    };
    for (const std::string& uuid : FOrder)
        if (const auto found = FByUuid.find(uuid); found != FByUuid.end()) add(*found->second);
    // Windows the order does not name yet go on top, as new windows do.
    for (const auto& [uuid, window] : FByUuid)
        if (std::find(FOrder.begin(), FOrder.end(), uuid) == FOrder.end()) add(*window);
    const bool changed = windows != FWindows;
    FWindows = std::move(windows);
    return changed;
}

std::optional<std::uint32_t> TPlasmaSource::DoubleClickMs() const {
    return KdeDoubleClickMs(
        KdeGlobalsFiles(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"), std::getenv("XDG_CONFIG_DIRS")));
}

} // namespace quop
