#include "desktop/win32/ResourceStrips.h"

#include "assets/ResourceError.h"
#include "assets/ResourceModule.h"
#include "assets/ScaledStrips.h"
#include "assets/VisibleBox.h"

#include <string>

namespace quop {

void TResourceLibrary::Open(const std::filesystem::path& fileName) {
    Release();
    FModule = ::LoadLibraryExW(fileName.c_str(), nullptr,
                               LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
}

void TResourceLibrary::Release() noexcept {
    if (FModule != nullptr) ::FreeLibrary(FModule);
    FModule = nullptr;
}

TGdiImage LoadStripBitmap(HMODULE module, TStrip strip) {
    const char* name = StripNames[strip];
    if (module == nullptr) throw TResourceError::NotFound(name);
    HANDLE bitmap = ::LoadImageA(module, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (bitmap == nullptr) throw TResourceError::NotFound(name);
    TGdiImage image = TGdiImage::Adopt(static_cast<HBITMAP>(bitmap));
    if (image.Width() != CellSize || image.Height() < CellSize * StripFrames[strip])
        throw TResourceError(name, "Resource " + std::string(name) + " is not a 128-pixel strip of " +
                                       std::to_string(StripFrames[strip]) + " frames");
    return image;
}

TStripBitmaps LoadStripBitmaps(HMODULE module) {
    TStripBitmaps strips;
    for (int s = 0; s < StripCount; ++s) strips[s] = LoadStripBitmap(module, static_cast<TStrip>(s));
    return strips;
}

TScaledStrips LoadScaledStripBitmaps(const std::filesystem::path& fileName, double scale) {
    TScaledStrips scaled;
    scaled.Cell = ScaledCellSize(scale);
    const TStripImages images = LoadStripsAt(TResourceModule::Open(fileName), scale);
    for (int s = 0; s < StripCount; ++s) {
        const TStripImage& image = images[s];
        scaled.Bitmaps[s] = TGdiImage::FromPixels(image.Width, image.Height, image.Pixels.data());
        for (int k = 0; k < StripFrames[s]; ++k)
            scaled.Boxes[FirstFrameOf(static_cast<TStrip>(s)) + k] = VisibleBox(image, scaled.Cell, k);
    }
    return scaled;
}

} // namespace quop
