#include "core/Stage.h"

#include "core/Creature.h"

#include <algorithm>

namespace quop {

namespace {

bool Contains(const TRect& r, std::int64_t x, std::int64_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Squared distance from a point to the nearest pixel of a rectangle.
std::int64_t DistanceSquared(const TRect& r, std::int64_t x, std::int64_t y) {
    const std::int64_t dx = x < r.Left ? r.Left - x : (x >= r.Right ? x - (r.Right - 1) : 0);
    const std::int64_t dy = y < r.Top ? r.Top - y : (y >= r.Bottom ? y - (r.Bottom - 1) : 0);
    return dx * dx + dy * dy;
}

TRect Holder(TDesktop& desktop, int count, std::int64_t x, std::int64_t y) {
    bool anyBelow = false;
    TRect below, nearest = desktop.MonitorRect(0);
    std::int64_t nearestDistance = DistanceSquared(nearest, x, y);
    for (int i = 0; i < count; ++i) {
        const TRect r = desktop.MonitorRect(i);
        if (Contains(r, x, y)) return r;
        if (x >= r.Left && x < r.Right && r.Top > y && (!anyBelow || r.Top < below.Top)) {
            anyBelow = true;
            below = r;
        }
        if (const std::int64_t d = DistanceSquared(r, x, y); d < nearestDistance) {
            nearestDistance = d;
            nearest = r;
        }
    }
    return anyBelow ? below : nearest;
}

// Index of a monitor that has the point in it, or -1.
int MonitorWith(TDesktop& desktop, int count, std::int64_t x, std::int64_t y) {
    for (int i = 0; i < count; ++i)
        if (Contains(desktop.MonitorRect(i), x, y)) return i;
    return -1;
}

} // namespace

TStage StageAt(TDesktop& desktop, double x, double y) {
    const int count = desktop.MonitorCount();
    if (count <= 1) {
        const TRect screen = desktop.MonitorRect(0);
        return {screen.Left, screen.Right, screen.Bottom, screen.Top};
    }
    const std::int64_t px = Trunc(x), py = Trunc(y);
    const TRect holder = Holder(desktop, count, px, py);

    // The walls at the creature's height, or at the nearest height the holder has.
    const std::int64_t row = std::clamp<std::int64_t>(py, holder.Top, std::int64_t{holder.Bottom} - 1);
    TStage stage{holder.Left, holder.Right, holder.Bottom, holder.Top};
    for (int i = 0; i < count; ++i) stage.Top = std::min(stage.Top, desktop.MonitorRect(i).Top);
    // Each monitor passed moves the wall strictly outward, so `count` passes reach the last.
    for (int pass = 0; pass < count; ++pass) {
        const int i = MonitorWith(desktop, count, std::int64_t{stage.Left} - 1, row);
        if (i < 0) break;
        stage.Left = desktop.MonitorRect(i).Left;
    }
    for (int pass = 0; pass < count; ++pass) {
        const int i = MonitorWith(desktop, count, stage.Right, row);
        if (i < 0) break;
        stage.Right = desktop.MonitorRect(i).Right;
    }
    return stage;
}

} // namespace quop
