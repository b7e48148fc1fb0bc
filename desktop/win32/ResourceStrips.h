#pragma once
// The resource module "data/data.dll", opened as data only, and the seven sprite strips loaded from
// it by name.

#include "core/Sprites.h"
#include "desktop/win32/GdiImage.h"

#include <array>
#include <filesystem>

#include <windows.h>

namespace quop {

inline constexpr char ResourceModuleName[] = "data/data.dll";

// The module, mapped for its resources only: no code in a file found beside the program ever runs.
class TResourceLibrary {
public:
    TResourceLibrary() = default;
    ~TResourceLibrary() { Release(); }
    TResourceLibrary(const TResourceLibrary&) = delete;
    TResourceLibrary& operator=(const TResourceLibrary&) = delete;

    // Null when the file is missing or no module; the first strip then reports itself not found.
    void Open(const std::filesystem::path& fileName);
    HMODULE Handle() const { return FModule; }
    // FreeLibrary, once; its result is ignored.
    void Release() noexcept;

private:
    HMODULE FModule = nullptr;
};

using TStripBitmaps = std::array<TGdiImage, StripCount>;

// One strip as a bitmap with its canvas. Throws TResourceError: "Resource quop_1 not found" when
// the module (or the module itself) lacks it, another text naming it when it is not a 128-pixel
// strip of its frames.
TGdiImage LoadStripBitmap(HMODULE module, TStrip strip);

// All seven in order, so a failure names the first strip that fails.
TStripBitmaps LoadStripBitmaps(HMODULE module);

// The strips at a scale other than 1, read from the module's file as data, with each frame's
// visible box in its cell; cells of ScaledCellSize(scale) pixels. Throws as LoadStripBitmap.
struct TScaledStrips {
    TStripBitmaps Bitmaps;
    std::array<TRect, FrameCount> Boxes{};
    int Cell = CellSize;
};
TScaledStrips LoadScaledStripBitmaps(const std::filesystem::path& fileName, double scale);

} // namespace quop
