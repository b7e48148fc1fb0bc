#pragma once
// The creature's window on X: borderless, bypassing the window manager (so it never takes the focus,
// has no taskbar entry and moves without a round trip), painted only when its frame or its place in
// the cell changes and when the server lost pixels. The frames are put into a pixmap in the server
// once; painting copies one of them from there.
//
// Transparency: without a compositor the window is shaped to the frame's non-black pixels. Where a
// compositing manager draws the screen, the window has a visual with alpha and its frames carry
// alpha; only its input follows the art, since some compositors never apply a bounding shape that
// changes after the window was mapped.

#include "core/CreatureWindow.h"
#include "core/LookAhead.h"
#include "desktop/Scale.h"
#include "desktop/linux/FrameImages.h"
#include "desktop/x11/XConnection.h"

#include <array>
#include <cstdint>
#include <memory>

namespace quop {

// Where the class library's default placement puts a new borderless form, and its design size.
inline constexpr TRect CreationBounds = {0, 0, 137, 95};

class TX11CreatureWindow final : public TCreatureWindow, public TShowJudge {
public:
    explicit TX11CreatureWindow(TXConnection& connection);

    // The frames, prepared from the strips in the layout of the visual Create is given; the window
    // shows nothing until they are given.
    void SetImages(std::unique_ptr<TFrameImages> images) { FImages = std::move(images); }
    // Creates the window at its creation bounds, not yet mapped; with alpha or shaped.
    void Create(bool alpha);
    // Makes the window anew with alpha or shaped, in the same place with the same picture, when
    // that differs from what it has; the handle changes then. Whether it did.
    bool SetAlpha(bool alpha);
    bool Alpha() const { return FAlpha; }

    // The frames come at a scale other than 1: the window is placed in physical pixels around the
    // scaled frame, from the logical bounds the core gives and the art's 100 % frame bounds.
    void SetScale(TScale scale, const TFrameBoundsTable& frameBounds, TGroundLines ground);

    THandle Handle() override { return FWindow; }
    // Logical, as the core placed it.
    TRect Bounds() const override { return FBounds; }
    // Where it is on the screen.
    TRect PhysicalBounds() const { return FPhysical; }
    void SetVisible(bool visible) override { FVisibleInLibrary = visible; }
    void CopyFrame(TStrip strip, int k) override;
    // The server keeps the window's pixels, so only a new picture (SetBounds) or lost pixels
    // (Exposed) are painted again.
    void Invalidate() override {}
    void SetBounds(int left, int top, int width, int height) override;
    // Whether that placement would send anything: a move, a new outline or new pixels.
    bool ShowsChange(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds) const override;

    // The server lost some of the window's pixels after handling the request with this sequence
    // number of the desktop connection; nothing to do when the last paint came later.
    void Exposed(std::uint32_t sequence);
    // Sends what an Invalidate asked for.
    void PaintIfInvalid();
    // Maps and raises it (the platform's show call); before the first placement it waits for that,
    // so the window first appears where the first tick puts it.
    void Show();
    void Raise();
    // The dialog's "Always on top"; keeping it there is the loop's business.
    void SetStayOnTop(bool stayOnTop);
    bool StayOnTop() const { return FStayOnTop; }
    // Releases the frames and destroys the window; later ticks and paints touch nothing.
    void Close();
    bool Closed() const { return FClosed; }

    bool VisibleInLibrary() const { return FVisibleInLibrary; }

private:
    // What decides the shape: the outline (a frame having it) and where the window is in the cell.
    struct TShaped {
        int Outline = -2;
        int OffsetX = 0;
        int OffsetY = 0;
        friend bool operator==(const TShaped&, const TShaped&) = default;
    };
    // Everything that decides the shape and the pixels on the screen.
    struct TShown {
        int Frame = -1;
        int OffsetX = 0; // the window's place inside the cell
        int OffsetY = 0;
        friend bool operator==(const TShown&, const TShown&) = default;
    };
    void MakeWindow();
    struct TPlacement {
        TRect Physical;
        TShown Shown;
    };
    TPlacement PlacementFor(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds) const;
    void SetProperties();
    void SetState();
    void UploadFrames();
    void MakeAtlas();
    void MakeRegions();
    void PutFrame(int index, const TRect& box, std::span<const std::byte> pixels);
    void ConvertFrames(xcb_pixmap_t from, const TPixelLayout& fromLayout);
    TRect BoxOf(int index) const;
    TPoint OffsetInCell(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds) const;
    void Map();
    TShaped ShapedAs() const;
    void Reshape();
    void Paint();

    TXConnection& FX;
    std::unique_ptr<TFrameImages> FImages;
    xcb_window_t FWindow;
    bool FAlpha = false;
    xcb_gcontext_t FGc = 0;
    xcb_pixmap_t FAtlas = 0; // every frame's box, side by side
    TFrameImages::TAtlas FAtlasLayout;
    TRect FBounds = CreationBounds;
    TRect FPhysical = CreationBounds;
    TScale FScale;
    const TFrameBoundsTable* FFrameBounds = nullptr;
    TGroundLines FGround{};
    TStrip FStrip = stQuop1;
    int FFrameK = 0;
    TShown FShown;     // what the window shows now
    TShaped FShapedAs; // what its shape was last set for
    // Each outline once as a region in the server, where the server can keep regions; 0 where not.
    std::array<std::uint32_t, FrameCount> FRegions{};
    bool FInvalid = false;
    bool FPainted = false;
    std::uint32_t FPaintSequence = 0; // of the last paint's request
    bool FCreated = false;
    bool FPlaced = false;      // by the core, at least once
    bool FShowPending = false; // shown before its first placement
    bool FMapped = false;
    bool FClosed = false;
    bool FStayOnTop = true;
    bool FVisibleInLibrary = true;
};

} // namespace quop
