#include "assets/ScaledStrips.h"

#include "assets/Resample.h"
#include "assets/StripCoding.h"

#include <cmath>
#include <optional>

namespace quop {

namespace {

// The 200 % art of a strip when the module holds a readable one with all the strip's frames.
std::optional<TStripImage> LoadDoubleStrip(const TResourceModule& module, TStrip strip) {
    const std::string name = DoubleStripName(strip);
    const auto bytes = module.Find(RtRcData, name);
    if (!bytes) return std::nullopt;
    std::optional<TCodedStrip> coded = DecodeStrip(*bytes, MaxScaledStripPixels);
    if (!coded || coded->Cell != DoubleCellSize || coded->Frames < StripFrames[strip]) return std::nullopt;
    return std::move(coded->Image);
}

TStripImage LoadScaledStrip(const TResourceModule& module, TStrip strip, int cell) {
    TStripImage normal = LoadStrip(module, strip);
    if (cell == CellSize) return normal;
    std::optional<TStripImage> twice = LoadDoubleStrip(module, strip);
    if (!twice) return ResampleCells(normal, CellSize, cell);
    if (cell == DoubleCellSize) return std::move(*twice);
    return ResampleCells(*twice, DoubleCellSize, cell);
}

} // namespace

double SupportedScale(double requested) {
    if (std::isnan(requested)) return 1;
    for (std::size_t i = 0; i + 1 < SupportedScales.size(); ++i)
        if (requested < (SupportedScales[i] + SupportedScales[i + 1]) / 2) return SupportedScales[i];
    return SupportedScales.back();
}

int ScaledCellSize(double scale) {
    return static_cast<int>(std::lround(CellSize * SupportedScale(scale)));
}

std::string DoubleStripName(TStrip strip) {
    return std::string(StripNames[strip]) + "_2x";
}

TStripImages LoadStripsAt(const TResourceModule& module, double scale) {
    const int cell = ScaledCellSize(scale);
    TStripImages images;
    for (int strip = 0; strip < StripCount; ++strip)
        images[strip] = LoadScaledStrip(module, static_cast<TStrip>(strip), cell);
    return images;
}

} // namespace quop
