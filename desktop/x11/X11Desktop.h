#pragma once
// TDesktop on an X display. Window queries answer from the mirror of the desktop's windows, brought
// up to date once a tick; the pointer is asked anew at every reading, as the handlers expect.

#include "core/Desktop.h"
#include "desktop/linux/OpenAddress.h"
#include "desktop/linux/Sound.h"
#include "desktop/x11/Monitors.h"
#include "desktop/x11/StackMirror.h"
#include "desktop/x11/XConnection.h"

namespace quop {

class TX11CreatureWindow;

class TX11Desktop final : public TDesktop {
public:
    // Reads the monitors: the creature's first place depends on them.
    TX11Desktop(TXConnection& connection, TSound& sound, TAddressOpener& opener);

    // The creature window, which ShowWindow shows; starts watching the desktop.
    void SetCreatureWindow(TX11CreatureWindow& window);
    // The creature window was made anew under another handle.
    void CreatureWindowRemade();

    // The primary monitor's size.
    int ScreenWidth() override;
    int ScreenHeight() override;
    int MonitorCount() override { return static_cast<int>(FMonitors.Current().size()); }
    TRect MonitorRect(int index) override { return FMonitors.Current().at(static_cast<std::size_t>(index)); }
    THandle WindowFromPoint(TPoint point) override;
    THandle WindowFromPointBeneath(TPoint point, THandle skipped) override;
    bool GetWindowRect(THandle window, TRect& rect) override;
    int GetClassNameA(THandle window, char* buffer, int size) override;
    TPoint CursorPos() override;
    void PlaySoundA(const char* resourceName) override;
    void ShowWindow(THandle window) override;
    void ShellExecuteA(THandle owner, const char* address) override;

    // A tick begins: what happened on the desktop since the last one comes in.
    void BeginTick() {
        FSawEvents = false;
        FMirror.Sync();
        FMonitors.Refresh();
    }
    // Whether the last BeginTick brought news of other windows: more may follow, so the desktop
    // is looked at again at the next tick. The echo of the creature's own changes is no news.
    bool Settling() const { return FSawEvents; }
    // Whether another program's window lies over the creature.
    bool CreatureCovered();
    TStackMirror& Mirror() { return FMirror; }

private:
    bool AboutCreature(const xcb_generic_event_t& event) const;

    TXConnection& FX;
    TX11Monitors FMonitors;
    TStackMirror FMirror;
    TSound& FSound;
    TAddressOpener& FOpener;
    TX11CreatureWindow* FCreature = nullptr;
    bool FSawEvents = false;
};

} // namespace quop
