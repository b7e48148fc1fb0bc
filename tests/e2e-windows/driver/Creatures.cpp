#include "Creatures.h"

#include "Harness.h"
#include "Input.h"

#include <climits>
#include <cstring>

namespace e2e {

TCreatureProcess::TCreatureProcess(const std::string& folder) {
    std::string commandLine = "\"" + folder + "\\quop.exe\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                          &startup, &FInfo))
        FInfo = {};
}

TCreatureProcess::~TCreatureProcess() {
    if (FInfo.hProcess == nullptr) return;
    if (Running()) {
        Close();
        if (!WaitForExit(3000)) ::TerminateProcess(FInfo.hProcess, 99);
        WaitForExit(3000);
    }
    ::CloseHandle(FInfo.hThread);
    ::CloseHandle(FInfo.hProcess);
}

namespace {

struct TSearch {
    DWORD Process;
    const char* ClassName;
    const char* Title;
    std::vector<HWND> Found;
};

BOOL CALLBACK Collect(HWND window, LPARAM parameter) {
    auto& search = *reinterpret_cast<TSearch*>(parameter);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != search.Process) return TRUE;
    char name[256] = {};
    ::GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, search.ClassName) != 0) return TRUE;
    if (search.Title != nullptr) {
        char title[256] = {};
        ::GetWindowTextA(window, title, sizeof title);
        if (std::strcmp(title, search.Title) != 0) return TRUE;
    }
    search.Found.push_back(window);
    return TRUE;
}

} // namespace

std::vector<HWND> TCreatureProcess::Windows(const char* className, const char* title) const {
    TSearch search{FInfo.dwProcessId, className, title, {}};
    ::EnumWindows(&Collect, reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

HWND TCreatureProcess::WaitForCreature(int milliseconds) const {
    HWND found = nullptr;
    WaitFor(milliseconds, [&] {
        const std::vector<HWND> windows = Windows("TQuop");
        if (!windows.empty() && ::IsWindowVisible(windows.front())) found = windows.front();
        return found != nullptr;
    });
    return found;
}

bool TCreatureProcess::WaitForPlacement(int milliseconds) const {
    return WaitFor(milliseconds, [&] {
        const std::vector<HWND> windows = Windows("TQuop");
        if (windows.empty()) return false;
        const RECT r = RectOf(windows.front());
        return r.left != 0 || r.top != 0; // the design placement is the top-left corner
    });
}

bool TCreatureProcess::Running() const {
    return FInfo.hProcess != nullptr && ::WaitForSingleObject(FInfo.hProcess, 0) == WAIT_TIMEOUT;
}

bool TCreatureProcess::WaitForExit(int milliseconds) const {
    return WaitFor(milliseconds, [&] { return !Running(); });
}

DWORD TCreatureProcess::ExitCode() const {
    DWORD code = STILL_ACTIVE;
    ::GetExitCodeProcess(FInfo.hProcess, &code);
    return code;
}

void TCreatureProcess::Close() const {
    for (HWND window : Windows("TQuop")) ::PostMessageA(window, WM_CLOSE, 0, 0);
}

RECT RectOf(HWND window) {
    RECT r{};
    ::GetWindowRect(window, &r);
    return r;
}

POINT CentreOf(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

bool WaitForStill(HWND creature, int milliseconds) {
    return WaitForRest(creature, LONG_MIN, LONG_MAX, milliseconds);
}

bool Grab(HWND creature) {
    for (int attempt = 0; attempt < 6; ++attempt) {
        WaitForStill(creature, 3000);
        const RECT before = RectOf(creature);
        POINT grip = CentreOf(before);
        MoveTo(grip);
        LeftDown();
        // Held, it follows the pointer down; a free creature on the ground cannot go down.
        grip.y += 12;
        MoveTo(grip);
        Pump(120);
        if (RectOf(creature).bottom >= before.bottom + 6) return true;
        LeftUp();
    }
    return false;
}

bool WaitForRest(HWND creature, int low, int high, int milliseconds) {
    RECT last{};
    int still = 0;
    return WaitFor(milliseconds, [&] {
        const RECT r = RectOf(creature);
        const bool inBand = r.bottom >= low && r.bottom <= high;
        still = inBand && std::memcmp(&r, &last, sizeof r) == 0 ? still + 1 : 0;
        last = r;
        return still >= 10; // about two ticks without a move
    });
}

} // namespace e2e
