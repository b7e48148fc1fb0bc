#include "tools/Raster.h"

#include "tools/Painter.h"

#include <algorithm>
#include <cairo.h>
#include <cstring>
#include <vector>

namespace quop::art {

namespace {

constexpr std::uint32_t HalfCoverage = 128;
constexpr std::uint8_t DarkestChannel = 16; // no visible pixel is darker than this in all channels

TRgb Opaque(std::uint32_t argb, TColour outline) {
    const std::uint32_t a = argb >> 24;
    auto channel = [a](std::uint32_t premultiplied) {
        return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (premultiplied * 255 + a / 2) / a));
    };
    const TRgb c = {channel((argb >> 16) & 0xff), channel((argb >> 8) & 0xff), channel(argb & 0xff)};
    if (std::max({c.r, c.g, c.b}) < DarkestChannel) return {outline.r, outline.g, outline.b};
    return c;
}

// Black pixels that the background cannot reach through its four neighbours.
void FillHoles(TImage& image, TRgb with) {
    std::vector<char> outside(image.Pixels.size(), 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image.Width || y >= image.Height) return;
        const std::size_t i = std::size_t(y) * image.Width + x;
        if (outside[i] || !image.Pixels[i].IsBlack()) return;
        outside[i] = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < image.Width; ++x) visit(x, 0), visit(x, image.Height - 1);
    for (int y = 0; y < image.Height; ++y) visit(0, y), visit(image.Width - 1, y);
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y), visit(x - 1, y), visit(x, y + 1), visit(x, y - 1);
    }
    for (std::size_t i = 0; i < outside.size(); ++i)
        if (!outside[i] && image.Pixels[i].IsBlack()) image.Pixels[i] = with;
}

} // namespace

TImage Rasterize(const TScene& scene, int width, int height, double scale) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    PaintScene(cr, scene);
    cairo_destroy(cr);
    cairo_surface_flush(surface);

    TImage image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint32_t argb;
            std::memcpy(&argb, data + std::size_t(y) * stride + 4 * std::size_t(x), sizeof argb);
            if ((argb >> 24) >= HalfCoverage) image.At(x, y) = Opaque(argb, scene.Outline);
        }
    cairo_surface_destroy(surface);
    FillHoles(image, {scene.Outline.r, scene.Outline.g, scene.Outline.b});
    return image;
}

} // namespace quop::art
