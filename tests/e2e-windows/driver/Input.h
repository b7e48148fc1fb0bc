#pragma once
// Injected pointer input. A warp is seen by the programs a moment later, so every move is a
// single step followed by a short wait.

#include <windows.h>

namespace e2e {

void MoveTo(POINT p);
void LeftDown();
void LeftUp();
void Click(POINT p);
// With the button held, moves in steps of at most 10 pixels to a point, each followed by a wait of
// about a tick, so the dragged creature keeps up and the pointer stays on it; no release.
void DragTo(POINT to);

} // namespace e2e
