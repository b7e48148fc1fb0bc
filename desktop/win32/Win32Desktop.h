#pragma once
// TDesktop on Windows: the window queries, the pointer, sounds, showing windows, the browser.

#include "core/Desktop.h"

#include <windows.h>

namespace quop {

class TWin32Desktop final : public TDesktop {
public:
    int ScreenWidth() override;
    int ScreenHeight() override;
    THandle WindowFromPoint(TPoint point) override;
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
};

inline HWND ToHwnd(THandle handle) {
    return reinterpret_cast<HWND>(handle);
}
inline THandle ToHandle(HWND window) {
    return reinterpret_cast<THandle>(window);
}

} // namespace quop
