#include "Creatures.h"

#include "Harness.h"
#include "Input.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>

namespace e2e {

TCreatureProcess::TCreatureProcess(const std::string& folder, const std::string& arguments,
                                   const std::string& startIn) {
    std::string commandLine = "\"" + folder + "\\quop.exe\"" + (arguments.empty() ? "" : " " + arguments);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    const std::string current = startIn.empty() ? folder : startIn;
    if (!::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, current.c_str(),
                          &startup, &FInfo))
        FInfo = {};
}

TCreatureProcess::~TCreatureProcess() {
    if (FInfo.hProcess == nullptr) return;
    if (Running()) {
        Close();
        if (!WaitForExit(5000)) ::TerminateProcess(FInfo.hProcess, 99);
        WaitForExit(5000);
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

namespace {

struct TListing {
    DWORD Process;
    std::string Text;
};

BOOL CALLBACK Describe(HWND window, LPARAM parameter) {
    auto& listing = *reinterpret_cast<TListing*>(parameter);
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process != listing.Process) return TRUE;
    char name[64] = {};
    ::GetClassNameA(window, name, sizeof name);
    listing.Text += std::string(listing.Text.empty() ? "" : ", ") + name + " " + Text(RectOf(window)) +
                    (::IsWindowVisible(window) ? "" : " hidden");
    return TRUE;
}

} // namespace

std::string TCreatureProcess::Seen() const {
    TListing listing{FInfo.dwProcessId, {}};
    if (FInfo.hProcess != nullptr) ::EnumWindows(&Describe, reinterpret_cast<LPARAM>(&listing));
    const std::string state = FInfo.hProcess == nullptr ? "never started"
                              : Running()               ? "running"
                                          : "ended with exit code " + std::to_string(ExitCode());
    return "last seen: its windows [" + listing.Text + "], the process " + state;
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

std::string Text(const RECT& r) {
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

std::string Text(POINT p) {
    return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
}

bool WaitForStill(HWND creature, int milliseconds) {
    return WaitForRest(creature, LONG_MIN, LONG_MAX, milliseconds);
}

THeldStill::THeldStill(DWORD threadId) {
    FThread = ::OpenThread(THREAD_SUSPEND_RESUME | THREAD_GET_CONTEXT, FALSE, threadId);
    if (FThread == nullptr) return;
    ::SuspendThread(FThread);
    CONTEXT context{}; // asking for it waits until the thread has really stopped
    context.ContextFlags = CONTEXT_CONTROL;
    ::GetThreadContext(FThread, &context);
}

THeldStill::~THeldStill() {
    if (FThread == nullptr) return;
    ::ResumeThread(FThread);
    ::CloseHandle(FThread);
}

POINT GripPoint(const RECT& window) {
    const POINT centre = CentreOf(window);
    return {centre.x - 10, centre.y};
}

namespace {

bool Same(const RECT& a, const RECT& b) {
    return ::EqualRect(&a, &b) != FALSE;
}

DWORD ThreadOf(HWND window) {
    return ::GetWindowThreadProcessId(window, nullptr);
}

} // namespace

HWND CaptureIn(HWND creature) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    return ::GetGUIThreadInfo(ThreadOf(creature), &info) ? info.hwndCapture : nullptr;
}

bool WhileResting(HWND creature, int line, const std::function<void(const RECT&)>& action) {
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(Scaled(20000));
    while (::GetTickCount64() < end) {
        if (!WaitForRest(creature, line - BandAbove, line + BandBelow, 5000)) continue;
        const RECT resting = RectOf(creature);
        THeldStill held(ThreadOf(creature));
        // It may have begun a hop since the look: then the next rest.
        if (!Same(RectOf(creature), resting)) continue;
        action(resting);
        return true;
    }
    return false;
}

bool Grab(HWND creature, int line) {
    const bool pressed = WhileResting(creature, line, [](const RECT& resting) {
        MoveTo(GripPoint(resting));
        SendLeft(true);
    });
    return pressed && WaitFor(5000, [&] { return CaptureIn(creature) == creature; });
}

namespace {

// The window's rectangle once it has kept it for 300 ms (six ticks).
RECT Settled(HWND creature) {
    RECT settled = RectOf(creature);
    WaitFor(3000, [&, since = ::GetTickCount64()]() mutable {
        const RECT now = RectOf(creature);
        if (!Same(now, settled)) {
            settled = now;
            since = ::GetTickCount64();
        }
        return ::GetTickCount64() - since >= 300;
    });
    return settled;
}

POINT StepTowards(POINT from, POINT to) {
    constexpr LONG step = 60;
    return {from.x + std::clamp<LONG>(to.x - from.x, -step, step),
            from.y + std::clamp<LONG>(to.y - from.y, -step, step)};
}

} // namespace

bool DragTo(HWND creature, POINT to, std::string& failure) {
    // Wine reports a pointer event on a window relative to where the window is when the event is
    // handled, not where it was when the event happened. The creature counts a move from the last
    // position reported, which may be off by a change of its window between the press and its
    // handling (a tick can come first), and its held pose shows from its first tick after the
    // press, with bounds of its own. So the first step is only seen to move it, and the place
    // relative to the pointer counts from the second, once the window has settled.
    const RECT held = Settled(creature);
    POINT at = StepTowards(PointerAt(), to);
    MoveTo(at);
    if (!WaitFor(5000, [&] { return !Same(RectOf(creature), held); })) {
        failure = "held at " + Text(held) + ", it stayed there when the pointer went to " + Text(at);
        return false;
    }
    const RECT start = Settled(creature);
    const POINT grip = at;
    while (at.x != to.x || at.y != to.y) {
        at = StepTowards(at, to);
        MoveTo(at);
        RECT expected = start;
        ::OffsetRect(&expected, at.x - grip.x, at.y - grip.y);
        if (!WaitFor(5000, [&] { return Same(RectOf(creature), expected); })) {
            failure = "held at " + Text(start) + " with the pointer at " + Text(grip) + ", it was at " +
                      Text(RectOf(creature)) + ", not " + Text(expected) + ", with the pointer at " +
                      Text(at);
            return false;
        }
        // The window's new place reaches the X server once the creature's thread looks for
        // messages again; an event before that would be reported relative to the old place.
        Pump(30);
    }
    return true;
}

bool ClickResting(HWND creature, int line, int clicks) {
    return WhileResting(creature, line, [&](const RECT& resting) {
        MoveTo(GripPoint(resting));
        SendClicks(clicks);
    });
}

bool WaitForRest(HWND creature, int low, int high, int milliseconds) {
    RECT last{};
    ULONGLONG since = 0;
    // Counted in time, not in looks: under load the looks come further apart.
    return WaitFor(milliseconds, [&] {
        const RECT r = RectOf(creature);
        const ULONGLONG now = ::GetTickCount64();
        if (r.bottom < low || r.bottom > high || !Same(r, last)) since = now;
        last = r;
        return now - since >= 100; // two ticks without a move
    });
}

} // namespace e2e
