#include "desktop/x11/X11Desktop.h"

#include "core/Creature.h"
#include "desktop/x11/CreatureWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace quop {

TX11Desktop::TX11Desktop(TXConnection& connection, TSound& sound, TAddressOpener& opener)
    : FX(connection), FMonitors(connection), FMirror(connection), FSound(sound), FOpener(opener) {
    FMonitors.Start();
    FMirror.OnEvent([this](const xcb_generic_event_t& event) {
        if (!AboutCreature(event)) FSawEvents = true;
        FMonitors.Seen(event);
    });
}

int TX11Desktop::ScreenWidth() {
    const TRect primary = MonitorRect(0);
    return primary.Right - primary.Left;
}

int TX11Desktop::ScreenHeight() {
    const TRect primary = MonitorRect(0);
    return primary.Bottom - primary.Top;
}

THandle TX11Desktop::WindowFromPoint(TPoint point) {
    return FMirror.Current().WindowAt(point);
}

THandle TX11Desktop::WindowFromPointBeneath(TPoint point, THandle skipped) {
    return FMirror.Current().WindowAt(point, skipped);
}

bool TX11Desktop::GetWindowRect(THandle window, TRect& rect) {
    const TStackedWindow* found = FMirror.Current().Find(window);
    if (!found) return false;
    rect = found->Rect;
    return true;
}

int TX11Desktop::GetClassNameA(THandle window, char* buffer, int size) {
    if (size <= 0) return 0;
    const TStackedWindow* found = window == NoWindow ? nullptr : FMirror.Current().Find(window);
    const std::string& name = found ? *found->ClassName : std::string();
    const int length = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

TPoint TX11Desktop::CursorPos() {
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> reply(
        xcb_query_pointer_reply(FX.Get(), xcb_query_pointer(FX.Get(), FX.Root()), nullptr), &std::free);
    if (!reply) {
        FX.ThrowIfBroken(); // the display went: said as such
        throw std::runtime_error("the pointer position cannot be read");
    }
    return {reply->root_x, reply->root_y};
}

void TX11Desktop::PlaySoundA(const char* resourceName) {
    FSound.Play(resourceName);
}

void TX11Desktop::ShowWindow(THandle window) {
    if (FCreature && window == FCreature->Handle()) {
        FCreature->Show();
        return;
    }
    xcb_map_window(FX.Desktop(), static_cast<xcb_window_t>(window));
}

void TX11Desktop::ShellExecuteA(THandle, const char* address) {
    FOpener.Open(address);
}

// The server's answer to the creature window's own move, resize, raise or new outline.
bool TX11Desktop::AboutCreature(const xcb_generic_event_t& event) const {
    if (!FCreature) return false;
    const xcb_window_t own = static_cast<xcb_window_t>(FCreature->Handle());
    switch (event.response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
        return reinterpret_cast<const xcb_configure_notify_event_t&>(event).window == own;
    case XCB_EXPOSE:
        return reinterpret_cast<const xcb_expose_event_t&>(event).window == own;
    default:
        return false;
    }
}

bool TX11Desktop::CreatureCovered() {
    return FCreature && FMirror.Current().CoveredByOthers(FCreature->Handle(), CreatureClassName);
}

void TX11Desktop::SetCreatureWindow(TX11CreatureWindow& window) {
    FCreature = &window;
    FMirror.Start();
    CreatureWindowRemade();
}

void TX11Desktop::CreatureWindowRemade() {
    TX11CreatureWindow& window = *FCreature;
    FMirror.Watch(
        window.Handle(), [&window] { return window.PhysicalBounds(); },
        [&window](std::uint32_t sequence) { window.Exposed(sequence); });
}

} // namespace quop
