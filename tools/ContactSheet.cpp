// Pictures for people: every frame of the strips with its bounds at every scale the program draws
// at (as the program loads them from data.dll), the sitting frog at all scales side by side, and
// the frog at rest.
// Usage: quop_contact_sheet DATA_DIR OUTPUT_DIR

#include "assets/ResourceError.h"
#include "assets/ScaledStrips.h"
#include "assets/VisibleBox.h"

#include <array>
#include <cairo.h>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quop;
namespace fs = std::filesystem;

constexpr int PerRow = 10;
constexpr int Label = 16;
constexpr int Gap = 6;

using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// One frame; black becomes transparent, as on the desktop.
TSurface ToSurface(const TStripImage& strip, int cell, int frame) {
    TSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, cell, cell), cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < cell; ++y)
        for (int x = 0; x < cell; ++x) {
            const std::uint32_t p = strip.At(x, frame * cell + y);
            *(reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + x) =
                p == 0 ? 0 : 0xff000000u | p;
        }
    cairo_surface_mark_dirty(s.get());
    return s;
}

// Enlarged without smoothing, so every pixel shows as it is.
void DrawFrame(cairo_t* cr, const TStripImage& strip, int cell, int frame, double x, double y, double zoom) {
    TSurface s = ToSurface(strip, cell, frame);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, zoom, zoom);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool WritePng(cairo_surface_t* surface, const fs::path& out) {
    return cairo_surface_write_to_png(surface, out.c_str()) == CAIRO_STATUS_SUCCESS;
}

void Paint(cairo_t* cr, std::array<double, 3> rgb) {
    cairo_set_source_rgb(cr, rgb[0], rgb[1], rgb[2]);
    cairo_paint(cr);
}

void Text(cairo_t* cr, double x, double y, const std::string& text) {
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, text.c_str());
}

// Every frame at its size on a grey cell, its visible box outlined.
bool SheetOfAllFrames(const TStripImages& strips, int cell, const fs::path& out) {
    int rows = 0;
    for (int frames : StripFrames) rows += (frames + PerRow - 1) / PerRow;
    const int width = PerRow * (cell + Gap) + Gap, height = rows * (cell + Label + Gap) + Gap;
    TSurface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    Paint(cr, {0.93, 0.94, 0.90});
    int row = 0;
    for (int s = 0; s < StripCount; ++s) {
        for (int k = 0; k < StripFrames[s]; ++k) {
            const double x = Gap + (k % PerRow) * (cell + Gap);
            const double y = Gap + (row + k / PerRow) * (cell + Label + Gap) + Label;
            cairo_set_source_rgb(cr, 0.86, 0.87, 0.83);
            cairo_rectangle(cr, x, y, cell, cell);
            cairo_fill(cr);
            DrawFrame(cr, strips[s], cell, k, x, y, 1);
            const TRect b = VisibleBox(strips[s], cell, k);
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.3);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, x + b.Left - 0.5, y + b.Top - 0.5, b.Right - b.Left + 1,
                            b.Bottom - b.Top + 1);
            cairo_stroke(cr);
            Text(cr, x + 2, y - 4, std::string(StripNames[s]) + " / " + std::to_string(k));
        }
        row += (StripFrames[s] + PerRow - 1) / PerRow;
    }
    cairo_destroy(cr);
    return WritePng(sheet.get(), out);
}

struct TFrameRef {
    int Strip, Frame;
};

// Frames side by side, enlarged, on one background; the rows from `top` to `bottom` of each cell.
bool Row(const TStripImages& strips, const std::vector<TFrameRef>& frames, double zoom,
         std::array<double, 3> background, int top, int bottom, const fs::path& out) {
    const int size = int(CellSize * zoom);
    TSurface pic(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, size * int(frames.size()), int((bottom - top) * zoom)),
        cairo_surface_destroy);
    cairo_t* cr = cairo_create(pic.get());
    Paint(cr, background);
    for (std::size_t i = 0; i < frames.size(); ++i)
        DrawFrame(cr, strips[frames[i].Strip], CellSize, frames[i].Frame, double(i) * size, -top * zoom,
                  zoom);
    cairo_destroy(cr);
    return WritePng(pic.get(), out);
}

// One frame at every scale, each as the desktop shows it, on a light and on a dark ground.
bool EveryScale(const std::vector<TStripImages>& scaled, TFrameRef frame, const fs::path& out) {
    const int largest = ScaledCellSize(SupportedScales.back());
    int width = Gap;
    for (double scale : SupportedScales) width += ScaledCellSize(scale) + Gap;
    const int height = 2 * (largest + Gap) + Label + Gap;
    TSurface pic(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(pic.get());
    Paint(cr, {0.96, 0.96, 0.93});
    cairo_set_source_rgb(cr, 0.13, 0.14, 0.18);
    cairo_rectangle(cr, 0, Label + Gap + largest + Gap, width, largest + Gap);
    cairo_fill(cr);
    double x = Gap;
    for (std::size_t i = 0; i < SupportedScales.size(); ++i) {
        const int cell = ScaledCellSize(SupportedScales[i]);
        Text(cr, x, Label - 2, std::to_string(int(std::lround(SupportedScales[i] * 100))) + " %");
        for (int ground = 0; ground < 2; ++ground) {
            const double y = Label + Gap + ground * (largest + Gap) + largest - cell;
            DrawFrame(cr, scaled[i][frame.Strip], cell, frame.Frame, x, y, 1);
        }
        x += cell + Gap;
    }
    cairo_destroy(cr);
    return WritePng(pic.get(), out);
}

bool WriteSheets(const TResourceModule& module, const fs::path& out) {
    std::vector<TStripImages> scaled;
    for (double scale : SupportedScales) {
        scaled.push_back(LoadStripsAt(module, scale));
        const std::string percent = std::to_string(int(std::lround(scale * 100)));
        if (!SheetOfAllFrames(scaled.back(), ScaledCellSize(scale),
                              out / ("contact-sheet-" + percent + ".png")))
            return false;
    }
    const TStripImages& normal = scaled.front();
    const std::vector<TFrameRef> rest = {{0, 0}, {4, 9}, {1, 0}};
    // Sitting, leaping, croaking, facing the viewer, catching a fly, sitting the other way.
    const std::vector<TFrameRef> showcase = {{0, 0}, {0, 3}, {2, 4}, {4, 9}, {6, 12}, {1, 0}};
    return SheetOfAllFrames(normal, CellSize, out / "contact-sheet.png") &&
           EveryScale(scaled, {0, 0}, out / "scales-sitting.png") &&
           EveryScale(scaled, {6, 12}, out / "scales-fly.png") &&
           Row(normal, rest, 2, {0.96, 0.96, 0.93}, 0, CellSize, out / "rest-light.png") &&
           Row(normal, rest, 2, {0.13, 0.14, 0.18}, 0, CellSize, out / "rest-dark.png") &&
           Row(normal, showcase, 1, {0.96, 0.96, 0.93}, 4, 88, out / "quop.png");
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quop_contact_sheet DATA_DIR OUTPUT_DIR\n";
        return 2;
    }
    const fs::path data = argv[1], out = argv[2];
    try {
        const TResourceModule module = TResourceModule::Open(data / "data.dll");
        if (WriteSheets(module, out)) return 0;
        std::cerr << "quop_contact_sheet: cannot write into " << out << "\n";
    } catch (const TResourceError& error) {
        std::cerr << "quop_contact_sheet: " << error.what() << "\n";
    }
    return 1;
}
