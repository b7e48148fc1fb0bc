#pragma once
// TQuop on Wayland: the creature's surface with its frames, the desktop it lives on, its state,
// and the translation of pointer events and timer ticks into calls of the core.

#include "core/Creature.h"
#include "desktop/ControlsSlot.h"
#include "desktop/Pointer.h"
#include "desktop/linux/DoubleClick.h"
#include "desktop/linux/OpenAddress.h"
#include "desktop/linux/SettingsView.h"
#include "desktop/linux/Sound.h"
#include "desktop/wayland/CreatureSurface.h"
#include "desktop/wayland/HeldPointer.h"
#include "desktop/wayland/WaylandConnection.h"
#include "desktop/wayland/WaylandDesktop.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace quop {

class TWlQuop final : private TPointerActions, private TPointerSink {
public:
    // As the X11 creature: seeds the generator, prepares the frames at the first output's scale,
    // reads the frame bounds, sets the initial state and shows the surface. Throws TResourceError
    // when a strip is missing or unusable, before any surface exists. Without a placement, the
    // surface is a layer-shell one.
    TWlQuop(TWaylandConnection& connection, std::unique_ptr<TWindowSource> windows,
            std::unique_ptr<TFrogRegistry> registry,
            const std::vector<std::filesystem::path>& dataDirectories,
            std::unique_ptr<TSurfacePlacement> placement = nullptr);
    ~TWlQuop() override;
    TWlQuop(const TWlQuop&) = delete;
    TWlQuop& operator=(const TWlQuop&) = delete;

    void AttachControls(TDialogControls& controls) { FControls.Attach(controls); }
    void AttachSettingsViews(TSettingsViewSource& views) { FViews = &views; }
    TAddressOpener& Opener() { return FOpener; }
    TWlDesktop& Desktop() { return FDesktop; }

    // The 50 ms timer.
    void Timer1Timer();
    // A tick the look-ahead found to change nothing, run late: the desktop as it was.
    void QuietTimer1Timer();
    int QuietTicksAhead(int limit);
    // Between ticks: brings the windows up to date where word of a change came; whether they
    // changed.
    bool SyncDesktop() { return !Closed() && FDesktop.Sync(); }
    // Pointer motion is handled once for all the moves one read of the connection brought.
    void FlushMotion();
    // Sends what the ticks and events left to send, the frames drawn anew first where the surface
    // is now best drawn at another scale.
    void Paint();

    void Show() { FWindow.Show(); }
    void SetStayOnTop(bool stayOnTop);
    // See TWlCreatureWindow::SetClearsOldPlace.
    void SetClearsOldPlace(bool clears) { FWindow.SetClearsOldPlace(clears); }
    void Close() { FWindow.Close(); }
    bool Closed() const { return FWindow.Closed(); }

private:
    void RunTick();
    void FollowScale();
    void ShowSettingsDialog() override;
    void CloseCreatureWindow() override { Close(); }

    void PointerEnter(wl_surface* surface, double x, double y) override;
    void PointerLeave(wl_surface* surface) override;
    void PointerMotion(std::uint32_t timeMs, double x, double y) override;
    void PointerButton(std::uint32_t timeMs, std::uint32_t button, bool pressed) override;
    void PointerMovedBy(double dx, double dy) override;
    void PointerFrame() override;
    TPoint Global(double x, double y) const;

    TWaylandConnection& FWl;
    TWlCreatureWindow FWindow;
    TSound FSound;
    TAddressOpener FOpener;
    TWlDesktop FDesktop;
    TCreatureState FState;
    TControlsSlot FControls;
    TFrameBoundsTable FFrameBounds;
    TCreature FCreature{FState, FWindow, FDesktop, FControls, FFrameBounds};
    TDoubleClick FDoubleClick;
    bool FOnCreature = false; // the pointer is over the surface or grabbed by it
    bool FLeftHeld = false;
    // A press holds the pointer until every button is up.
    int FButtonsHeld = 0;
    THeldPointer FHeld;
    bool FMotionPending = false;
    TSettingsViewSource* FViews = nullptr;
    std::vector<std::filesystem::path> FDataDirectories;
    std::optional<TBufferScale> FUnloadable; // a scale whose frames could not be read; not tried again
};

} // namespace quop
