#pragma once
// One creature on a scripted desktop.

#include "core/Creature.h"
#include "core/Random.h"
#include "tests/ScriptedDesktop.h"

#include <initializer_list>

namespace quop::test {

// A frog 56 px wide and 36 px tall standing on cell row 82, like the artwork's: its window ends
// 28 px either side of the centre, so the side probes at 30 px look past it.
inline constexpr TRect FrogFrame{36, 46, 92, 82};

struct TCreatureFixture {
    TScriptedDesktop Desktop;
    TScriptedCreatureWindow Window{Desktop};
    TPlainControls Controls;
    TCreatureState State;
    TFrameBoundsTable Bounds = AllFrames(FrogFrame);
    TCreature Creature{State, Window, Desktop, Controls, Bounds};

    static TFrameBoundsTable AllFrames(TRect frame) {
        TFrameBoundsTable table;
        table.Rects.fill(frame);
        return table;
    }

    // The creature at a point after its first tick, its window placed as the animation places it.
    void StandAt(double x, double y) {
        Window.FPosX = x;
        Window.FPosY = y;
        Window.FAnchorX = CellAnchor;
        Window.FAnchorY = CellAnchor;
        Window.FCellRect = {0, 0, CellSize, CellSize};
        Window.SetBounds(Trunc(FrogFrame.Left + x - CellAnchor), Trunc(FrogFrame.Top + y - CellAnchor),
                         FrogFrame.Right - FrogFrame.Left, FrogFrame.Bottom - FrogFrame.Top);
        Window.FShownFrame = FrogFrame;
        Window.FFrameShown = true;
        State.FirstTickPending = false;
    }

    // Bottom edge of the creature's window, where the feet probe looks 3 px below.
    int WindowBottom() const { return Window.Bounds().Bottom; }
};

struct TDraw {
    std::int32_t N;
    std::int32_t R;
};

// Seeds the generator so that the next draws give the wanted values, so a test can pick the
// branches the draws take.
inline std::uint32_t SeedDrawingAll(std::initializer_list<TDraw> draws) {
    for (std::uint32_t seed = 1;; ++seed) {
        SeedRandom(seed);
        bool all = true;
        for (const TDraw& d : draws) all = all && RandomBelow(d.N) == d.R;
        if (all) {
            SeedRandom(seed);
            return seed;
        }
    }
}

inline std::uint32_t SeedDrawing(std::int32_t n, std::int32_t r) {
    return SeedDrawingAll({{n, r}});
}

} // namespace quop::test
