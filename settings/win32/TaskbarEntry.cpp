#include "settings/win32/TaskbarEntry.h"

#include <stdexcept>

namespace quop {

namespace {

constexpr char ClassName[] = "TQuopApplication";
constexpr char ProgramName[] = "Quop";
constexpr UINT ActivateDialog = WM_APP;

} // namespace

TTaskbarEntry::TTaskbarEntry(HINSTANCE instance) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (!::GetClassInfoExA(instance, ClassName, &existing)) {
        WNDCLASSEXA windowClass{};
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = &TTaskbarEntry::WindowProc;
        windowClass.hInstance = instance;
        windowClass.hIcon = ::LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_APPLICATION));
        windowClass.lpszClassName = ClassName;
        if (!::RegisterClassExA(&windowClass))
            throw std::runtime_error("Cannot register the taskbar entry's class");
    }
    // No size and no frame: only its taskbar entry shows. Unowned and not a tool window, so the
    // shell gives it one; no minimise box, so a click on the entry cannot hide the dialog.
    const int x = ::GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = ::GetSystemMetrics(SM_CYSCREEN) / 2;
    FWindow = ::CreateWindowExA(0, ClassName, ProgramName, WS_POPUP | WS_SYSMENU, x, y, 0, 0, nullptr,
                                nullptr, instance, nullptr);
    if (FWindow == nullptr) throw std::runtime_error("Cannot create the taskbar entry");
    ::SetWindowLongPtrA(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

TTaskbarEntry::~TTaskbarEntry() {
    if (FWindow == nullptr) return;
    ::SetWindowLongPtrA(FWindow, GWLP_USERDATA, 0);
    ::DestroyWindow(FWindow);
}

void TTaskbarEntry::Show() {
    ::ShowWindow(FWindow, SW_SHOWNA);
}

void TTaskbarEntry::Hide() {
    ::ShowWindow(FWindow, SW_HIDE);
}

LRESULT CALLBACK TTaskbarEntry::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* entry = reinterpret_cast<TTaskbarEntry*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
    switch (message) {
    case WM_ACTIVATE:
        // Activation is passed on once this one has finished.
        if (LOWORD(wParam) != WA_INACTIVE) ::PostMessageA(window, ActivateDialog, 0, 0);
        return 0;
    case ActivateDialog:
        if (entry != nullptr && entry->FDialog != nullptr && ::IsWindowVisible(entry->FDialog))
            ::SetForegroundWindow(entry->FDialog);
        return 0;
    case WM_CLOSE: // the entry's menu: the same as the dialog's close box
        if (entry != nullptr && entry->FDialog != nullptr) ::PostMessageA(entry->FDialog, WM_CLOSE, 0, 0);
        return 0;
    default:
        return ::DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace quop
