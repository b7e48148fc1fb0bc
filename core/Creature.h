#pragma once
// The creature's simulation: constructor state, tick, motion step, behaviour chooser, animation.

#include "core/Controls.h"
#include "core/CreatureState.h"
#include "core/CreatureWindow.h"
#include "core/Desktop.h"
#include "core/Sprites.h"

#include <cstdint>

namespace quop {

inline constexpr int MotionStepsPerTick = 20;
inline constexpr int TickIntervalMs = 50;
inline constexpr char CreatureClassName[] = "TQuop";

// Everything one creature's simulation touches.
struct TCreature {
    TCreatureState& State;
    TCreatureWindow& Window;
    TDesktop& Desktop;
    TDialogControls& Controls;
    const TFrameBoundsTable& FrameBoundsTable;
};

// The constructor's last steps: start below the screen, in mid-hop up and to the left. The first
// random draw of the process.
void SetInitialState(TCreature& creature);

// The 50 ms tick.
void Timer1Timer(TCreature& creature);

// One physics sub-step; 20 make a tick.
void MotionStep(TCreature& creature);

// Velocities, length and croak of the behaviour just chosen.
void StartAnimation(TCreature& creature);

// Sets Behaviour to the next behaviour.
void ChooseBehaviour(TCreature& creature);

// Advances the animation, shows its frame and places the window around it.
void Animate(TCreature& creature);

struct TFrameChoice {
    TStrip Strip;
    int Frame;
};
// The frame a behaviour shows at a given animation tick.
TFrameChoice FrameFor(TBehaviour behaviour, std::int32_t animFrame);

// A double to an integer, toward zero, kept inside the 32-bit range.
std::int32_t Trunc(double value);

// The rectangle SetBounds describes (left, top, left + width, top + height), each edge kept inside
// the 32-bit range.
TRect BoundsRect(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

// The window's bounds around the creature's present position when it shows a frame of these cell
// bounds: where the animation places it.
TRect PlacedBounds(const TCreatureWindow& window, const TRect& frame);

// The window's bottom edge as it would be placed now, with the frame it shows: the feet stay under
// the creature while it moves within a tick.
std::int32_t BottomNow(const TCreatureWindow& window);

// Where the feet probe looks: under the centre, 3 px below the window's bottom as it would be
// placed now.
TPoint FeetPoint(const TCreatureWindow& window);

} // namespace quop
