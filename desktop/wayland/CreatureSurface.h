#pragma once
// The creature's window on Wayland: a surface exactly as large as the frame's visible box, placed
// by its placement on every tick that moves the creature: a layer-shell surface of one output
// (above every window on the overlay layer, or beneath them on the bottom layer when it is not to
// stay on top; a creature crossing to another output moves there on a new surface), or GNOME's
// ordinary window placed by the Shell's extension. Its input region is the frame's opaque pixels,
// so a click beside the creature reaches the window beneath. Every frame's picture lives in one
// shared-memory pool, made once for each scale the pictures are drawn at: showing a frame sends no
// pixels. Sizes, places and the input region are logical pixels at every scale.

#include "core/CreatureWindow.h"
#include "core/LookAhead.h"
#include "desktop/linux/FrameImages.h"
#include "desktop/wayland/BufferScale.h"
#include "desktop/wayland/SurfacePlacement.h"
#include "desktop/wayland/WaylandConnection.h"

#include <array>
#include <memory>

struct wl_buffer;
struct wl_region;
struct wp_viewport;
struct wp_fractional_scale_v1;

namespace quop {

class TWlCreatureWindow final : public TCreatureWindow, public TShowJudge, private TSurfaceRoleEvents {
public:
    // Handle is the creature's own window handle in the desktop's lists. Without a placement, the
    // surface is a layer-shell one.
    TWlCreatureWindow(TWaylandConnection& connection, THandle handle,
                      std::unique_ptr<TSurfacePlacement> placement = nullptr);
    ~TWlCreatureWindow() override;
    TWlCreatureWindow(const TWlCreatureWindow&) = delete;
    TWlCreatureWindow& operator=(const TWlCreatureWindow&) = delete;

    // The frames, in the pixel layout of PixelLayout(), cells of 128 x scale pixels, shown at the
    // creature's logical size. Given again (at another scale), they are shown from the next paint.
    void SetImages(std::unique_ptr<TFrameImages> images, TBufferScale scale);
    static TPixelLayout PixelLayout();
    TBufferScale Scale() const { return FScale; }
    // The scale its pictures are best drawn at now: the surface's preferred fractional scale where
    // the compositor tells such scales (until it does, the frames' own), else the whole scale of
    // the output under the creature.
    TBufferScale WantedScale() const;
    // The compositor's word on the surface's preferred scale (120ths); not for callers.
    void PreferredScale(std::uint32_t scale120) { FPreferred120 = scale120; }

    THandle Handle() override { return FHandle; }
    TRect Bounds() const override { return FBounds; }
    void SetVisible(bool visible) override { FVisibleInLibrary = visible; }
    void CopyFrame(TStrip strip, int k) override;
    void Invalidate() override {}
    void SetBounds(int left, int top, int width, int height) override;
    bool ShowsChange(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds) const override;

    // Shows it (the platform's show call): the surface is made on the output under the creature.
    void Show();
    // Sends what changed since the last paint. A creature that crossed to another output moves
    // there unless it must keep its surface (a button is held: the press's grab stays with it).
    void PaintIfInvalid(bool mayChangeOutput);
    // For a compositor that does not repaint where a moved surface was on an output off the
    // layout's origin (sway 1.7: it repaints a place shifted by the output's position): each move
    // there first shows a clear picture where the creature was, which that compositor repaints
    // rightly.
    void SetClearsOldPlace(bool clears) { FClearsOldPlace = clears; }
    // Above every window or beneath them, from the next paint on.
    void SetStayOnTop(bool stayOnTop);
    // Releases the surface and the frames; later ticks and paints touch nothing.
    void Close();
    bool Closed() const { return FClosed; }

    // Whether the surface is this one's, and where its top-left corner is (logical pixels).
    bool Owns(const wl_surface* surface) const { return surface != nullptr && surface == FSurface; }
    TPoint SurfaceOrigin() const { return {FShownRect.Left, FShownRect.Top}; }

private:
    void Configured(std::uint32_t serial) override;
    void ClosedByCompositor() override;
    void CloseRequested() override { Close(); }

    struct TShown {
        int Frame = -1;
        TRect Rect; // logical, where the surface is
        friend bool operator==(const TShown&, const TShown&) = default;
    };
    TShown ShownFor(const TCreatureWindow& fields, TStrip strip, int k, const TRect& bounds) const;
    void MakeBuffers();
    void ReleaseBuffers();
    void SizeShown(const TRect& box);
    void MakeSurface();
    void DropSurface();
    const TWlOutput* OutputUnder() const;
    wl_region* RegionFor(int outline, const TRect& box);
    TRect PaddedBox(int frame) const;

    TWaylandConnection& FWl;
    THandle FHandle;
    std::unique_ptr<TFrameImages> FImages;
    TBufferScale FScale;
    std::array<wl_buffer*, FrameCount> FBuffers{};
    std::array<wl_region*, FrameCount> FRegions{};
    wl_buffer* FClearBuffer = nullptr;
    bool FClearsOldPlace = false;
    std::unique_ptr<TSurfacePlacement> FPlacement;
    wl_surface* FSurface = nullptr;
    wp_viewport* FViewport = nullptr;                   // where fractional scales are told
    wp_fractional_scale_v1* FFractionalScale = nullptr; // the same
    std::uint32_t FPreferred120 = 0;                    // none told yet
    int FSurfaceBufferScale = 1;                        // as last set on the surface
    bool FDestinationSet = false;                       // the viewport's source and destination
    std::uint32_t FOutputName = 0;                      // of the output the surface is on
    TRect FOutputRect;
    bool FConfigured = false;
    bool FReconfigure = false; // a configure came that the next commit answers
    std::uint32_t FSerial = 0;
    TRect FBounds{0, 0, 1, 1};
    TStrip FStrip = stQuop1;
    int FFrameK = 0;
    TShown FShown;    // what the core placed
    TRect FShownRect; // what the surface last committed
    int FShownFrame = -1;
    bool FShowRequested = false;
    bool FPlaced = false; // by the core, at least once
    bool FClosed = false;
    bool FVisibleInLibrary = true;
};

} // namespace quop
