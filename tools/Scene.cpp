#include "tools/Scene.h"

#include <cmath>
#include <numbers>

namespace quop::art {

TItem FillItem(std::vector<TOutline> shapes, TColour colour, double depth, double contour, bool outlined) {
    TItem item;
    item.Kind = TItem::Fill;
    item.Shapes = std::move(shapes);
    item.Colour = colour;
    item.Depth = depth;
    item.Width = contour;
    item.Outlined = outlined;
    return item;
}

TItem LineItem(TOutline points, TColour colour, double width, double depth) {
    TItem item;
    item.Kind = TItem::Line;
    item.Shapes = {std::move(points)};
    item.Colour = colour;
    item.Width = width;
    item.Depth = depth;
    return item;
}

TOutline Ellipse2(TPoint centre, double rx, double ry, double angle, int samples) {
    TOutline out;
    const double c = std::cos(angle), s = std::sin(angle);
    for (int i = 0; i < samples; ++i) {
        const double t = 2 * std::numbers::pi * i / samples;
        const double x = rx * std::cos(t), y = ry * std::sin(t);
        out.push_back({centre.x + c * x - s * y, centre.y + s * x + c * y});
    }
    return out;
}

} // namespace quop::art
