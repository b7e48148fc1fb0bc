// Pictures for people: every frame of the generated strips with its bounds, and the frog at rest.
// Usage: quop_contact_sheet DATA_DIR OUTPUT_DIR

#include "tools/Bmp.h"
#include "tools/Frames.h"

#include <array>
#include <cairo.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quop::art;
namespace fs = std::filesystem;

constexpr std::array<std::pair<const char*, int>, 7> Strips = {{{"quop_1", 12},
                                                                {"quop_2", 12},
                                                                {"quop_3", 5},
                                                                {"quop_4", 5},
                                                                {"quop_5", 10},
                                                                {"quop_6", 10},
                                                                {"quop_9", 20}}};
constexpr int PerRow = 10;
constexpr int Label = 16;
constexpr int Gap = 6;

using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

// Black becomes transparent, as on the desktop.
TSurface ToSurface(const TImage& image, int top) {
    TSurface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.Width, Cell), cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < Cell; ++y)
        for (int x = 0; x < image.Width; ++x) {
            const TRgb p = image.At(x, top + y);
            const std::uint32_t argb = p.IsBlack() ? 0 : 0xff000000u | p.r << 16 | p.g << 8 | p.b;
            auto* at = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride) + x;
            *at = argb;
        }
    cairo_surface_mark_dirty(s.get());
    return s;
}

void DrawFrame(cairo_t* cr, const TImage& strip, int frame, double x, double y, double scale) {
    TSurface s = ToSurface(strip, frame * Cell);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

bool SheetOfAllFrames(const std::vector<TImage>& strips, const std::vector<TBox>& bounds,
                      const fs::path& out) {
    int rows = 0;
    for (const auto& [name, count] : Strips) rows += (count + PerRow - 1) / PerRow;
    const int width = PerRow * (Cell + Gap) + Gap, height = rows * (Cell + Label + Gap) + Gap;
    TSurface sheet(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.93, 0.94, 0.90);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 11);
    int row = 0, index = 0;
    for (std::size_t s = 0; s < Strips.size(); ++s) {
        for (int k = 0; k < Strips[s].second; ++k, ++index) {
            const double x = Gap + (k % PerRow) * (Cell + Gap);
            const double y = Gap + (row + k / PerRow) * (Cell + Label + Gap);
            cairo_set_source_rgb(cr, 0.86, 0.87, 0.83);
            cairo_rectangle(cr, x, y + Label, Cell, Cell);
            cairo_fill(cr);
            DrawFrame(cr, strips[s], k, x, y + Label, 1);
            const TBox& b = bounds[index];
            cairo_set_source_rgb(cr, 0.85, 0.1, 0.3);
            cairo_set_line_width(cr, 1);
            cairo_rectangle(cr, x + b.Left - 0.5, y + Label + b.Top - 0.5, b.Right - b.Left + 1,
                            b.Bottom - b.Top + 1);
            cairo_stroke(cr);
            cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
            cairo_move_to(cr, x + 2, y + Label - 4);
            cairo_show_text(cr, (std::string(Strips[s].first) + " / " + std::to_string(k)).c_str());
        }
        row += (Strips[s].second + PerRow - 1) / PerRow;
    }
    cairo_destroy(cr);
    return cairo_surface_write_to_png(sheet.get(), out.c_str()) == CAIRO_STATUS_SUCCESS;
}

// Frames side by side, enlarged, on one background; the rows from `top` to `bottom` of each cell.
bool Row(const std::vector<TImage>& strips, const std::vector<std::pair<int, int>>& frames, double scale,
         std::array<double, 3> background, int top, int bottom, const fs::path& out) {
    const int size = int(Cell * scale);
    TSurface pic(cairo_image_surface_create(CAIRO_FORMAT_RGB24, size * int(frames.size()),
                                            int((bottom - top) * scale)),
                 cairo_surface_destroy);
    cairo_t* cr = cairo_create(pic.get());
    cairo_set_source_rgb(cr, background[0], background[1], background[2]);
    cairo_paint(cr);
    for (std::size_t i = 0; i < frames.size(); ++i)
        DrawFrame(cr, strips[frames[i].first], frames[i].second, double(i) * size, -top * scale, scale);
    cairo_destroy(cr);
    return cairo_surface_write_to_png(pic.get(), out.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: quop_contact_sheet DATA_DIR OUTPUT_DIR\n";
        return 2;
    }
    const fs::path data = argv[1], out = argv[2];
    std::vector<TImage> strips;
    for (const auto& [name, count] : Strips) {
        auto image = ReadBmp((data / (std::string(name) + ".bmp")).string());
        if (!image || image->Height != count * Cell) {
            std::cerr << "quop_contact_sheet: cannot read " << name << ".bmp\n";
            return 1;
        }
        strips.push_back(std::move(*image));
    }
    std::vector<TBox> bounds;
    std::ifstream rects(data / "Rect.dat");
    for (TBox b; rects >> b.Left >> b.Top >> b.Right >> b.Bottom;) bounds.push_back(b);
    if (bounds.size() != 74) {
        std::cerr << "quop_contact_sheet: Rect.dat holds " << bounds.size() << " rectangles\n";
        return 1;
    }
    const std::vector<std::pair<int, int>> rest = {{0, 0}, {4, 9}, {1, 0}};
    // Sitting, leaping, croaking, facing the viewer, catching a fly, sitting the other way.
    const std::vector<std::pair<int, int>> showcase = {{0, 0}, {0, 3}, {2, 4}, {4, 9}, {6, 12}, {1, 0}};
    const bool ok = SheetOfAllFrames(strips, bounds, out / "contact-sheet.png") &&
                    Row(strips, rest, 2, {0.96, 0.96, 0.93}, 0, Cell, out / "rest-light.png") &&
                    Row(strips, rest, 2, {0.13, 0.14, 0.18}, 0, Cell, out / "rest-dark.png") &&
                    Row(strips, showcase, 1, {0.96, 0.96, 0.93}, 4, 88, out / "quop.png");
    if (!ok) std::cerr << "quop_contact_sheet: cannot write into " << out << "\n";
    return ok ? 0 : 1;
}
