#include "tools/Painter.h"

#include <algorithm>

namespace quop::art {

namespace {

void SetColour(cairo_t* cr, TColour c) {
    cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, c.a);
}

void TracePath(cairo_t* cr, const TOutline& points, bool closed) {
    cairo_new_path(cr);
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            cairo_move_to(cr, points[i].x, points[i].y);
        else
            cairo_line_to(cr, points[i].x, points[i].y);
    }
    if (closed) cairo_close_path(cr);
}

void PaintItem(cairo_t* cr, const TItem& item, TColour outline) {
    cairo_save(cr);
    for (const TOutline& clip : item.Clip) {
        TracePath(cr, clip, true);
        cairo_clip(cr);
    }
    const bool closed = item.Kind == TItem::Fill;
    if (closed && item.Width > 0) {
        // Stroked first and covered by the fills, the contour goes round the union of the shapes.
        SetColour(cr, outline);
        cairo_set_line_width(cr, 2 * item.Width);
        for (const TOutline& shape : item.Shapes) {
            TracePath(cr, shape, true);
            cairo_stroke(cr);
        }
    }
    SetColour(cr, item.Colour);
    cairo_set_line_width(cr, item.Width);
    for (const TOutline& shape : item.Shapes) {
        TracePath(cr, shape, closed);
        if (closed)
            cairo_fill(cr);
        else
            cairo_stroke(cr);
    }
    cairo_restore(cr);
}

} // namespace

void PaintScene(cairo_t* cr, const TScene& scene) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);

    // The silhouette's outline: every outlined shape grown by the outline width, in one colour,
    // so that touching shapes share one outline and inner joins stay clean.
    SetColour(cr, scene.Outline);
    for (const TItem& item : scene.Items) {
        if (!item.Outlined) continue;
        for (const TOutline& shape : item.Shapes) {
            TracePath(cr, shape, item.Kind == TItem::Fill);
            if (item.Kind == TItem::Fill) {
                cairo_set_line_width(cr, 2 * (scene.OutlineWidth + item.Width));
                cairo_fill_preserve(cr);
            } else {
                cairo_set_line_width(cr, item.Width + 2 * scene.OutlineWidth);
            }
            cairo_stroke(cr);
        }
    }

    std::vector<const TItem*> order;
    for (const TItem& item : scene.Items) order.push_back(&item);
    std::stable_sort(order.begin(), order.end(),
                     [](const TItem* a, const TItem* b) { return a->Depth < b->Depth; });
    for (const TItem* item : order) PaintItem(cr, *item, scene.Outline);
    cairo_restore(cr);
}

} // namespace quop::art
