#include "desktop/linux/DoubleClick.h"

#include <cstdlib>

namespace quop {

bool TDoubleClick::LeftPress(std::uint32_t time, TPoint at) {
    // Server time is 32-bit milliseconds and wraps; the unsigned difference survives the wrap.
    const bool isDouble = FPending && time - FTime <= FTimeMs && std::abs(at.X - FAt.X) <= DoubleClickSlop &&
                          std::abs(at.Y - FAt.Y) <= DoubleClickSlop;
    FPending = !isDouble;
    FTime = time;
    FAt = at;
    return isDouble;
}

} // namespace quop
