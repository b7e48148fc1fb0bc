#include "assets/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace quop {

namespace {

// How much of source pixel `First + i` one target pixel covers, in source pixels.
struct TSpan {
    std::size_t First = 0;
    std::vector<double> Weights;
};

// The source pixels under each of the `to` target pixels along one side of a cell.
std::vector<TSpan> Spans(int from, int to) {
    const double step = double(from) / to;
    std::vector<TSpan> spans(static_cast<std::size_t>(to));
    for (int t = 0; t < to; ++t) {
        const double begin = t * step, end = (t + 1) * step;
        TSpan& span = spans[std::size_t(t)];
        span.First = static_cast<std::size_t>(std::floor(begin));
        const int last = std::min(from - 1, static_cast<int>(std::ceil(end)) - 1);
        for (int s = int(span.First); s <= last; ++s)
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

namespace {

// The source rows under one target row, and how much of each it covers.
struct TRows {
    std::vector<const std::uint32_t*> Pixels;
    const std::vector<double>* Weights = nullptr;
};

// The target pixel over `rows` and `columns`. Most of a frame is black or one flat colour: those
// need no weighing.
std::uint32_t TargetPixel(const TRows& rows, const TSpan& columns) {
    const std::size_t width = columns.Weights.size();
    const std::uint32_t first = rows.Pixels[0][columns.First];
    bool uniform = true;
    for (const std::uint32_t* row : rows.Pixels)
        for (std::size_t i = 0; i < width; ++i) uniform = uniform && row[columns.First + i] == first;
    if (uniform) return first;
    TCoverage c;
    for (std::size_t j = 0; j < rows.Pixels.size(); ++j)
        for (std::size_t i = 0; i < width; ++i)
            c.Add(rows.Pixels[j][columns.First + i], (*rows.Weights)[j] * columns.Weights[i]);
    return c.Pixel();
}

} // namespace

TStripImage ResampleCells(const TStripImage& source, int fromCell, int toCell) {
    const int cells = source.Height / fromCell;
    TStripImage out{toCell, toCell * cells, {}};
    out.Pixels.resize(std::size_t(toCell) * std::size_t(out.Height));
    const std::vector<TSpan> spans = Spans(fromCell, toCell);
    std::uint32_t* target = out.Pixels.data();
    TRows rows;
    for (int cell = 0; cell < cells; ++cell)
        for (const TSpan& rowSpan : spans) {
            rows.Pixels.clear();
            for (std::size_t j = 0; j < rowSpan.Weights.size(); ++j)
                rows.Pixels.push_back(&source.Pixels[std::size_t(cell * fromCell + rowSpan.First + int(j)) *
                                                     std::size_t(fromCell)]);
            rows.Weights = &rowSpan.Weights;
            for (const TSpan& columnSpan : spans) *target++ = TargetPixel(rows, columnSpan);
        }
    return out;
}

} // namespace quop
