#include "assets/VisibleBox.h"

#include <algorithm>

namespace quop {

TRect VisibleBox(const TStripImage& strip, int cell, int frame) {
    TRect box = {cell, cell, 0, 0};
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x)
            if (strip.At(x, frame * cell + y) != 0)
                box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                       std::max(box.Bottom, y + 1)};
    return box.Right == 0 ? TRect{} : box;
}

} // namespace quop
