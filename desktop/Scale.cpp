#include "desktop/Scale.h"

#include <cmath>
#include <limits>

namespace quop {

namespace {

std::int32_t Clamped(double value) {
    constexpr double lo = std::numeric_limits<std::int32_t>::min();
    constexpr double hi = std::numeric_limits<std::int32_t>::max();
    if (!(value >= lo)) return std::numeric_limits<std::int32_t>::min();
    if (value > hi) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

} // namespace

std::int32_t TScale::ToPhysicalEdge(std::int32_t logical) const {
    if (FFactor == 1.0) return logical;
    return Clamped(std::round(logical * FFactor));
}

std::int32_t TScale::ToLogical(std::int32_t physical) const {
    if (FFactor == 1.0) return physical;
    // The greatest c whose edge lies at or before the pixel; the estimate is mended by a step
    // either way against rounding.
    auto c = static_cast<std::int64_t>(std::floor(physical / FFactor));
    while (std::round(c * FFactor) > physical) --c;
    while (std::round((c + 1) * FFactor) <= physical) ++c;
    return Clamped(static_cast<double>(c));
}

std::int32_t TScale::ToPhysicalPoint(std::int32_t logical) const {
    if (FFactor == 1.0) return logical;
    return Clamped(std::round((std::int64_t{logical} + 1) * FFactor) - 1);
}

TRect TScale::ToLogical(const TRect& physical) const {
    return {ToLogical(physical.Left), ToLogical(physical.Top), ToLogical(physical.Right),
            ToLogical(physical.Bottom)};
}

TPoint TScale::ToPhysical(TPoint logical) const {
    return {ToPhysicalPoint(logical.X), ToPhysicalPoint(logical.Y)};
}

int TScaledDesktop::ScreenWidth() {
    return FScale.ToLogical(FPhysical.ScreenWidth());
}

int TScaledDesktop::ScreenHeight() {
    return FScale.ToLogical(FPhysical.ScreenHeight());
}

TRect TScaledDesktop::MonitorRect(int index) {
    const TRect physical = FPhysical.MonitorRect(index);
    if (index < 0) return FScale.ToLogical(physical);
    const auto i = static_cast<std::size_t>(index);
    if (i >= FMonitors.size()) FMonitors.resize(i + 1);
    TConvertedMonitor& monitor = FMonitors[i];
    if (!monitor.Converted || !(monitor.Physical == physical))
        monitor = {true, physical, FScale.ToLogical(physical)};
    return monitor.Logical;
}

bool TScaledDesktop::GetWindowRect(THandle window, TRect& rect) {
    TRect physical;
    if (!FPhysical.GetWindowRect(window, physical)) return false;
    rect = FScale.ToLogical(physical);
    return true;
}

TPoint TScaledDesktop::CursorPos() {
    const TPoint p = FPhysical.CursorPos();
    return {FScale.ToLogical(p.X), FScale.ToLogical(p.Y)};
}

TRect PhysicalWindow(const TScale& scale, const TRect& logical, const TRect& frame, const TRect& scaledBox,
                     TGroundLines ground) {
    if (scale.Factor() == 1.0) return logical;
    const std::int32_t cellX = scale.ToPhysicalEdge(logical.Left - frame.Left);
    const std::int32_t cellY = scale.ToPhysicalEdge(logical.Top - frame.Top + ground.Logical) - ground.Scaled;
    return {cellX + scaledBox.Left, cellY + scaledBox.Top, cellX + scaledBox.Right, cellY + scaledBox.Bottom};
}

} // namespace quop
