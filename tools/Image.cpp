#include "tools/Image.h"

#include <algorithm>

namespace quop::art {

TBox VisibleBounds(const TImage& image, int top, int height) {
    if (height < 0) height = image.Height - top;
    TBox box{image.Width, height, 0, 0};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < image.Width; ++x) {
            if (image.At(x, top + y).IsBlack()) continue;
            box.Left = std::min(box.Left, x);
            box.Top = std::min(box.Top, y);
            box.Right = std::max(box.Right, x + 1);
            box.Bottom = std::max(box.Bottom, y + 1);
        }
    return box.Right == 0 ? TBox{} : box;
}

TImage MirrorLeftRight(const TImage& image) {
    TImage out(image.Width, image.Height);
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x) out.At(image.Width - 1 - x, y) = image.At(x, y);
    return out;
}

TImage ShiftDown(const TImage& image, int rows) {
    TImage out(image.Width, image.Height);
    for (int y = 0; y < image.Height; ++y) {
        const int from = y - rows;
        if (from < 0 || from >= image.Height) continue;
        for (int x = 0; x < image.Width; ++x) out.At(x, y) = image.At(x, from);
    }
    return out;
}

TImage Stack(const std::vector<TImage>& frames) {
    int height = 0;
    for (const TImage& f : frames) height += f.Height;
    TImage out(frames.empty() ? 0 : frames.front().Width, height);
    auto at = out.Pixels.begin();
    for (const TImage& f : frames) at = std::copy(f.Pixels.begin(), f.Pixels.end(), at);
    return out;
}

} // namespace quop::art
