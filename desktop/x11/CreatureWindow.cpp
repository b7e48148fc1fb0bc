#include "desktop/x11/CreatureWindow.h"

#include "core/Creature.h"
#include "desktop/x11/OwnFrogs.h"

#include <xcb/shape.h>
#include <xcb/xfixes.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace quop {

namespace {

static_assert(sizeof(TShapeRect) == sizeof(xcb_rectangle_t));
static_assert(offsetof(TShapeRect, X) == offsetof(xcb_rectangle_t, x) &&
              offsetof(TShapeRect, Y) == offsetof(xcb_rectangle_t, y) &&
              offsetof(TShapeRect, Width) == offsetof(xcb_rectangle_t, width) &&
              offsetof(TShapeRect, Height) == offsetof(xcb_rectangle_t, height));

constexpr std::uint16_t HandCursorGlyph = 60; // XC_hand2 of the standard cursor font

// X wants a size of at least one pixel; the shape decides what shows.
std::uint16_t Extent(std::int32_t from, std::int32_t to) {
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(std::int64_t{to} - from, 1, 32767));
}

std::int16_t Coordinate(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

void SetText(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
             std::string_view text) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 8,
                        static_cast<std::uint32_t>(text.size()), text.data());
}

void SetCardinals(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type,
                  std::span<const std::uint32_t> values) {
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, property, type, 32,
                        static_cast<std::uint32_t>(values.size()), values.data());
}

} // namespace

TX11CreatureWindow::TX11CreatureWindow(TXConnection& connection)
    : FX(connection), FWindow(xcb_generate_id(connection.Get())) {}

void TX11CreatureWindow::Create(bool alpha) {
    FAlpha = alpha && FX.HasAlphaVisual();
    MakeWindow();
    UploadFrames();
    FCreated = true;
    FX.Flush();
}

// At FPhysical, unmapped, with the visual of the current transparency.
void TX11CreatureWindow::MakeWindow() {
    // Made on the pointer connection, whose events wake the loop; drawn on the desktop connection.
    xcb_connection_t* c = FX.Get();
    const TDrawingVisual& visual = FX.Drawing(FAlpha);
    const xcb_cursor_t cursor = xcb_generate_id(c);
    const xcb_font_t font = xcb_generate_id(c);
    xcb_open_font(c, font, 6, "cursor");
    xcb_create_glyph_cursor(c, cursor, font, font, HandCursorGlyph, HandCursorGlyph + 1, 0, 0, 0, 0xffff,
                            0xffff, 0xffff);
    xcb_close_font(c, font);

    // Shaped, it has no background: the server never erases it and what shows is the shape and the
    // frame. With alpha, what the frame's box does not cover is cleared to transparent.
    const std::uint32_t background = FAlpha ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP;
    const std::array<std::uint32_t, 7> values = {FAlpha ? 0u : std::uint32_t{XCB_BACK_PIXMAP_NONE},
                                                 0, // border pixel, needed when the visual is not the root's
                                                 XCB_GRAVITY_BIT_FORGET,
                                                 1, // override-redirect
                                                 XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE |
                                                     XCB_EVENT_MASK_POINTER_MOTION,
                                                 visual.Colormap,
                                                 cursor};
    xcb_create_window(c, visual.Depth, FWindow, FX.Root(), Coordinate(FPhysical.Left),
                      Coordinate(FPhysical.Top), Extent(FPhysical.Left, FPhysical.Right),
                      Extent(FPhysical.Top, FPhysical.Bottom), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      visual.Visual,
                      background | XCB_CW_BORDER_PIXEL | XCB_CW_BIT_GRAVITY | XCB_CW_OVERRIDE_REDIRECT |
                          XCB_CW_EVENT_MASK | XCB_CW_COLORMAP | XCB_CW_CURSOR,
                      values.data());
    xcb_free_cursor(c, cursor);
    SetProperties();
    FX.SyncPointerConnection();

    FGc = xcb_generate_id(FX.Desktop());
    const std::uint32_t noExposures = 0;
    xcb_create_gc(FX.Desktop(), FGc, FWindow, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

void TX11CreatureWindow::MakeAtlas() {
    FAtlas = xcb_generate_id(FX.Desktop());
    xcb_create_pixmap(FX.Desktop(), FX.Drawing(FAlpha).Depth, FAtlas, FWindow,
                      static_cast<std::uint16_t>(FAtlasLayout.Width),
                      static_cast<std::uint16_t>(FAtlasLayout.Height));
}

// Each change of frame then costs a copy inside the server instead of sending the frame's pixels.
void TX11CreatureWindow::UploadFrames() {
    if (!FImages) return;
    constexpr int AtlasWidth = 1024;
    FAtlasLayout = FImages->Pack(AtlasWidth);
    if (FAtlasLayout.Width == 0 || FAtlasLayout.Height == 0) return;
    MakeAtlas();
    for (int s = 0; s < StripCount; ++s)
        for (int k = 0; k < StripFrames[s]; ++k) {
            const TFramePicture picture = FImages->Frame(static_cast<TStrip>(s), k);
            const int index = FirstFrameOf(static_cast<TStrip>(s)) + k;
            if (picture.Pixels.empty() || FImages->Canonical(static_cast<TStrip>(s), k) != index) continue;
            PutFrame(index, picture.Box, picture.Pixels);
        }
    FImages->ReleasePixels();
    MakeRegions();
}

// A new outline is then one small request naming a region, not the outline's rectangles again.
void TX11CreatureWindow::MakeRegions() {
    xcb_connection_t* c = FX.Desktop();
    const xcb_query_extension_reply_t* fixes = xcb_get_extension_data(c, &xcb_xfixes_id);
    if (!fixes || !fixes->present) return;
    // Regions as window shapes came with version 2; the server answers nothing before it is asked.
    std::unique_ptr<xcb_xfixes_query_version_reply_t, decltype(&std::free)> version(
        xcb_xfixes_query_version_reply(c, xcb_xfixes_query_version(c, 2, 0), nullptr), &std::free);
    if (!version || version->major_version < 2) return;
    for (int s = 0; s < StripCount; ++s)
        for (int k = 0; k < StripFrames[s]; ++k) {
            const int index = FirstFrameOf(static_cast<TStrip>(s)) + k;
            if (FImages->SameOutline(static_cast<TStrip>(s), k) != index) continue;
            const std::span<const TShapeRect> outline = FImages->Frame(static_cast<TStrip>(s), k).Outline;
            const xcb_xfixes_region_t region = xcb_generate_id(c);
            xcb_xfixes_create_region(c, region, static_cast<std::uint32_t>(outline.size()),
                                     reinterpret_cast<const xcb_rectangle_t*>(outline.data()));
            FRegions[static_cast<std::size_t>(index)] = region;
        }
}

void TX11CreatureWindow::PutFrame(int index, const TRect& box, std::span<const std::byte> pixels) {
    const TPoint at = FAtlasLayout.At[static_cast<std::size_t>(index)];
    xcb_put_image(
        FX.Desktop(), XCB_IMAGE_FORMAT_Z_PIXMAP, FAtlas, FGc,
        static_cast<std::uint16_t>(box.Right - box.Left), static_cast<std::uint16_t>(box.Bottom - box.Top),
        static_cast<std::int16_t>(at.X), static_cast<std::int16_t>(at.Y), 0, FX.Drawing(FAlpha).Depth,
        static_cast<std::uint32_t>(pixels.size()), reinterpret_cast<const std::uint8_t*>(pixels.data()));
}

// The frames of the other visual's pixmap, read back once and rewritten for this one's.
void TX11CreatureWindow::ConvertFrames(xcb_pixmap_t from, const TPixelLayout& fromLayout) {
    if (!FImages || !from) return;
    MakeAtlas();
    xcb_connection_t* c = FX.Desktop();
    std::vector<std::pair<int, xcb_get_image_cookie_t>> asked;
    for (int index = 0; index < FrameCount; ++index) {
        const TRect box = BoxOf(index);
        if (box.Right <= box.Left) continue;
        const TPoint at = FAtlasLayout.At[static_cast<std::size_t>(index)];
        asked.emplace_back(index,
                           xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, from, static_cast<std::int16_t>(at.X),
                                         static_cast<std::int16_t>(at.Y),
                                         static_cast<std::uint16_t>(box.Right - box.Left),
                                         static_cast<std::uint16_t>(box.Bottom - box.Top), ~0u));
    }
    for (const auto& [index, cookie] : asked) {
        std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(c, cookie, nullptr), &std::free);
        if (!image) continue;
        std::span<std::byte> pixels(reinterpret_cast<std::byte*>(xcb_get_image_data(image.get())),
                                    static_cast<std::size_t>(xcb_get_image_data_length(image.get())));
        ConvertPixels(pixels, fromLayout, FX.Drawing(FAlpha).Layout);
        PutFrame(index, BoxOf(index), pixels);
    }
}

// The box of a frame that is its own lookalike; empty for the others and for blank frames.
TRect TX11CreatureWindow::BoxOf(int index) const {
    for (int s = 0; s < StripCount; ++s) {
        const int k = index - FirstFrameOf(static_cast<TStrip>(s));
        if (k < 0 || k >= StripFrames[s]) continue;
        if (FImages->Canonical(static_cast<TStrip>(s), k) != index) return {};
        return FImages->Frame(static_cast<TStrip>(s), k).Box;
    }
    return {};
}

bool TX11CreatureWindow::SetAlpha(bool alpha) {
    alpha = alpha && FX.HasAlphaVisual();
    if (!FCreated || FClosed || alpha == FAlpha) return false;
    const xcb_window_t old = FWindow;
    const xcb_pixmap_t oldAtlas = FAtlas;
    const xcb_gcontext_t oldGc = FGc;
    const TPixelLayout oldLayout = FX.Drawing(FAlpha).Layout;
    FAlpha = alpha;
    FWindow = xcb_generate_id(FX.Get());
    MakeWindow();
    FAtlas = 0;
    ConvertFrames(oldAtlas, oldLayout);
    FShapedAs = TShaped{};
    if (FShown.Frame != -1) Reshape();
    xcb_connection_t* c = FX.Desktop();
    if (FMapped) {
        // Just above the old one, which goes once the new one shows the same picture.
        const std::array<std::uint32_t, 2> above = {old, XCB_STACK_MODE_ABOVE};
        xcb_configure_window(c, FWindow, XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
                             above.data());
        xcb_map_window(c, FWindow);
        Paint();
    }
    if (oldAtlas) xcb_free_pixmap(c, oldAtlas);
    xcb_free_gc(c, oldGc);
    xcb_destroy_window(c, old);
    FX.Flush();
    return true;
}

// What pagers, taskbars, xprop and other creatures read.
void TX11CreatureWindow::SetProperties() {
    xcb_connection_t* c = FX.Get();
    const TAtoms& a = FX.Atoms();
    SetText(c, FWindow, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Quop");
    SetText(c, FWindow, a._NET_WM_NAME, a.UTF8_STRING, "Quop");
    static constexpr char wmClass[] = "quop\0TQuop"; // instance, then class
    SetText(c, FWindow, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, std::string_view(wmClass, sizeof wmClass));
    const std::array<std::uint32_t, 9> hints = {1 /* input hint given */, 0 /* never takes the focus */};
    SetCardinals(c, FWindow, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints);
    const std::array<std::uint32_t, 1> protocols = {a.WM_DELETE_WINDOW};
    SetCardinals(c, FWindow, a.WM_PROTOCOLS, XCB_ATOM_ATOM, protocols);
    SetState();
    const std::array<std::uint32_t, 1> pid = {static_cast<std::uint32_t>(getpid())};
    SetCardinals(c, FWindow, a._NET_WM_PID, XCB_ATOM_CARDINAL, pid);
    // The machine the process id belongs to, which `quop --stop` and others read beside it.
    SetText(c, FWindow, XCB_ATOM_WM_CLIENT_MACHINE, XCB_ATOM_STRING, ThisMachine());
}

// What pagers and compositors read of its place in the stacking order.
void TX11CreatureWindow::SetState() {
    const TAtoms& a = FX.Atoms();
    const std::array<std::uint32_t, 3> state = {a._NET_WM_STATE_SKIP_TASKBAR, a._NET_WM_STATE_SKIP_PAGER,
                                                a._NET_WM_STATE_ABOVE};
    SetCardinals(FX.Get(), FWindow, a._NET_WM_STATE, XCB_ATOM_ATOM,
                 std::span<const std::uint32_t>(state).first(FStayOnTop ? 3 : 2));
}

void TX11CreatureWindow::SetStayOnTop(bool stayOnTop) {
    if (stayOnTop == FStayOnTop) return;
    FStayOnTop = stayOnTop;
    if (FCreated && !FClosed) SetState();
}

void TX11CreatureWindow::CopyFrame(TStrip strip, int k) {
    FStrip = strip;
    FFrameK = std::clamp(k, 0, StripFrames[strip] - 1);
}

void TX11CreatureWindow::SetScale(TScale scale, const TFrameBoundsTable& frameBounds, TGroundLines ground) {
    FScale = scale;
    FFrameBounds = &frameBounds;
    FGround = ground;
}

void TX11CreatureWindow::SetBounds(int left, int top, int width, int height) {
    const TRect bounds = BoundsRect(left, top, width, height);
    FBounds = bounds;
    const TPlacement placed = PlacementFor(*this, FStrip, FFrameK, bounds);
    const bool moved = placed.Physical != FPhysical;
    FPhysical = placed.Physical;
    const TShown shown = placed.Shown;
    const bool changed = shown != FShown;
    FShown = shown;
    if (!FCreated || FClosed) return;
    if (moved) {
        const std::array<std::uint32_t, 4> values = {static_cast<std::uint32_t>(Coordinate(FPhysical.Left)),
                                                     static_cast<std::uint32_t>(Coordinate(FPhysical.Top)),
                                                     Extent(FPhysical.Left, FPhysical.Right),
                                                     Extent(FPhysical.Top, FPhysical.Bottom)};
        xcb_configure_window(FX.Desktop(), FWindow,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                                 XCB_CONFIG_WINDOW_HEIGHT,
                             values.data());
    }
    if (FShapedAs != ShapedAs()) Reshape();
    // A move carries the pixels along; a new picture or a new size needs them anew.
    if (changed || moved) FInvalid = true;
    FPlaced = true;
    if (FShowPending) {
        FShowPending = false;
        Map();
    }
}

// The core places the window over the frame's box in the cell, so the box's corner is the window's
// place in the cell. (Worked out from the window's and the cell's screen positions instead, the two
// truncations put the picture a pixel right of and below the window whenever the position has a
// fraction, losing the frame's top row and left column.)
TPoint TX11CreatureWindow::OffsetInCell(const TCreatureWindow& fields, TStrip strip, int k,
                                        const TRect& bounds) const {
    // Scaled, the window covers the scaled frame's box exactly.
    if (FScale.Factor() != 1.0 && FImages && FFrameBounds) {
        const TRect& box = FImages->Frame(strip, k).Box;
        return {box.Left, box.Top};
    }
    if (fields.FFrameShown) return {fields.FShownFrame.Left, fields.FShownFrame.Top};
    return {Trunc(bounds.Left - (fields.FPosX - fields.FAnchorX)),
            Trunc(bounds.Top - (fields.FPosY - fields.FAnchorY))};
}

// Where the window goes and what it shows there for frame k of the strip at these logical bounds,
// with the creature at the position the fields hold.
TX11CreatureWindow::TPlacement TX11CreatureWindow::PlacementFor(const TCreatureWindow& fields, TStrip strip,
                                                                int k, const TRect& bounds) const {
    const TRect physical = FScale.Factor() == 1.0 || !FImages || !FFrameBounds
                               ? bounds
                               : PhysicalWindow(FScale, bounds, FrameBounds(*FFrameBounds, strip, k),
                                                FImages->Frame(strip, k).Box, FGround);
    const int frame = FImages ? FImages->Canonical(strip, k) : FirstFrameOf(strip) + k;
    const TPoint offset = OffsetInCell(fields, strip, k, bounds);
    return {physical, {frame, offset.X, offset.Y}};
}

bool TX11CreatureWindow::ShowsChange(const TCreatureWindow& fields, TStrip strip, int k,
                                     const TRect& bounds) const {
    const TPlacement placed = PlacementFor(fields, strip, std::clamp(k, 0, StripFrames[strip] - 1), bounds);
    return bounds != FBounds || placed.Physical != FPhysical || placed.Shown != FShown;
}

TX11CreatureWindow::TShaped TX11CreatureWindow::ShapedAs() const {
    return {FImages ? FImages->SameOutline(FStrip, FFrameK) : -1, FShown.OffsetX, FShown.OffsetY};
}

void TX11CreatureWindow::Reshape() {
    FShapedAs = ShapedAs();
    // With alpha the pixels show the art; clicks beside it still go to the window beneath.
    const xcb_shape_kind_t kind = FAlpha ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING;
    const std::int16_t x = Coordinate(-FShown.OffsetX);
    const std::int16_t y = Coordinate(-FShown.OffsetY);
    const xcb_xfixes_region_t region =
        FShapedAs.Outline >= 0 ? FRegions[static_cast<std::size_t>(FShapedAs.Outline)] : 0;
    if (region) {
        xcb_xfixes_set_window_shape_region(FX.Desktop(), FWindow, kind, x, y, region);
        return;
    }
    std::span<const TShapeRect> outline;
    if (FImages) outline = FImages->Frame(FStrip, FFrameK).Outline;
    xcb_shape_rectangles(FX.Desktop(), XCB_SHAPE_SO_SET, kind, XCB_CLIP_ORDERING_YX_BANDED, FWindow, x, y,
                         static_cast<std::uint32_t>(outline.size()),
                         reinterpret_cast<const xcb_rectangle_t*>(outline.data()));
}

void TX11CreatureWindow::Exposed(std::uint32_t sequence) {
    if (!FPainted || static_cast<std::int32_t>(sequence - FPaintSequence) >= 0) FInvalid = true;
}

void TX11CreatureWindow::PaintIfInvalid() {
    if (!FInvalid) return;
    FInvalid = false;
    Paint();
}

void TX11CreatureWindow::Paint() {
    if (!FCreated || FClosed || !FImages || !FAtlas) return;
    const TRect& box = FImages->Frame(FStrip, FFrameK).Box;
    const TRect at{box.Left - FShown.OffsetX, box.Top - FShown.OffsetY, box.Right - FShown.OffsetX,
                   box.Bottom - FShown.OffsetY};
    const TRect window{0, 0, FPhysical.Right - FPhysical.Left, FPhysical.Bottom - FPhysical.Top};
    if (box.Right <= box.Left || !(at.Left < window.Right && window.Left < at.Right &&
                                   at.Top < window.Bottom && window.Top < at.Bottom))
        return;
    const TPoint from = FAtlasLayout.At[static_cast<std::size_t>(FirstFrameOf(FStrip) + FFrameK)];
    const xcb_void_cookie_t copy = xcb_copy_area(
        FX.Desktop(), FAtlas, FWindow, FGc, static_cast<std::int16_t>(from.X),
        static_cast<std::int16_t>(from.Y), Coordinate(at.Left), Coordinate(at.Top),
        static_cast<std::uint16_t>(box.Right - box.Left), static_cast<std::uint16_t>(box.Bottom - box.Top));
    FPainted = true;
    FPaintSequence = copy.sequence;
}

void TX11CreatureWindow::Show() {
    if (!FCreated || FClosed) return;
    if (!FPlaced) {
        FShowPending = true;
        return;
    }
    Map();
}

void TX11CreatureWindow::Map() {
    xcb_map_window(FX.Desktop(), FWindow);
    FMapped = true;
    Raise();
}

void TX11CreatureWindow::Raise() {
    if (!FCreated || FClosed) return;
    const std::uint32_t above = XCB_STACK_MODE_ABOVE;
    xcb_configure_window(FX.Desktop(), FWindow, XCB_CONFIG_WINDOW_STACK_MODE, &above);
}

void TX11CreatureWindow::Close() {
    if (FClosed) return;
    FClosed = true;
    FImages.reset();
    if (FCreated) {
        if (FAtlas) xcb_free_pixmap(FX.Desktop(), FAtlas);
        for (const xcb_xfixes_region_t region : FRegions)
            if (region) xcb_xfixes_destroy_region(FX.Desktop(), region);
        xcb_free_gc(FX.Desktop(), FGc);
        xcb_destroy_window(FX.Desktop(), FWindow);
        xcb_flush(FX.Desktop());
    }
}

} // namespace quop
