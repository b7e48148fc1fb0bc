#include "OwnWindow.h"

#include "Harness.h"

namespace e2e {

namespace {

constexpr char ClassName[] = "QuopDriverWindow";

void RegisterOnce() {
    static bool registered = false;
    if (registered) return;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.hCursor = ::LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = ::CreateSolidBrush(RGB(214, 208, 196));
    windowClass.lpszClassName = ClassName;
    ::RegisterClassA(&windowClass);
    registered = true;
}

} // namespace

TOwnWindow::TOwnWindow(RECT rect) {
    RegisterOnce();
    FWindow = ::CreateWindowExA(0, ClassName, "Driver window", WS_OVERLAPPEDWINDOW, rect.left, rect.top,
                                rect.right - rect.left, rect.bottom - rect.top, nullptr, nullptr,
                                ::GetModuleHandleA(nullptr), nullptr);
    ::ShowWindow(FWindow, SW_SHOW);
    Pump(100);
}

TOwnWindow::~TOwnWindow() {
    if (FWindow != nullptr) ::DestroyWindow(FWindow);
    Pump(50);
}

TPlatform::TPlatform(const std::string& idleProgram, RECT rect) {
    std::string commandLine = "\"" + idleProgram + "\" platform " + std::to_string(rect.left) + " " +
                              std::to_string(rect.top) + " " + std::to_string(rect.right) + " " +
                              std::to_string(rect.bottom);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &FInfo))
        return;
    WaitFor(5000, [&] {
        FWindow = ::FindWindowA("QuopPlatform", nullptr);
        return FWindow != nullptr && ::IsWindowVisible(FWindow);
    });
    Pump(100);
}

TPlatform::~TPlatform() {
    if (FInfo.hProcess == nullptr) return;
    ::TerminateProcess(FInfo.hProcess, 0);
    ::WaitForSingleObject(FInfo.hProcess, 3000);
    ::CloseHandle(FInfo.hThread);
    ::CloseHandle(FInfo.hProcess);
    Pump(50);
}

void TPlatform::MoveBy(int dx, int dy) {
    RECT r{};
    ::GetWindowRect(FWindow, &r);
    ::SetWindowPos(FWindow, nullptr, r.left + dx, r.top + dy, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TPlatform::Top() const {
    RECT r{};
    ::GetWindowRect(FWindow, &r);
    return r.top;
}

} // namespace e2e
