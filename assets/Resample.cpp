#include "assets/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quop {

namespace {

// How much of source pixel `First + i` one target pixel covers, in source pixels.
struct TSpan {
    int First = 0;
    std::vector<double> Weights;
};

// The source pixels under each of the `to` target pixels along one side of a cell.
std::vector<TSpan> Spans(int from, int to) {
    const double step = double(from) / to;
    std::vector<TSpan> spans(static_cast<std::size_t>(to));
    for (int t = 0; t < to; ++t) {
        const double begin = t * step, end = (t + 1) * step;
        TSpan& span = spans[std::size_t(t)];
        span.First = static_cast<int>(std::floor(begin));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = span.First; s <= last; ++s)
            span.Weights.push_back(std::min(end, s + 1.0) - std::max(begin, double(s)));
    }
    return spans;
}

struct TCoverage {
    double Opaque = 0, All = 0, Red = 0, Green = 0, Blue = 0;

    void Add(std::uint32_t pixel, double weight) {
        All += weight;
        if (pixel == 0) return;
        Opaque += weight;
        Red += weight * double(pixel >> 16 & 0xFF);
        Green += weight * double(pixel >> 8 & 0xFF);
        Blue += weight * double(pixel & 0xFF);
    }

    std::uint32_t Pixel() const {
        if (Opaque < All / 2) return 0;
        auto mean = [this](double sum) {
            return std::uint32_t(std::lround(std::clamp(sum / Opaque, 0.0, 255.0)));
        };
        const std::uint32_t rgb = mean(Red) << 16 | mean(Green) << 8 | mean(Blue);
        return rgb == 0 ? 0x010101 : rgb;
    }
};

} // namespace

TStripImage ResampleCells(const TStripImage& source, int fromCell, int toCell) {
    const int cells = source.Height / fromCell;
    TStripImage out{toCell, toCell * cells, {}};
    out.Pixels.resize(std::size_t(toCell) * std::size_t(out.Height));
    const std::vector<TSpan> spans = Spans(fromCell, toCell);
    for (int cell = 0; cell < cells; ++cell)
        for (int ty = 0; ty < toCell; ++ty) {
            const TSpan& rows = spans[std::size_t(ty)];
            for (int tx = 0; tx < toCell; ++tx) {
                const TSpan& columns = spans[std::size_t(tx)];
                TCoverage c;
                for (std::size_t j = 0; j < rows.Weights.size(); ++j) {
                    const int sy = cell * fromCell + rows.First + int(j);
                    for (std::size_t i = 0; i < columns.Weights.size(); ++i)
                        c.Add(source.At(columns.First + int(i), sy), rows.Weights[j] * columns.Weights[i]);
                }
                out.Pixels[std::size_t(cell * toCell + ty) * std::size_t(toCell) + std::size_t(tx)] =
                    c.Pixel();
            }
        }
    return out;
}

} // namespace quop
