#include "desktop/x11/Quop.h"

#include "assets/ScaledStrips.h"
#include "core/LookAhead.h"
#include "core/Random.h"
#include "desktop/linux/CreatureArt.h"
#include "desktop/x11/DisplayScale.h"
#include "desktop/x11/XSettings.h"
#include "forms/QuopDesign.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace quop {

namespace {

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

TQuop::TQuop(TXConnection& connection, const std::vector<std::filesystem::path>& dataDirectories)
    : FX(connection), FWindow(connection), FCompositor(connection), FDesktop(connection, FSound, FOpener),
      FDoubleClick(DoubleClickTime(XSettingsBlob())) {
    const bool composited = FCompositor.Start();
    FWindow.SetStayOnTop(forms::QuopDesign.StayOnTop);

    FWindow.FPassPaint = true;
    SeedRandom(ClockSeed(std::time(nullptr), static_cast<std::uint32_t>(::getpid())));
    const double scale = DesktopScaleNow(XSettingsBlob());
    FLogical.SetScale(TScale(scale));
    TCreatureArt art = LoadCreatureArt(FX.Drawing(composited).Layout, scale, dataDirectories);
    auto frames = std::move(art.Frames);
    FSound.SetWaves(std::move(art.Waves));
    FFrameBounds = art.FrameBounds;
    FWindow.SetScale(TScale(scale), FFrameBounds,
                     {FrameBounds(FFrameBounds, stQuop1, 0).Bottom, frames->Frame(stQuop1, 0).Box.Bottom});
    FWindow.SetImages(std::move(frames));
    FWindow.CopyFrame(stQuop1, 0);
    SetInitialState(FCreature);

    FWindow.Create(composited);
    FDesktop.SetCreatureWindow(FWindow);
    FWindow.Show(); // visible from creation, appearing where the first tick places it
    FX.Flush();
    // Give back what decoding the strips took; the process keeps only the prepared frames.
    malloc_trim(0);
}

std::vector<std::byte> TQuop::XSettingsBlob() {
    xcb_connection_t* c = FX.Get();
    TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, FX.Atoms().XSettingsOwner), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) return {};
    const xcb_atom_t settings = FX.Atoms()._XSETTINGS_SETTINGS;
    TReply<xcb_get_property_reply_t> blob(
        xcb_get_property_reply(c, xcb_get_property(c, 0, owner->owner, settings, settings, 0, 1u << 14),
                               nullptr),
        &std::free);
    if (!blob || blob->format != 8) return {};
    const auto* bytes = static_cast<const std::byte*>(xcb_get_property_value(blob.get()));
    return {bytes, bytes + xcb_get_property_value_length(blob.get())};
}

// The desktop's double-click time when a settings manager publishes one.
std::uint32_t TQuop::DoubleClickTime(const std::vector<std::byte>& xsettings) {
    const auto time = XSettingsInteger(xsettings, "Net/DoubleClickTime");
    return time && *time > 0 ? static_cast<std::uint32_t>(*time) : DefaultDoubleClickMs;
}

double TQuop::DesktopScaleNow(const std::vector<std::byte>& xsettings) {
    xcb_connection_t* c = FX.Get();
    // The resource database as xrdb loaded it, up to 256 KiB of text.
    TReply<xcb_get_property_reply_t> resources(
        xcb_get_property_reply(
            c, xcb_get_property(c, 0, FX.Root(), XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1u << 16),
            nullptr),
        &std::free);
    std::string_view text;
    if (resources && resources->format == 8)
        text = {static_cast<const char*>(xcb_get_property_value(resources.get())),
                static_cast<std::size_t>(xcb_get_property_value_length(resources.get()))};
    return SupportedScale(
        DesktopScale(XSettingsInteger(xsettings, "Xft/DPI"), text, std::getenv("GDK_SCALE")));
}

void TQuop::Timer1Timer() {
    if (Closed()) return;
    FlushMotion();
    FollowCompositor();
    FDesktop.BeginTick();
    RunTick();
}

void TQuop::QuietTimer1Timer() {
    if (!Closed()) RunTick();
}

int TQuop::QuietTicksAhead(int limit) {
    if (Closed() || FDesktop.Settling() || (FWindow.StayOnTop() && FDesktop.CreatureCovered())) return 0;
    // A compositor that came or went during a drag is followed at the next tick.
    if (FWindow.Alpha() != (FCompositor.Composites() && FX.HasAlphaVisual())) return 0;
    return quop::QuietTicksAhead(FCreature, FWindow, std::min(limit, FSound.TicksUntilIdleClose()));
}

void TQuop::RunTick() {
    quop::Timer1Timer(FCreature);
    if (Closed()) return;
    // Other programs' windows raised over the creature go back beneath it.
    if (FWindow.StayOnTop() && FDesktop.CreatureCovered()) FWindow.Raise();
    FWindow.PaintIfInvalid();
    FSound.Idle();
    FOpener.Reap();
}

// Remade while a button is held, the window would lose the press's grab and never see its release.
void TQuop::FollowCompositor() {
    if (FState.DragMode != 0 || Closed()) return;
    if (FWindow.SetAlpha(FCompositor.Composites())) FDesktop.CreatureWindowRemade();
}

void TQuop::SetStayOnTop(bool stayOnTop) {
    FWindow.SetStayOnTop(stayOnTop);
    if (stayOnTop) FWindow.Raise();
}

void TQuop::Close() {
    // FormClose: the frames go with the window; the timer stops with the loop.
    FWindow.Close();
}

void TQuop::ShowSettingsDialog() {
    if (!FViews) return;
    if (TSettingsView* view = FViews->View()) view->Show();
}

} // namespace quop
