#pragma once
// TDesktop on Windows: the window queries, the pointer, sounds, showing windows, the browser.

#include "core/Desktop.h"

#include <windows.h>

#include <vector>

namespace quop {

class TWin32Desktop final : public TDesktop {
public:
    int ScreenWidth() override;
    int ScreenHeight() override;
    // The display monitors, primary first, as of the last ReadMonitors (read at the first use).
    int MonitorCount() override;
    TRect MonitorRect(int index) override;
    // Reads the monitors again; once a tick, so a monitor plugged in or removed is followed.
    void ReadMonitors();
    // No window where only the desktop shows (the desktop window or the shell's windows covering
    // it), on every monitor: the desktop holds nothing up and stops nothing.
    THandle WindowFromPoint(TPoint point) override;
    // Walks the windows beneath the skipped one in z-order, as WindowFromPoint would were it gone.
    THandle WindowFromPointBeneath(TPoint point, THandle skipped) override;
    // The visible frame where the desktop reports it: since Windows 10 the outer rectangle also
    // holds invisible resize borders, and a creature would stand in the air above them.
    bool GetWindowRect(THandle window, TRect& rect) override;
    int GetClassNameA(THandle window, char* buffer, int size) override;
    TPoint CursorPos() override;
    void PlaySoundA(const char* resourceName) override;
    // Shows without activating: the creature never takes the focus from the user's window.
    void ShowWindow(THandle window) override;
    void ShellExecuteA(THandle owner, const char* address) override;

    // The module croaks are played from; null once it is released, and then nothing plays.
    void SetSoundModule(HMODULE module) { FSoundModule = module; }
    // Cuts off a croak still playing.
    void StopSound();

private:
    HMODULE FSoundModule = nullptr;
    std::vector<TRect> FMonitors;
};

inline HWND ToHwnd(THandle handle) {
    return reinterpret_cast<HWND>(handle);
}
inline THandle ToHandle(HWND window) {
    return reinterpret_cast<THandle>(window);
}

} // namespace quop
