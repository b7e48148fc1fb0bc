#include "desktop/win32/Win32Desktop.h"

#include <mmsystem.h>
#include <shellapi.h>

#include <cstring>
#include <stdexcept>

namespace quop {

namespace {

constexpr DWORD ExtendedFrameBounds = 9; // DWMWA_EXTENDED_FRAME_BOUNDS
constexpr DWORD Cloaked = 14;            // DWMWA_CLOAKED
constexpr int MostWindowsWalked = 4096;  // the z-order may change under a walk; it still ends
using TDwmGetWindowAttribute = HRESULT(WINAPI*)(HWND, DWORD, PVOID, DWORD);

// dwmapi is missing on some systems (and Wine may lack the attribute): looked up once, optional.
TDwmGetWindowAttribute DwmGetWindowAttributeFunction() {
    static const TDwmGetWindowAttribute function = [] {
        HMODULE dwm = ::LoadLibraryExA("dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (dwm == nullptr) return TDwmGetWindowAttribute{};
        return reinterpret_cast<TDwmGetWindowAttribute>(
            reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmGetWindowAttribute")));
    }();
    return function;
}

TRect FromRECT(const RECT& r) {
    return {r.left, r.top, r.right, r.bottom};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (!::GetMonitorInfoA(monitor, &info) || info.rcMonitor.right <= info.rcMonitor.left) return TRUE;
    auto& monitors = *reinterpret_cast<std::vector<TRect>*>(list);
    const TRect rect = FromRECT(info.rcMonitor);
    if (info.dwFlags & MONITORINFOF_PRIMARY)
        monitors.insert(monitors.begin(), rect);
    else
        monitors.push_back(rect);
    return TRUE;
}

// A top-level window that WindowFromPoint can find: shown, not cloaked (on another virtual desktop,
// or a suspended app) and not click-through.
bool HitTestable(HWND window) {
    if (!::IsWindowVisible(window)) return false;
    const LONG exStyle = ::GetWindowLongA(window, GWL_EXSTYLE);
    if ((exStyle & WS_EX_LAYERED) && (exStyle & WS_EX_TRANSPARENT)) return false;
    if (const TDwmGetWindowAttribute dwm = DwmGetWindowAttributeFunction()) {
        DWORD cloaked = 0;
        if (SUCCEEDED(dwm(window, Cloaked, &cloaked, sizeof cloaked)) && cloaked != 0) return false;
    }
    return true;
}

// The deepest shown child of a window at a screen point, as WindowFromPoint descends.
HWND DeepestChild(HWND window, POINT screen) {
    for (;;) {
        POINT client = screen;
        ::ScreenToClient(window, &client);
        const HWND child = ::ChildWindowFromPointEx(window, client, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
        if (child == nullptr || child == window) return window;
        window = child;
    }
}

// The desktop itself: the desktop window, and the shell's windows that cover it (Progman with the
// icons, a WorkerW where the shell moved them), or a control inside one (the icons' list view).
// Their rectangle is the primary monitor's or the whole desktop's, never something to stand on or
// to bounce off, and on another monitor they would stand in the creature's way.
bool IsDesktopBackground(HWND window) {
    HWND root = ::GetAncestor(window, GA_ROOT);
    if (root == nullptr) root = window;
    if (window == ::GetDesktopWindow() || root == ::GetDesktopWindow() || root == ::GetShellWindow())
        return true;
    char name[16] = {};
    ::GetClassNameA(root, name, sizeof name);
    return std::strcmp(name, "Progman") == 0 || std::strcmp(name, "WorkerW") == 0;
}

} // namespace

int TWin32Desktop::ScreenWidth() {
    return ::GetSystemMetrics(SM_CXSCREEN);
}

int TWin32Desktop::ScreenHeight() {
    return ::GetSystemMetrics(SM_CYSCREEN);
}

void TWin32Desktop::ReadMonitors() {
    FMonitors.clear();
    ::EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&FMonitors));
    // Without an answer, the primary screen alone.
    if (FMonitors.empty()) FMonitors.push_back({0, 0, ScreenWidth(), ScreenHeight()});
}

int TWin32Desktop::MonitorCount() {
    if (FMonitors.empty()) ReadMonitors();
    return static_cast<int>(FMonitors.size());
}

TRect TWin32Desktop::MonitorRect(int index) {
    if (FMonitors.empty()) ReadMonitors();
    return FMonitors.at(static_cast<std::size_t>(index));
}

THandle TWin32Desktop::WindowFromPoint(TPoint point) {
    HWND found = ::WindowFromPoint(POINT{point.X, point.Y});
    return found == nullptr || IsDesktopBackground(found) ? NoWindow : ToHandle(found);
}

THandle TWin32Desktop::WindowFromPointBeneath(TPoint point, THandle skipped) {
    const POINT p{point.X, point.Y};
    const HWND hit = ::WindowFromPoint(p);
    const HWND own = ToHwnd(skipped);
    if (hit == nullptr || own == nullptr || (hit != own && ::GetAncestor(hit, GA_ROOT) != own))
        return hit == nullptr || IsDesktopBackground(hit) ? NoWindow : ToHandle(hit);
    HWND next = ::GetWindow(own, GW_HWNDNEXT);
    for (int walked = 0; next != nullptr && walked < MostWindowsWalked; ++walked) {
        RECT r{};
        if (HitTestable(next) && ::GetWindowRect(next, &r) && ::PtInRect(&r, p))
            return IsDesktopBackground(next) ? NoWindow : ToHandle(DeepestChild(next, p));
        next = ::GetWindow(next, GW_HWNDNEXT);
    }
    return NoWindow;
}

bool TWin32Desktop::GetWindowRect(THandle window, TRect& rect) {
    RECT r{};
    if (const TDwmGetWindowAttribute dwm = DwmGetWindowAttributeFunction()) {
        if (SUCCEEDED(dwm(ToHwnd(window), ExtendedFrameBounds, &r, sizeof r)) && r.right > r.left) {
            rect = FromRECT(r);
            return true;
        }
    }
    if (!::GetWindowRect(ToHwnd(window), &r)) return false;
    rect = FromRECT(r);
    return true;
}

int TWin32Desktop::GetClassNameA(THandle window, char* buffer, int size) {
    const int length = ::GetClassNameA(ToHwnd(window), buffer, size);
    if (length <= 0 && size > 0) buffer[0] = '\0';
    return length > 0 ? length : 0;
}

TPoint TWin32Desktop::CursorPos() {
    POINT p{};
    if (!::GetCursorPos(&p)) throw std::runtime_error("Cannot read the pointer position");
    return {p.x, p.y};
}

void TWin32Desktop::PlaySoundA(const char* resourceName) {
    if (FSoundModule == nullptr) return;
    ::PlaySoundA(resourceName, FSoundModule, SND_RESOURCE | SND_ASYNC);
}

void TWin32Desktop::StopSound() {
    ::PlaySoundA(nullptr, nullptr, 0);
}

void TWin32Desktop::ShowWindow(THandle window) {
    ::ShowWindow(ToHwnd(window), SW_SHOWNA);
}

void TWin32Desktop::ShellExecuteA(THandle owner, const char* address) {
    ::ShellExecuteA(ToHwnd(owner), nullptr, address, nullptr, nullptr, SW_SHOWMAXIMIZED);
}

} // namespace quop
