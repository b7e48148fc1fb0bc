// The program's icon in the desktop's sizes: the frog facing the viewer, drawn from the same
// scene as the frames but with real transparency (icons are blended, not colour-keyed).
// Usage: quop_icons OUTPUT_DIR SIZE...     (writes quop-SIZE.png for each size)

#include "tools/Frames.h"
#include "tools/Frog.h"
#include "tools/Painter.h"
#include "tools/Poses.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

using namespace quop::art;
using TSurface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

constexpr int Measure = 4; // the bounds are found at this scale, to a quarter of a cell pixel

struct TBounds {
    double Left, Top, Right, Bottom; // cell coordinates
};

TSurface Paint(const TScene& scene, int size, double scale, double dx, double dy) {
    TSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    cairo_t* cr = cairo_create(surface.get());
    cairo_translate(cr, dx, dy);
    cairo_scale(cr, scale, scale);
    PaintScene(cr, scene);
    cairo_destroy(cr);
    cairo_surface_flush(surface.get());
    return surface;
}

// The box of every pixel the scene covers at all.
TBounds CoveredBounds(const TScene& scene) {
    const int size = Cell * Measure;
    TSurface surface = Paint(scene, size, Measure, 0, 0);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    int left = size, top = size, right = 0, bottom = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride)[x] >> 24) {
                left = std::min(left, x), right = std::max(right, x + 1);
                top = std::min(top, y), bottom = std::max(bottom, y + 1);
            }
    return {double(left) / Measure, double(top) / Measure, double(right) / Measure, double(bottom) / Measure};
}

// The frog centred in the square with a small margin, as large as fits.
bool WriteIcon(const TScene& scene, const TBounds& b, int size, const std::filesystem::path& out) {
    const double margin = size >= 32 ? size / 32.0 : 0.5;
    const double scale = (size - 2 * margin) / std::max(b.Right - b.Left, b.Bottom - b.Top);
    const double dx = size / 2.0 - scale * (b.Left + b.Right) / 2;
    const double dy = size / 2.0 - scale * (b.Top + b.Bottom) / 2;
    TSurface surface = Paint(scene, size, scale, dx, dy);
    return cairo_surface_write_to_png(surface.get(), out.c_str()) == CAIRO_STATUS_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: quop_icons OUTPUT_DIR SIZE...\n";
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const TScene frog = BuildFrog(FrontPose());
    const TBounds bounds = CoveredBounds(frog);
    for (int i = 2; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024) {
            std::cerr << "quop_icons: not a size: " << argv[i] << "\n";
            return 2;
        }
        if (!WriteIcon(frog, bounds, size, dir / ("quop-" + std::to_string(size) + ".png"))) {
            std::cerr << "quop_icons: cannot write into " << dir << "\n";
            return 1;
        }
    }
    return 0;
}
