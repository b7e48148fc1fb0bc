#pragma once
// Readable failure messages for the geometry types.

#include "core/Geometry.h"

#include <ostream>

namespace quop {

inline void PrintTo(const TRect& rect, std::ostream* out) {
    *out << '(' << rect.Left << ", " << rect.Top << ", " << rect.Right << ", " << rect.Bottom << ')';
}

} // namespace quop
