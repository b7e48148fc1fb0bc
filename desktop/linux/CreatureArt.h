#pragma once
// What a Linux creature is made of, read at start-up: every frame prepared in the display's pixel
// layout at the desktop's scale, the croaks and the frame bounds.

#include "core/Sprites.h"
#include "desktop/linux/FrameImages.h"

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

namespace quop {

struct TCreatureArt {
    std::unique_ptr<TFrameImages> Frames;
    std::array<std::vector<std::byte>, 3> Waves; // a missing croak stays empty and silent
    TFrameBoundsTable FrameBounds;
};

// Data files are looked for in the current directory, then in the data directories in turn.
// Throws TResourceError when a strip is missing or unusable.
TCreatureArt LoadCreatureArt(const TPixelLayout& layout, double scale,
                             const std::vector<std::filesystem::path>& dataDirectories);
// The frames alone, at another scale, found and failing as above.
std::unique_ptr<TFrameImages> LoadCreatureFrames(const TPixelLayout& layout, double scale,
                                                 const std::vector<std::filesystem::path>& dataDirectories);

} // namespace quop
