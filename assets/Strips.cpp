#include "assets/Strips.h"

#include "assets/Dib.h"
#include "assets/ResourceError.h"

#include <string>

namespace quop {

TStripImage LoadStrip(const TResourceModule& module, TStrip strip) {
    const char* name = StripNames[strip];
    const auto dib = module.Find(RtBitmap, name);
    if (!dib) throw TResourceError::NotFound(name);
    std::optional<TStripImage> image = DecodeDib(*dib, MaxStripPixels);
    if (!image)
        throw TResourceError(name, "Resource " + std::string(name) + " is not a bitmap that can be read");
    if (image->Width != CellSize || image->Height < CellSize * StripFrames[strip])
        throw TResourceError(name, "Resource " + std::string(name) + " is not a 128-pixel strip of " +
                                       std::to_string(StripFrames[strip]) + " frames");
    return std::move(*image);
}

TStripImages LoadAllStrips(const TResourceModule& module) {
    TStripImages images;
    for (int strip = 0; strip < StripCount; ++strip)
        images[strip] = LoadStrip(module, static_cast<TStrip>(strip));
    return images;
}

} // namespace quop
