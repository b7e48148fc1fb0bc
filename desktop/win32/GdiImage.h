#pragma once
// A bitmap with its canvas (a memory device context it is selected into): what an image of the
// class library held. Owned; released explicitly or when destroyed, once.

#include <cstdint>

#include <windows.h>

namespace quop {

class TGdiImage {
public:
    TGdiImage() = default;
    ~TGdiImage() { Release(); }
    TGdiImage(const TGdiImage&) = delete;
    TGdiImage& operator=(const TGdiImage&) = delete;
    TGdiImage(TGdiImage&& other) noexcept;
    TGdiImage& operator=(TGdiImage&& other) noexcept;

    // A black 32-bit bitmap of the given size. Throws when the system has no room for it.
    static TGdiImage Blank(int width, int height);
    // A 32-bit bitmap holding 0x00RRGGBB pixels, rows from the top. Throws like Blank.
    static TGdiImage FromPixels(int width, int height, const std::uint32_t* pixels);
    // Takes over a loaded bitmap. Throws when no canvas can be made for it.
    static TGdiImage Adopt(HBITMAP bitmap);

    bool Exists() const { return FBitmap != nullptr; }
    HDC Canvas() const { return FCanvas; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Frees canvas and bitmap; nothing when already released.
    void Release() noexcept;

private:
    HDC FCanvas = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FPrevious = nullptr; // the canvas's own bitmap, put back before it is deleted
    int FWidth = 0;
    int FHeight = 0;
};

} // namespace quop
