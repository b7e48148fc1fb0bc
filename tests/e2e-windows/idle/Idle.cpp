// A Windows program of the same build that shows one window and runs a message loop, nothing else.
//   idle.exe                       a small tool window: the baseline for measurements
//   idle.exe platform L T R B      a bordered, disabled window the creature can stand on; the
//                                  driver moves it (a window of another process, as a user's is)

#include <cstdio>
#include <cstring>

#include <windows.h>

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
    int left = 0, top = 0, right = 64, bottom = 64;
    const bool platform = std::strncmp(commandLine, "platform", 8) == 0 &&
                          std::sscanf(commandLine + 8, "%d %d %d %d", &left, &top, &right, &bottom) == 4;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &::DefWindowProcA;
    windowClass.hInstance = instance;
    windowClass.hbrBackground = ::CreateSolidBrush(RGB(214, 208, 196));
    windowClass.lpszClassName = platform ? "QuopPlatform" : "QuopIdle";
    ::RegisterClassA(&windowClass);
    const DWORD style = platform ? WS_POPUP | WS_BORDER | WS_DISABLED : WS_POPUP;
    HWND window =
        ::CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, windowClass.lpszClassName, "Idle", style, left,
                          top, right - left, bottom - top, nullptr, nullptr, instance, nullptr);
    ::ShowWindow(window, SW_SHOWNA);
    MSG message;
    while (::GetMessageA(&message, nullptr, 0, 0) > 0) ::DispatchMessageA(&message);
    return 0;
}
