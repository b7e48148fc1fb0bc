// `quop --stop` on Windows: WM_CLOSE, the system's close request, to every creature window (class
// TQuop) of the other processes of this session.

#include "desktop/SendAway.h"

#include <string>
#include <vector>

#include <windows.h>

namespace quop {

namespace {

struct TSearch {
    DWORD Session = 0;
    std::vector<HWND> Frogs;
};

bool InSession(DWORD processId, DWORD session) {
    DWORD its = 0;
    return ::ProcessIdToSessionId(processId, &its) && its == session;
}

BOOL CALLBACK Consider(HWND window, LPARAM search) {
    auto& found = *reinterpret_cast<TSearch*>(search);
    char className[16] = {};
    if (::GetClassNameA(window, className, sizeof className) == 0 || std::string(className) != "TQuop")
        return TRUE;
    DWORD processId = 0;
    ::GetWindowThreadProcessId(window, &processId);
    if (processId == ::GetCurrentProcessId() || !InSession(processId, found.Session)) return TRUE;
    if (::PostMessageA(window, WM_CLOSE, 0, 0)) found.Frogs.push_back(window);
    return TRUE;
}

} // namespace

TSendAwayResult SendEveryFrogAway(std::chrono::milliseconds patience) {
    TSearch search;
    ::ProcessIdToSessionId(::GetCurrentProcessId(), &search.Session);
    ::EnumWindows(&Consider, reinterpret_cast<LPARAM>(&search));
    TSendAwayResult result{.Asked = static_cast<int>(search.Frogs.size())};
    // Each goes once its process has handled the request; a window handle is not reused meanwhile
    // by anything of class TQuop.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(patience.count());
    std::vector<HWND>& left = search.Frogs;
    for (;;) {
        std::erase_if(left, [](HWND window) {
            char className[16] = {};
            return !::IsWindow(window) || ::GetClassNameA(window, className, sizeof className) == 0 ||
                   std::string(className) != "TQuop";
        });
        if (left.empty() || ::GetTickCount64() >= deadline) break;
        ::Sleep(20);
    }
    result.Stayed = static_cast<int>(left.size());
    return result;
}

} // namespace quop
