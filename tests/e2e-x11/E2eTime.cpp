#include "tests/e2e-x11/E2eTime.h"

#include <cmath>
#include <cstdlib>
#include <thread>

namespace quop::e2e {

double TimeScale() {
    static const double scale = [] {
        const char* text = std::getenv("QUOP_E2E_TIME_SCALE");
        if (text == nullptr) return 1.0;
        char* end = nullptr;
        const double value = std::strtod(text, &end);
        return end != text && *end == '\0' && std::isfinite(value) && value > 1.0 ? value : 1.0;
    }();
    return scale;
}

std::chrono::milliseconds Scaled(std::chrono::milliseconds time) {
    return std::chrono::milliseconds(std::llround(static_cast<double>(time.count()) * TimeScale()));
}

bool WaitFor(std::chrono::milliseconds limit, const std::function<bool()>& predicate) {
    const auto end = std::chrono::steady_clock::now() + Scaled(limit);
    for (;;) {
        if (predicate()) return true;
        if (std::chrono::steady_clock::now() >= end) return false;
        Sleep(std::chrono::milliseconds(50));
    }
}

void Sleep(std::chrono::milliseconds time) {
    std::this_thread::sleep_for(time);
}

} // namespace quop::e2e
