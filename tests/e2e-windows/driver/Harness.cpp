#include "Harness.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include <windows.h>

namespace e2e {

bool TCheck::Expect(bool condition, const std::string& what) {
    if (!condition) FFailures.push_back(what);
    return condition;
}

bool TCheck::Expect(bool condition, const std::string& what, const std::function<std::string()>& seen) {
    return Expect(condition, condition ? what : what + "; " + seen());
}

std::string TCheck::Failures() const {
    std::string text;
    for (const std::string& failure : FFailures) text += (text.empty() ? "" : "; ") + failure;
    return text;
}

double TimeScale() {
    static const double scale = [] {
        char text[64] = {};
        const DWORD length = ::GetEnvironmentVariableA("QUOP_E2E_TIME_SCALE", text, sizeof text);
        if (length == 0 || length >= sizeof text) return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        return end != text && *end == '\0' && std::isfinite(value) && value > 1.0 ? value : 1.0;
    }();
    return scale;
}

int Scaled(int milliseconds) {
    return static_cast<int>(std::lround(milliseconds * TimeScale()));
}

void Pump(int milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(milliseconds);
    for (;;) {
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageA(&message);
        }
        const ULONGLONG now = ::GetTickCount64();
        if (now >= end) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - now < 5 ? end - now : 5),
                                    QS_ALLINPUT);
    }
}

bool WaitFor(int milliseconds, const std::function<bool()>& condition) {
    const ULONGLONG end = ::GetTickCount64() + static_cast<ULONGLONG>(Scaled(milliseconds));
    for (;;) {
        if (condition()) return true;
        if (::GetTickCount64() >= end) return false;
        Pump(10);
    }
}

void RequestScreenshot(const TWorld& world, const std::string& name) {
    const std::string request = world.Work + "\\screenshot.request";
    const std::string done = world.Work + "\\screenshot.done";
    ::DeleteFileA(done.c_str());
    std::ofstream(request) << name << "\n";
    WaitFor(10000, [&] { return ::GetFileAttributesA(done.c_str()) != INVALID_FILE_ATTRIBUTES; });
    ::DeleteFileA(done.c_str());
}

} // namespace e2e
