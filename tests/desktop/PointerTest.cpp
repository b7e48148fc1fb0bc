#include "desktop/Pointer.h"
#include "tests/CreatureFixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

namespace quop::test {
namespace {

// The scripted desktop, except that each pointer reading takes the next scripted position, so a
// handler that reuses one reading for two coordinates is caught.
class TCursorScript final : public TDesktop {
public:
    explicit TCursorScript(TScriptedDesktop& desktop) : FDesktop(desktop) {}

    std::deque<TPoint> Readings;
    bool Fails = false;
    int Reads = 0;

    TPoint CursorPos() override {
        ++Reads;
        if (Fails) throw std::runtime_error("cannot read the pointer position");
        if (Readings.empty()) {
            ADD_FAILURE() << "an unscripted pointer reading";
            return {};
        }
        const TPoint p = Readings.front();
        Readings.pop_front();
        return p;
    }

    int ScreenWidth() override { return FDesktop.ScreenWidth(); }
    int ScreenHeight() override { return FDesktop.ScreenHeight(); }
    THandle WindowFromPoint(TPoint p) override { return FDesktop.WindowFromPoint(p); }
    THandle WindowFromPointBeneath(TPoint p, THandle skipped) override {
        return FDesktop.WindowFromPointBeneath(p, skipped);
    }
    bool GetWindowRect(THandle w, TRect& r) override { return FDesktop.GetWindowRect(w, r); }
    int GetClassNameA(THandle w, char* b, int n) override { return FDesktop.GetClassNameA(w, b, n); }
    void PlaySoundA(const char* name) override { FDesktop.PlaySoundA(name); }
    void ShowWindow(THandle w) override { FDesktop.ShowWindow(w); }
    void ShellExecuteA(THandle o, const char* a) override { FDesktop.ShellExecuteA(o, a); }

private:
    TScriptedDesktop& FDesktop;
};

class TRecordedActions final : public TPointerActions {
public:
    int DialogShows = 0;
    int Closes = 0;
    void ShowSettingsDialog() override { ++DialogShows; }
    void CloseCreatureWindow() override { ++Closes; }
};

struct TPointerFixture : TCreatureFixture {
    TCursorScript Cursor{Desktop};
    TCreature Creature{State, Window, Cursor, Controls, Bounds};
    TRecordedActions Actions;

    TPointerFixture() {
        StandAt(400.5, 600.25);
        State.LastCursorX = 100;
        State.LastCursorY = 200;
        State.VX = 0.125;
        State.VY = -0.5;
    }
};

constexpr TShiftState LeftHeld{.Left = true};
constexpr TShiftState NoLeft{.Left = false};

TEST(FormMouseDown, LeftStartsADragAnyOtherButtonShowsTheDialog) {
    struct TCase {
        const char* Name;
        TShiftState Shift;
        std::int32_t DragModeBefore;
        std::int32_t DragModeAfter;
        int DialogShows;
    };
    const TCase cases[] = {
        {"left press", LeftHeld, 0, 1, 0},
        {"right press", NoLeft, 0, 2, 1},
        {"right press while dragging with the left", LeftHeld, 1, 1, 0},
        {"second right press with the dialog open", NoLeft, 2, 2, 1},
        {"right press after a drag ended", NoLeft, 1, 2, 1},
    };
    for (const TCase& c : cases) {
        TPointerFixture f;
        f.State.DragMode = c.DragModeBefore;
        FormMouseDown(f.Creature, c.Shift, f.Actions);
        EXPECT_EQ(f.State.DragMode, c.DragModeAfter) << c.Name;
        EXPECT_EQ(f.Actions.DialogShows, c.DialogShows) << c.Name;
        // A press moves nothing and reads no pointer: the drag starts from the last handled move.
        EXPECT_EQ(f.Cursor.Reads, 0) << c.Name;
        EXPECT_EQ(f.State.LastCursorX, 100) << c.Name;
        EXPECT_EQ(f.State.LastCursorY, 200) << c.Name;
        EXPECT_EQ(f.State.VX, 0.125) << c.Name;
        EXPECT_EQ(f.Window.FPosX, 400.5) << c.Name;
        EXPECT_EQ(f.Actions.Closes, 0) << c.Name;
    }
}

TEST(FormMouseMove, WithTheLeftHeldMovesByFourSeparateReadings) {
    TPointerFixture f;
    // x from the first reading, y from the second; the last move from the third and fourth.
    f.Cursor.Readings = {{107, -1}, {-1, 190}, {111, -1}, {-1, 185}};
    FormMouseMove(f.Creature, LeftHeld);
    EXPECT_EQ(f.Window.FPosX, 407.5);
    EXPECT_EQ(f.Window.FPosY, 590.25);
    EXPECT_EQ(f.State.LastCursorX, 111);
    EXPECT_EQ(f.State.LastCursorY, 185);
    EXPECT_EQ(f.Cursor.Reads, 4);
}

TEST(FormMouseMove, WithoutTheLeftOnlyRemembersThePointer) {
    TPointerFixture f;
    f.Cursor.Readings = {{300, -1}, {-1, 50}};
    FormMouseMove(f.Creature, NoLeft);
    EXPECT_EQ(f.Window.FPosX, 400.5);
    EXPECT_EQ(f.Window.FPosY, 600.25);
    EXPECT_EQ(f.State.LastCursorX, 300);
    EXPECT_EQ(f.State.LastCursorY, 50);
    EXPECT_EQ(f.Cursor.Reads, 2);
}

TEST(FormMouseMove, TheShiftStateDecidesNotTheDragMode) {
    // A move that reports the left button held shifts the creature although the press was
    // elsewhere, by the pointer's whole displacement since the last handled move.
    for (std::int32_t dragMode : {0, 1, 2}) {
        TPointerFixture f;
        f.State.DragMode = dragMode;
        f.Cursor.Readings = {{900, 0}, {0, 700}, {900, 0}, {0, 700}};
        FormMouseMove(f.Creature, LeftHeld);
        EXPECT_EQ(f.Window.FPosX, 1200.5) << "DragMode " << dragMode;
        EXPECT_EQ(f.Window.FPosY, 1100.25) << "DragMode " << dragMode;
        EXPECT_EQ(f.State.DragMode, dragMode);
    }
}

TEST(FormMouseUp, ADragEndsInAThrowAnyOtherReleaseOnlyEndsThePress) {
    struct TCase {
        const char* Name;
        std::int32_t DragModeBefore;
        TPoint Pointer; // where the pointer is at the release, read once per coordinate
        double VX, VY;
        int Reads;
    };
    const TCase cases[] = {
        {"15 right and 10 up since the last move", 1, {115, 190}, 0.3, -0.2, 2},
        {"no movement since the last move", 1, {100, 200}, 0.0, 0.0, 2},
        {"release after the dialog was shown", 2, {500, 500}, 0.125, -0.5, 0},
        {"release with no press", 0, {500, 500}, 0.125, -0.5, 0},
    };
    for (const TCase& c : cases) {
        TPointerFixture f;
        f.State.DragMode = c.DragModeBefore;
        f.Cursor.Readings = {{c.Pointer.X, -1}, {-1, c.Pointer.Y}};
        FormMouseUp(f.Creature);
        EXPECT_DOUBLE_EQ(f.State.VX, c.VX) << c.Name;
        EXPECT_DOUBLE_EQ(f.State.VY, c.VY) << c.Name;
        EXPECT_EQ(f.Cursor.Reads, c.Reads) << c.Name;
        EXPECT_EQ(f.State.DragMode, 0) << c.Name;
        // The release neither moves the creature nor counts as a handled move.
        EXPECT_EQ(f.State.LastCursorX, 100) << c.Name;
        EXPECT_EQ(f.State.LastCursorY, 200) << c.Name;
        EXPECT_EQ(f.Window.FPosX, 400.5) << c.Name;
    }
}

TEST(FormDblClick, ClosesTheCreatureWindow) {
    TPointerFixture f;
    FormDblClick(f.Actions);
    EXPECT_EQ(f.Actions.Closes, 1);
    EXPECT_EQ(f.Actions.DialogShows, 0);
    EXPECT_EQ(f.Cursor.Reads, 0);
}

TEST(PointerReadings, AFailedReadingLeavesTheHandler) {
    // The exception policy ends the program; the handler must not swallow it or go on.
    TPointerFixture f;
    f.Cursor.Fails = true;
    EXPECT_THROW(FormMouseMove(f.Creature, LeftHeld), std::runtime_error);
    EXPECT_THROW(FormMouseMove(f.Creature, NoLeft), std::runtime_error);
    f.State.DragMode = 1;
    EXPECT_THROW(FormMouseUp(f.Creature), std::runtime_error);
}

// The pointer at one place for every reading until it moves again.
void PointerAt(TPointerFixture& f, TPoint p, int readings) {
    f.Cursor.Readings.assign(static_cast<std::size_t>(readings), p);
}

TEST(Drag, TheTickPlacesTheCreatureWhereThePointerTookItAndTheReleaseThrowsIt) {
    TPointerFixture f;
    Timer1Timer(f.Creature); // settled on the ground somewhere; the drag starts from here
    f.State.Behaviour = bhSitLeft;
    PointerAt(f, {100, 200}, 2);
    FormMouseMove(f.Creature, NoLeft);
    FormMouseDown(f.Creature, LeftHeld, f.Actions);

    const double startX = f.Window.FPosX;
    const double startY = f.Window.FPosY;
    const TRect before = f.Window.Bounds();
    PointerAt(f, {130, 160}, 4);
    FormMouseMove(f.Creature, LeftHeld);
    Timer1Timer(f.Creature);

    // Held: no physics, the frame for AnimFrame 0, the window moved by the pointer's motion.
    EXPECT_EQ(f.Window.FPosX, startX + 30);
    EXPECT_EQ(f.Window.FPosY, startY - 40);
    EXPECT_EQ(f.Window.Bounds().Left, before.Left + 30);
    EXPECT_EQ(f.Window.Bounds().Top, before.Top - 40);
    EXPECT_EQ(f.State.AnimFrame, 0);

    PointerAt(f, {180, 140}, 2); // 50 right, 20 up since the last handled move
    FormMouseUp(f.Creature);
    EXPECT_EQ(f.State.DragMode, 0);
    const double releasedX = f.Window.FPosX;
    Timer1Timer(f.Creature);
    EXPECT_GT(f.Window.FPosX, releasedX + 15); // thrown at 1 px per step, right
}

} // namespace
} // namespace quop::test
