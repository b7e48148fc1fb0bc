#include "desktop/win32/GdiImage.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace quop {

TGdiImage::TGdiImage(TGdiImage&& other) noexcept
    : FCanvas(std::exchange(other.FCanvas, nullptr)), FBitmap(std::exchange(other.FBitmap, nullptr)),
      FPrevious(std::exchange(other.FPrevious, nullptr)), FWidth(std::exchange(other.FWidth, 0)),
      FHeight(std::exchange(other.FHeight, 0)) {}

TGdiImage& TGdiImage::operator=(TGdiImage&& other) noexcept {
    if (this != &other) {
        Release();
        FCanvas = std::exchange(other.FCanvas, nullptr);
        FBitmap = std::exchange(other.FBitmap, nullptr);
        FPrevious = std::exchange(other.FPrevious, nullptr);
        FWidth = std::exchange(other.FWidth, 0);
        FHeight = std::exchange(other.FHeight, 0);
    }
    return *this;
}

namespace {

HBITMAP NewBitmap(int width, int height, void*& bits) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // rows from the top
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap == nullptr) throw std::runtime_error("Out of system resources");
    return bitmap;
}

} // namespace

TGdiImage TGdiImage::Blank(int width, int height) {
    void* bits = nullptr;
    // A fresh DIB section is zero-filled: black, the transparent colour.
    return Adopt(NewBitmap(width, height, bits));
}

TGdiImage TGdiImage::FromPixels(int width, int height, const std::uint32_t* pixels) {
    void* bits = nullptr;
    HBITMAP bitmap = NewBitmap(width, height, bits);
    // A 32-bit DIB keeps blue, green, red, unused in each little-endian word: 0x00RRGGBB.
    std::memcpy(bits, pixels, std::size_t(width) * std::size_t(height) * sizeof *pixels);
    return Adopt(bitmap);
}

TGdiImage TGdiImage::Adopt(HBITMAP bitmap) {
    TGdiImage image;
    image.FBitmap = bitmap;
    BITMAP info{};
    if (::GetObjectA(bitmap, sizeof info, &info) != sizeof info)
        throw std::runtime_error("Out of system resources");
    image.FWidth = info.bmWidth;
    image.FHeight = std::abs(info.bmHeight);
    image.FCanvas = ::CreateCompatibleDC(nullptr);
    if (image.FCanvas == nullptr) throw std::runtime_error("Out of system resources");
    image.FPrevious = ::SelectObject(image.FCanvas, bitmap);
    return image;
}

void TGdiImage::Release() noexcept {
    if (FCanvas != nullptr) {
        ::SelectObject(FCanvas, FPrevious);
        ::DeleteDC(FCanvas);
    }
    if (FBitmap != nullptr) ::DeleteObject(FBitmap);
    FCanvas = nullptr;
    FBitmap = nullptr;
    FPrevious = nullptr;
    FWidth = 0;
    FHeight = 0;
}

} // namespace quop
