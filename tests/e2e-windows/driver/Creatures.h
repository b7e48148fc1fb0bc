#pragma once
// Creature processes as the driver sees them: started from a prepared folder, found by their
// window class, watched, closed.

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

namespace e2e {

class TCreatureProcess {
public:
    // Starts folder\quop.exe with the arguments when given, and with the folder as working directory
    // or another one, as a shortcut's "Start in" or a prompt elsewhere gives it.
    explicit TCreatureProcess(const std::string& folder, const std::string& arguments = "",
                              const std::string& startIn = "");
    ~TCreatureProcess(); // ends the process if it still runs
    TCreatureProcess(const TCreatureProcess&) = delete;
    TCreatureProcess& operator=(const TCreatureProcess&) = delete;

    bool Started() const { return FInfo.hProcess != nullptr; }
    DWORD Id() const { return FInfo.dwProcessId; }
    HANDLE MainThread() const { return FInfo.hThread; }

    // The process's top-level windows of a class (and title, when given).
    std::vector<HWND> Windows(const char* className, const char* title = nullptr) const;
    // The creature's window once it exists; null when none appears within the (scaled) limit. A
    // process started on a busy machine takes its time.
    HWND WaitForCreature(int milliseconds = 30000) const;
    // The creature window's rectangle once the first tick has placed it.
    bool WaitForPlacement(int milliseconds = 10000) const;
    // What the driver sees of the process now, for a failed check: its top-level windows (class,
    // rectangle, shown or not) and whether it runs.
    std::string Seen() const;

    bool Running() const;
    // Waits for the end; false when the process still runs at the limit.
    bool WaitForExit(int milliseconds) const;
    DWORD ExitCode() const;
    // A system close request to the creature window.
    void Close() const;

private:
    PROCESS_INFORMATION FInfo{};
};

RECT RectOf(HWND window);
POINT CentreOf(const RECT& r);
std::string Text(const RECT& r);
std::string Text(POINT p);

// Waits until the creature's window has not moved for a few ticks.
bool WaitForStill(HWND creature, int milliseconds);

// The window that holds the pointer's capture in the creature's thread, if any.
HWND CaptureIn(HWND creature);

// Holds a thread of another process still for its lifetime; input for its windows waits meanwhile.
class THeldStill {
public:
    explicit THeldStill(DWORD threadId);
    ~THeldStill();
    THeldStill(const THeldStill&) = delete;
    THeldStill& operator=(const THeldStill&) = delete;

private:
    HANDLE FThread = nullptr;
};

// The resting frog's feet stand on the line it rests on (the screen bottom or a window top), or a
// few pixels above or below it, as the art's ground row and the landing band have it: its window's
// bottom lies in this band around the line.
inline constexpr int BandAbove = 6;
inline constexpr int BandBelow = 10;

// Once the creature rests on a line, holds its thread still (it cannot begin a hop meanwhile) and
// acts on its window's rectangle; false when it does not come to rest there within a few seconds.
// (Under load its ticks come far apart, and a creature in the air can keep its place between two
// of them as long as one at rest does between two looks.)
bool WhileResting(HWND creature, int line, const std::function<void(const RECT&)>& action);

// Where a press on the creature's window finds the frog's body in every resting pose, and from
// where the pointer can go 20 px to the right and stay on the frog in every pose it is held in
// (pure black pixels let the pointer through): 10 px left of the window's centre. The artwork
// tests keep this true.
POINT GripPoint(const RECT& window);

// Presses the left button at the grip point of the creature resting on a line, whose thread is held
// still from the look to the press so that it cannot hop away in between. True once the creature
// has taken the capture (its handler of the press ran). The button stays down.
bool Grab(HWND creature, int line);

// With the creature held, moves the pointer to a point in steps of up to 60 px, as a brisk hand
// would (off the window before the creature's next tick), and checks that the window follows and,
// from the second step on, keeps its place relative to the pointer exactly. On failure says what
// it saw.
bool DragTo(HWND creature, POINT to, std::string& failure);

// Clicks the left button a number of times in quick succession at the grip point of the creature
// resting on a line, whose thread is held still from the look to the last release. True once every
// click has been sent; what it did is the caller's to check.
bool ClickResting(HWND creature, int line, int clicks);

// Waits until the creature's window bottom lies in [low, high] and has not moved for a few ticks.
bool WaitForRest(HWND creature, int low, int high, int milliseconds);

} // namespace e2e
