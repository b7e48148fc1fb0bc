#include "desktop/win32/LoopGuard.h"

namespace quop {

namespace {
bool Failed = false;
} // namespace

void EndLoopAfterException() noexcept {
    Failed = true;
    ::PostQuitMessage(1);
}

bool LoopFailed() noexcept {
    return Failed;
}

} // namespace quop
