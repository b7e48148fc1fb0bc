#include "desktop/wayland/WaylandQuop.h"

#include "assets/ResourceError.h"
#include "core/LookAhead.h"
#include "core/Random.h"
#include "desktop/linux/CreatureArt.h"
#include "forms/QuopDesign.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <malloc.h>
#include <unistd.h>

namespace quop {

TWlQuop::TWlQuop(TWaylandConnection& connection, std::unique_ptr<TWindowSource> windows,
                 std::unique_ptr<TFrogRegistry> registry,
                 const std::vector<std::filesystem::path>& dataDirectories,
                 std::unique_ptr<TSurfacePlacement> placement)
    : FWl(connection),
      FWindow(connection, FrogHandleBase + static_cast<THandle>(getpid()), std::move(placement)),
      FDesktop(connection, std::move(windows), std::move(registry), FSound, FOpener),
      FDoubleClick(FDesktop.DoubleClickMs()), FDataDirectories(dataDirectories) {
    FWindow.FPassPaint = true;
    SeedRandom(static_cast<std::uint32_t>(std::time(nullptr)));
    // Until the surface says what it prefers, at what the first output's mode and logical size give
    // (KWin's preferred scale), so the frames are seldom made twice at start-up.
    const auto outputs = FWl.Outputs();
    TBufferScale scale = WholeBufferScale(outputs.empty() ? 1 : outputs.front()->Scale);
    if (FWl.FractionalScales() && !outputs.empty()) {
        const TWlOutput& first = *outputs.front();
        if (const std::uint32_t guess =
                OutputScale120(first.ModeWidth, first.ModeHeight, first.Logical.Right - first.Logical.Left,
                               first.Logical.Bottom - first.Logical.Top))
            scale = FractionalBufferScale(guess);
    }
    TCreatureArt art = LoadCreatureArt(TWlCreatureWindow::PixelLayout(), scale.Factor(), dataDirectories);
    FSound.SetWaves(std::move(art.Waves));
    FFrameBounds = art.FrameBounds;
    FWindow.SetImages(std::move(art.Frames), scale);
    FWindow.CopyFrame(stQuop1, 0);
    SetInitialState(FCreature);

    FWindow.SetStayOnTop(forms::QuopDesign.StayOnTop);
    FDesktop.SetCreatureWindow(FWindow);
    FWindow.Show(); // visible from creation, appearing where the first tick places it
    FWl.SetPointerSink(this);
    FWl.Flush();
    // Give back what decoding the strips took; the process keeps only the prepared frames.
    malloc_trim(0);
}

TWlQuop::~TWlQuop() {
    FWl.SetPointerSink(nullptr);
}

void TWlQuop::Timer1Timer() {
    if (Closed()) return;
    FlushMotion();
    FDesktop.BeginTick();
    RunTick();
}

void TWlQuop::QuietTimer1Timer() {
    if (!Closed()) RunTick();
}

int TWlQuop::QuietTicksAhead(int limit) {
    if (Closed() || FDesktop.Settling()) return 0;
    limit = std::min({limit, FDesktop.TicksUnasked(), FSound.TicksUntilIdleClose()});
    return quop::QuietTicksAhead(FCreature, FWindow, limit);
}

void TWlQuop::RunTick() {
    quop::Timer1Timer(FCreature);
    if (Closed()) return;
    Paint();
    FDesktop.Publish();
    FSound.Idle();
    FOpener.Reap();
}

void TWlQuop::Paint() {
    FollowScale();
    // Moved to another output while a button is held, the surface would lose the press's grab.
    FWindow.PaintIfInvalid(FState.DragMode == 0 && !FLeftHeld);
    FWl.Flush();
}

void TWlQuop::FollowScale() {
    if (Closed()) return;
    const TBufferScale wanted = FWindow.WantedScale();
    if (wanted == FWindow.Scale() || wanted == FUnloadable) return;
    try {
        FWindow.SetImages(
            LoadCreatureFrames(TWlCreatureWindow::PixelLayout(), wanted.Factor(), FDataDirectories), wanted);
        malloc_trim(0);
    } catch (const TResourceError& error) {
        // The frames already made serve on: the creature keeps its size, drawn less sharply.
        std::fprintf(stderr, "quop: the frames at %g x could not be read: %s\n", wanted.Factor(),
                     error.what());
        FUnloadable = wanted;
    }
}

void TWlQuop::SetStayOnTop(bool stayOnTop) {
    FWindow.SetStayOnTop(stayOnTop);
    Paint();
}

void TWlQuop::ShowSettingsDialog() {
    if (!FViews) return;
    if (TSettingsView* view = FViews->View()) view->Show();
}

TPoint TWlQuop::Global(double x, double y) const {
    const TPoint origin = FWindow.SurfaceOrigin();
    return {origin.X + static_cast<std::int32_t>(std::floor(x)),
            origin.Y + static_cast<std::int32_t>(std::floor(y))};
}

void TWlQuop::PointerEnter(wl_surface* surface, double x, double y) {
    FOnCreature = FWindow.Owns(surface);
    if (FOnCreature) FDesktop.SetPointer(Global(x, y));
}

void TWlQuop::PointerLeave(wl_surface* surface) {
    if (FWindow.Owns(surface)) FOnCreature = false;
}

void TWlQuop::PointerMotion(std::uint32_t, double x, double y) {
    if (!FOnCreature) return;
    if (FHeld.Held())
        FHeld.MovedTo(Global(x, y));
    else
        FDesktop.SetPointer(Global(x, y));
    FMotionPending = true;
}

void TWlQuop::PointerMovedBy(double dx, double dy) {
    if (!FHeld.Held()) return;
    FHeld.MovedBy(dx, dy);
    FMotionPending = true;
}

void TWlQuop::PointerFrame() {
    if (const auto at = FHeld.EndFrame()) FDesktop.SetPointer(*at);
}

void TWlQuop::FlushMotion() {
    // A seat without frames leaves the last motion here.
    PointerFrame();
    if (!FMotionPending || Closed()) return;
    FMotionPending = false;
    FormMouseMove(FCreature, {.Left = FLeftHeld});
}

void TWlQuop::PointerButton(std::uint32_t timeMs, std::uint32_t button, bool pressed) {
    if (Closed() || !FOnCreature) return;
    FlushMotion();
    // A press holds the pointer until every button is up: meanwhile its place follows its motion.
    if (pressed && FButtonsHeld++ == 0) FHeld.Press(FDesktop.CursorPos());
    if (!pressed) {
        FButtonsHeld = std::max(0, FButtonsHeld - 1);
        if (FButtonsHeld == 0) FHeld.Release();
        if (button == BTN_LEFT) FLeftHeld = false;
        FormMouseUp(FCreature);
        return;
    }
    if (button == BTN_LEFT) {
        FLeftHeld = true;
        // The second of a quick pair of presses is the double-click, and nothing else.
        if (FDoubleClick.LeftPress(timeMs, FDesktop.CursorPos())) {
            FormDblClick(*this);
            return;
        }
        // The press's implicit grab sends moves and the release here wherever the pointer goes.
        FormMouseDown(FCreature, {.Left = true}, *this);
        return;
    }
    FDoubleClick.OtherPress();
    FormMouseDown(FCreature, {.Left = FLeftHeld}, *this);
}

} // namespace quop
