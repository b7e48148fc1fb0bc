#pragma once
// Pointer input as a user's hand gives it: the rig moves the X pointer and presses its buttons
// (XTest), and Wine turns that into the programs' input; a press holds the X pointer for the
// window pressed until the release. Input made inside Wine (SendInput, mouse_event, SetCursorPos)
// does not serve a drag: Wine delivers it to the window under the point although the creature holds
// the capture (its server heeds only the foreground thread's capture, and the creature never takes
// the foreground), and each such move warps the X pointer inside a pointer grab whose crossing
// events make other Wine processes report the position from before the warp, at times for good.
// The rig runs the driver from the work folder, where the requests go.

#include <windows.h>

namespace e2e {

// Moves the pointer in one step and gives the programs a moment to see it.
void MoveTo(POINT p);
// Where the last move put the pointer.
POINT PointerAt();
// Presses or releases the left button where the pointer is, and waits until Wine has seen it.
void LeftDown();
void LeftUp();
// Presses or releases the left button without waiting: for a caller that holds the receiving
// thread still, which Wine's sight of the button waits for.
void SendLeft(bool down);
// Clicks the left button a number of times in quick succession, without waiting.
void SendClicks(int count);
// Releases the left button if a case left it down.
void ReleaseLeft();

} // namespace e2e
