#pragma once
// TQuop on X: the creature's window with its frames, the desktop it lives on, its state, and the
// translation of X events and timer ticks into calls of the core.

#include "core/Creature.h"
#include "desktop/Pointer.h"
#include "desktop/ControlsSlot.h"
#include "desktop/linux/DoubleClick.h"
#include "desktop/linux/OpenAddress.h"
#include "desktop/linux/SettingsView.h"
#include "desktop/linux/Sound.h"
#include "desktop/x11/CompositorWatch.h"
#include "desktop/x11/CreatureWindow.h"
#include "desktop/x11/X11Desktop.h"
#include "desktop/x11/XConnection.h"

#include <filesystem>
#include <vector>

namespace quop {

class TQuop final : private TPointerActions {
public:
    // Seeds the generator, prepares the frames from the module's strips, reads the frame bounds,
    // sets the initial state and then shows the window. Data files are looked for in the current
    // directory, then in the data directories in turn. Throws TResourceError when a strip is
    // missing or unusable, before any window exists.
    TQuop(TXConnection& connection, const std::vector<std::filesystem::path>& dataDirectories);
    TQuop(const TQuop&) = delete;
    TQuop& operator=(const TQuop&) = delete;

    void AttachControls(TDialogControls& controls) { FControls.Attach(controls); }
    void AttachSettingsViews(TSettingsViewSource& views) { FViews = &views; }

    TX11CreatureWindow& Window() { return FWindow; }
    TX11Desktop& Desktop() { return FDesktop; }
    TAddressOpener& Opener() { return FOpener; }
    TCreatureState& State() { return FState; }

    // The 50 ms timer.
    void Timer1Timer();
    // A tick the look-ahead found to change nothing, run late: the desktop as it was.
    void QuietTimer1Timer();
    // How many of the next ticks would change nothing, at most limit; none while something must
    // be watched every tick (the desktop settling, the creature covered, the sound device open, a
    // compositor not followed yet).
    int QuietTicksAhead(int limit);
    // The desktop's events that came since the last tick, taken in between ticks.
    void SyncDesktop() { FDesktop.BeginTick(); }
    // One event from the server.
    void HandleEvent(const xcb_generic_event_t& event);
    // Pointer motion reads the pointer anew, so of several queued moves only the last is handled.
    void FlushMotion();
    // Paints what events and ticks left to paint.
    void Paint() { FWindow.PaintIfInvalid(); }

    void Show() { FWindow.Show(); }
    void SetStayOnTop(bool stayOnTop);
    // A close request (double-click, "Remove", the system): FormClose, then the loop ends.
    void Close();
    bool Closed() const { return FWindow.Closed(); }

private:
    void ButtonPress(const xcb_button_press_event_t& event);
    void ButtonRelease(const xcb_button_release_event_t& event);
    void ClientMessage(const xcb_client_message_event_t& event);
    // The settings manager's XSETTINGS, as published; empty without one.
    std::vector<std::byte> XSettingsBlob();
    std::uint32_t DoubleClickTime(const std::vector<std::byte>& xsettings);
    // The desktop's scale, one of those the art comes in.
    double DesktopScaleNow(const std::vector<std::byte>& xsettings);
    // Brings the window's transparency in line with the compositor, once no button holds it.
    void FollowCompositor();

    void RunTick();

    void ShowSettingsDialog() override;
    void CloseCreatureWindow() override { Close(); }

    TXConnection& FX;
    TX11CreatureWindow FWindow;
    TCompositorWatch FCompositor;
    TSound FSound;
    TAddressOpener FOpener;
    TX11Desktop FDesktop;
    // The creature lives in logical pixels: at the desktop's scale it sees the desktop through this.
    TScaledDesktop FLogical{FDesktop, TScale()};
    TCreatureState FState;
    TControlsSlot FControls;
    TFrameBoundsTable FFrameBounds;
    TCreature FCreature{FState, FWindow, FLogical, FControls, FFrameBounds};
    TDoubleClick FDoubleClick;
    bool FMotionPending = false;
    TShiftState FMotionShift;
    TSettingsViewSource* FViews = nullptr;
};

} // namespace quop
