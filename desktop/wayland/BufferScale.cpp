#include "desktop/wayland/BufferScale.h"

#include "assets/ScaledStrips.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quop {

namespace {

std::int32_t FloorDiv(std::int64_t a, std::int64_t b) {
    return static_cast<std::int32_t>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

std::int32_t CeilDiv(std::int64_t a, std::int64_t b) {
    return -FloorDiv(-a, b);
}

// Every supported scale is a whole number of quarters.
TBufferScale FromQuarters(double scale, bool viewport) {
    const int quarters = static_cast<int>(std::lround(scale * 4));
    const int common = std::gcd(quarters, 4);
    return {quarters / common, 4 / common, viewport};
}

} // namespace

TRect TBufferScale::LogicalBox(const TRect& buffer) const {
    return {FloorDiv(std::int64_t{buffer.Left} * Denominator, Numerator),
            FloorDiv(std::int64_t{buffer.Top} * Denominator, Numerator),
            CeilDiv(std::int64_t{buffer.Right} * Denominator, Numerator),
            CeilDiv(std::int64_t{buffer.Bottom} * Denominator, Numerator)};
}

TRect TBufferScale::BufferBox(const TRect& logical) const {
    return {FloorDiv(std::int64_t{logical.Left} * Numerator, Denominator),
            FloorDiv(std::int64_t{logical.Top} * Numerator, Denominator),
            CeilDiv(std::int64_t{logical.Right} * Numerator, Denominator),
            CeilDiv(std::int64_t{logical.Bottom} * Numerator, Denominator)};
}

TRect TBufferScale::SourceOf(const TRect& logical) const {
    // Denominator divides 256 for every supported scale: the 256ths are whole.
    const TRect buffer = BufferBox(logical);
    const auto at = [this](std::int32_t logicalPixels, std::int32_t bufferPixels) {
        return static_cast<std::int32_t>(std::int64_t{logicalPixels} * Numerator * 256 / Denominator -
                                         std::int64_t{bufferPixels} * 256);
    };
    return {at(logical.Left, buffer.Left), at(logical.Top, buffer.Top), at(logical.Right, buffer.Left),
            at(logical.Bottom, buffer.Top)};
}

std::uint32_t OutputScale120(int modeWidth, int modeHeight, int logicalWidth, int logicalHeight) {
    const int physical = std::max(modeWidth, modeHeight);
    const int logical = std::max(logicalWidth, logicalHeight);
    if (physical <= 0 || logical <= 0) return 0;
    return static_cast<std::uint32_t>(std::lround(120.0 * physical / logical));
}

TBufferScale FractionalBufferScale(std::uint32_t preferred120) {
    if (preferred120 == 0) preferred120 = 120;
    const auto above = std::find_if(SupportedScales.begin(), SupportedScales.end(), [preferred120](double s) {
        return std::lround(s * 120) >= static_cast<long>(preferred120);
    });
    return FromQuarters(above != SupportedScales.end() ? *above : SupportedScales.back(), true);
}

TBufferScale WholeBufferScale(int outputScale) {
    return FromQuarters(SupportedScale(static_cast<double>(std::clamp(outputScale, 1, 3))), false);
}

} // namespace quop
