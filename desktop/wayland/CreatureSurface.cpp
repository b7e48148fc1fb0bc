#include "desktop/wayland/CreatureSurface.h"

#include "desktop/wayland/LayerPlacement.h"
#include "fractional-scale-protocol.h"
#include "viewporter-protocol.h"

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sys/mman.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace quop {

namespace {

// The strip a frame of all 74 belongs to.
TStrip StripOfFrame(int frame) {
    int strip = 0;
    while (strip + 1 < StripCount && frame >= FirstFrameOf(static_cast<TStrip>(strip + 1))) ++strip;
    return static_cast<TStrip>(strip);
}

std::int32_t FloorDiv(std::int32_t a, std::int32_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    return -FloorDiv(-a, b);
}

const wp_fractional_scale_v1_listener FractionalScaleListener = {
    [](void* data, wp_fractional_scale_v1*, std::uint32_t scale120) {
        static_cast<TWlCreatureWindow*>(data)->PreferredScale(scale120);
    },
};

} // namespace

TWlCreatureWindow::TWlCreatureWindow(TWaylandConnection& connection, THandle handle,
                                     std::unique_ptr<TSurfacePlacement> placement)
    : FWl(connection), FHandle(handle), FPlacement(std::move(placement)) {
    if (!FPlacement) FPlacement = std::make_unique<TLayerPlacement>(connection);
}

TWlCreatureWindow::~TWlCreatureWindow() {
    Close();
}

TPixelLayout TWlCreatureWindow::PixelLayout() {
    // wl_shm's ARGB8888, premultiplied: opaque art and fully transparent black need no multiplying.
    TPixelLayout layout;
    layout.AlphaMask = 0xff000000;
    return layout;
}

void TWlCreatureWindow::SetImages(std::unique_ptr<TFrameImages> images, TBufferScale scale) {
    ReleaseBuffers();
    FImages = std::move(images);
    FScale = scale;
    MakeBuffers();
    // A frame's box may come out a logical pixel apart at another scale; the new pictures go out
    // at the next paint.
    if (FPlaced) FShown = ShownFor(*this, FStrip, FFrameK, FBounds);
    FShownFrame = -1;
}

TBufferScale TWlCreatureWindow::WantedScale() const {
    // Where the compositor tells fractional scales, what it told; until it does, what the frames
    // were made at.
    if (FWl.FractionalScales()) return FPreferred120 != 0 ? FractionalBufferScale(FPreferred120) : FScale;
    const TWlOutput* output = OutputUnder();
    return WholeBufferScale(output ? output->Scale : 1);
}

// The frame's visible box in its cell, grown to whole logical pixels (a buffer's size must be a
// multiple of its scale; a viewport shows the exact part of the buffer they cover); never empty, so
// a frame without art still has a surface.
TRect TWlCreatureWindow::PaddedBox(int frame) const {
    TRect box = FImages->Frame(StripOfFrame(frame), frame - FirstFrameOf(StripOfFrame(frame))).Box;
    if (box.Right <= box.Left || box.Bottom <= box.Top) box = {0, 0, 1, 1};
    return FScale.LogicalBox(box);
}

// Every distinct picture once, side by side in one pool; a buffer per picture.
void TWlCreatureWindow::MakeBuffers() {
    std::array<std::size_t, FrameCount> offsets{};
    std::size_t size = 0;
    for (int frame = 0; frame < FrameCount; ++frame) {
        const int canonical =
            FImages->Canonical(StripOfFrame(frame), frame - FirstFrameOf(StripOfFrame(frame)));
        if (canonical != frame) continue;
        const TRect box = FScale.BufferBox(PaddedBox(frame));
        offsets[static_cast<std::size_t>(frame)] = size;
        size += static_cast<std::size_t>(box.Right - box.Left) *
                static_cast<std::size_t>(box.Bottom - box.Top) * 4;
    }
    // Last, a clear picture as large as a cell (left all zero: transparent).
    const int cell = FImages->Cell();
    const std::size_t clearOffset = size;
    size += static_cast<std::size_t>(cell) * static_cast<std::size_t>(cell) * 4;
    const int fd = memfd_create("quop-frames", MFD_CLOEXEC);
    if (fd < 0) throw std::system_error(errno, std::generic_category(), "memfd_create");
    if (ftruncate(fd, static_cast<off_t>(size)) != 0) {
        close(fd);
        throw std::system_error(errno, std::generic_category(), "ftruncate");
    }
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        throw std::system_error(errno, std::generic_category(), "mmap");
    }
    auto* bytes = static_cast<std::byte*>(memory);
    wl_shm_pool* pool = wl_shm_create_pool(FWl.Shm(), fd, static_cast<std::int32_t>(size));
    for (int frame = 0; frame < FrameCount; ++frame) {
        const TStrip strip = StripOfFrame(frame);
        const int k = frame - FirstFrameOf(strip);
        if (FImages->Canonical(strip, k) != frame) continue;
        const TFramePicture picture = FImages->Frame(strip, k);
        const TRect padded = FScale.BufferBox(PaddedBox(frame));
        const int width = padded.Right - padded.Left;
        const int height = padded.Bottom - padded.Top;
        std::byte* at = bytes + offsets[static_cast<std::size_t>(frame)];
        const int boxWidth = picture.Box.Right - picture.Box.Left;
        for (int y = picture.Box.Top; y < picture.Box.Bottom; ++y)
            std::memcpy(at + ((y - padded.Top) * width + (picture.Box.Left - padded.Left)) * 4,
                        picture.Pixels.data() +
                            static_cast<std::size_t>((y - picture.Box.Top) * boxWidth) * 4,
                        static_cast<std::size_t>(boxWidth) * 4);
        FBuffers[static_cast<std::size_t>(frame)] = wl_shm_pool_create_buffer(
            pool, static_cast<std::int32_t>(offsets[static_cast<std::size_t>(frame)]), width, height,
            width * 4, WL_SHM_FORMAT_ARGB8888);
    }
    FClearBuffer = wl_shm_pool_create_buffer(pool, static_cast<std::int32_t>(clearOffset), cell, cell,
                                             cell * 4, WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool);
    munmap(memory, size);
    close(fd);
    FImages->ReleasePixels();
}

void TWlCreatureWindow::ReleaseBuffers() {
    for (wl_region*& region : FRegions)
        if (region) wl_region_destroy(std::exchange(region, nullptr));
    for (wl_buffer*& buffer : FBuffers)
        if (buffer) wl_buffer_destroy(std::exchange(buffer, nullptr));
    if (FClearBuffer) wl_buffer_destroy(std::exchange(FClearBuffer, nullptr));
}

void TWlCreatureWindow::CopyFrame(TStrip strip, int k) {
    FStrip = strip;
    FFrameK = std::clamp(k, 0, StripFrames[strip] - 1);
}

// Where the surface goes and which picture it shows for frame k at these logical bounds.
TWlCreatureWindow::TShown TWlCreatureWindow::ShownFor(const TCreatureWindow& fields, TStrip strip, int k,
                                                      const TRect& bounds) const {
    if (!FImages) return {};
    const int frame = FImages->Canonical(strip, k);
    // The cell's corner, in logical pixels: the window's bounds are the frame's rectangle in it.
    const TPoint cell =
        fields.FFrameShown
            ? TPoint{bounds.Left - fields.FShownFrame.Left, bounds.Top - fields.FShownFrame.Top}
            : TPoint{Trunc(fields.FPosX - fields.FAnchorX), Trunc(fields.FPosY - fields.FAnchorY)};
    const TRect box = PaddedBox(frame);
    return {frame, {cell.X + box.Left, cell.Y + box.Top, cell.X + box.Right, cell.Y + box.Bottom}};
}

void TWlCreatureWindow::SetBounds(int left, int top, int width, int height) {
    FBounds = {left, top, left + width, top + height};
    FShown = ShownFor(*this, FStrip, FFrameK, FBounds);
    FPlaced = true;
}

bool TWlCreatureWindow::ShowsChange(const TCreatureWindow& fields, TStrip strip, int k,
                                    const TRect& bounds) const {
    return bounds != FBounds ||
           ShownFor(fields, strip, std::clamp(k, 0, StripFrames[strip] - 1), bounds) != FShown;
}

void TWlCreatureWindow::Show() {
    FShowRequested = true;
}

// The output that holds the middle of the creature's picture, else the nearest one's stand-in:
// the first.
const TWlOutput* TWlCreatureWindow::OutputUnder() const {
    const std::vector<const TWlOutput*> outputs = FWl.Outputs();
    if (outputs.empty()) return nullptr;
    const TPoint middle{(FShown.Rect.Left + FShown.Rect.Right) / 2,
                        (FShown.Rect.Top + FShown.Rect.Bottom) / 2};
    for (const TWlOutput* output : outputs) {
        const TRect& r = output->Logical;
        if (middle.X >= r.Left && middle.X < r.Right && middle.Y >= r.Top && middle.Y < r.Bottom)
            return output;
    }
    // Off every output (falling in from below, thrown aside): it stays where it is.
    for (const TWlOutput* output : outputs)
        if (output->Name == FOutputName) return output;
    return outputs.front();
}

void TWlCreatureWindow::MakeSurface() {
    const TWlOutput* output = OutputUnder();
    if (!output) return;
    FOutputName = output->Name;
    FSurface = wl_compositor_create_surface(FWl.Compositor());
    FOutputRect = output->Logical;
    FSurfaceBufferScale = 1;
    FDestinationSet = false;
    if (wp_fractional_scale_manager_v1* scales = FWl.FractionalScales()) {
        FFractionalScale = wp_fractional_scale_manager_v1_get_fractional_scale(scales, FSurface);
        wp_fractional_scale_v1_add_listener(FFractionalScale, &FractionalScaleListener, this);
        FViewport = wp_viewporter_get_viewport(FWl.Viewporter(), FSurface);
    }
    FPlacement->Make(FSurface, *output, FShown.Rect, *this);
    // Until the compositor configures the surface, nothing may be attached.
    wl_surface_commit(FSurface);
    FConfigured = false;
    FShownFrame = -1;
}

void TWlCreatureWindow::DropSurface() {
    FPlacement->Drop();
    if (FFractionalScale) wp_fractional_scale_v1_destroy(std::exchange(FFractionalScale, nullptr));
    if (FViewport) wp_viewport_destroy(std::exchange(FViewport, nullptr));
    if (FSurface) wl_surface_destroy(FSurface);
    FSurface = nullptr;
    FConfigured = false;
}

void TWlCreatureWindow::Configured(std::uint32_t serial) {
    FSerial = serial;
    FReconfigure = true;
    if (!FConfigured) {
        FConfigured = true;
        FShownFrame = -1; // the first picture goes out at the next paint
    }
}

void TWlCreatureWindow::ClosedByCompositor() {
    // Its output went away: the next paint makes a surface on one that is there.
    DropSurface();
}

wl_region* TWlCreatureWindow::RegionFor(int outline, const TRect& box) {
    wl_region*& region = FRegions[static_cast<std::size_t>(outline)];
    if (region) return region;
    region = wl_compositor_create_region(FWl.Compositor());
    const TStrip strip = StripOfFrame(outline);
    // Each rectangle of buffer pixels as the logical pixels it touches, from the box's corner.
    const int n = FScale.Numerator;
    const int d = FScale.Denominator;
    for (const TShapeRect& r : FImages->Frame(strip, outline - FirstFrameOf(strip)).Outline) {
        const std::int32_t left = FloorDiv(r.X * d, n) - box.Left;
        const std::int32_t top = FloorDiv(r.Y * d, n) - box.Top;
        wl_region_add(region, left, top, CeilDiv((r.X + r.Width) * d, n) - box.Left - left,
                      CeilDiv((r.Y + r.Height) * d, n) - box.Top - top);
    }
    return region;
}

void TWlCreatureWindow::PaintIfInvalid(bool mayChangeOutput) {
    // Shown before its first placement, it waits for that: it first appears where the tick puts it.
    if (FClosed || !FShowRequested || !FPlaced || !FImages) return;
    if (FSurface && mayChangeOutput && FPlacement->OnOneOutput()) {
        const TWlOutput* output = OutputUnder();
        if (output && output->Name != FOutputName) DropSurface();
    }
    if (!FSurface) {
        MakeSurface();
        return;
    }
    if (!FConfigured) return;
    const bool moved = FShown.Rect != FShownRect;
    bool repicture = FShown.Frame != FShownFrame;
    const TRect& r = FShown.Rect;
    const bool misplaced = !FPlacement->ShowsAt(r);
    if (!moved && !repicture && !FReconfigure && !misplaced) return;
    if (FReconfigure) FPlacement->Acknowledge(FSerial);
    FReconfigure = false;
    if (moved && FShownFrame >= 0 && FClearsOldPlace && (FOutputRect.Left != 0 || FOutputRect.Top != 0)) {
        // Repainted where it was, so a compositor that misplaces that repaint leaves no picture
        // there; the frame goes back on at the new place in the same flush.
        SizeShown({0, 0, CellSize, CellSize});
        wl_surface_attach(FSurface, FClearBuffer, 0, 0);
        wl_surface_damage_buffer(FSurface, 0, 0, INT32_MAX, INT32_MAX);
        wl_surface_commit(FSurface);
        repicture = true;
    }
    if (moved || misplaced || FShownFrame < 0) FPlacement->Move(r);
    if (repicture) {
        const TStrip strip = StripOfFrame(FShown.Frame);
        const int outline = FImages->SameOutline(strip, FShown.Frame - FirstFrameOf(strip));
        const TRect box = PaddedBox(FShown.Frame);
        SizeShown(box);
        wl_surface_attach(FSurface, FBuffers[static_cast<std::size_t>(FShown.Frame)], 0, 0);
        wl_surface_damage_buffer(FSurface, 0, 0, INT32_MAX, INT32_MAX);
        wl_surface_set_input_region(FSurface, RegionFor(outline, box));
    }
    wl_surface_commit(FSurface);
    FShownRect = r;
    FShownFrame = FShown.Frame;
}

// Brings the buffer about to be attached, made for this logical box of a cell, to the box's size:
// through the viewport, or by the buffer's whole scale.
void TWlCreatureWindow::SizeShown(const TRect& box) {
    const int bufferScale = FScale.Viewport ? 1 : FScale.Numerator;
    if (bufferScale != FSurfaceBufferScale) wl_surface_set_buffer_scale(FSurface, bufferScale);
    FSurfaceBufferScale = bufferScale;
    if (!FViewport) return;
    if (FScale.Viewport) {
        const TRect source = FScale.SourceOf(box);
        wp_viewport_set_source(FViewport, source.Left, source.Top, source.Right - source.Left,
                               source.Bottom - source.Top);
        wp_viewport_set_destination(FViewport, box.Right - box.Left, box.Bottom - box.Top);
    } else if (FDestinationSet) {
        wp_viewport_set_source(FViewport, wl_fixed_from_int(-1), wl_fixed_from_int(-1), wl_fixed_from_int(-1),
                               wl_fixed_from_int(-1));
        wp_viewport_set_destination(FViewport, -1, -1);
    }
    FDestinationSet = FScale.Viewport;
}

void TWlCreatureWindow::SetStayOnTop(bool stayOnTop) {
    // A role that cannot change in place gets a new surface at the next paint.
    if (FPlacement->SetAbove(stayOnTop)) DropSurface();
}

void TWlCreatureWindow::Close() {
    if (FClosed) return;
    FClosed = true;
    DropSurface();
    ReleaseBuffers();
    FImages.reset();
    FWl.Flush();
}

} // namespace quop
