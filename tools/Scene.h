#pragma once
// A picture as flat items, painted back to front: what the frog model produces and the painter draws.

#include "tools/Solid.h"

#include <cstdint>
#include <vector>

namespace quop::art {

struct TColour {
    std::uint8_t r = 0, g = 0, b = 0;
    double a = 1.0; // coverage when painted over what is already there
};

struct TItem {
    enum TKind : std::uint8_t { Fill, Line };
    TKind Kind = Fill;
    std::vector<TOutline> Shapes; // Fill: closed shapes with one contour around them all; Line: open
    TColour Colour;
    double Depth = 0;           // larger is nearer the viewer
    double Width = 0;           // Line: stroke width; Fill: contour width outside the shapes, 0 for none
    bool Outlined = false;      // contributes to the thick outline around the whole silhouette
    std::vector<TOutline> Clip; // painted only inside all of these
};

struct TScene {
    std::vector<TItem> Items;
    TColour Outline;         // colour of every contour and of the silhouette's outline
    double OutlineWidth = 0; // how far the silhouette's outline reaches beyond the shapes

    TItem& Add(TItem item) { return Items.emplace_back(std::move(item)); }
};

TItem FillItem(std::vector<TOutline> shapes, TColour colour, double depth, double contour, bool outlined);
TItem LineItem(TOutline points, TColour colour, double width, double depth);

// An ellipse on screen, turned by `angle` radians.
TOutline Ellipse2(TPoint centre, double rx, double ry, double angle = 0, int samples = 48);

} // namespace quop::art
