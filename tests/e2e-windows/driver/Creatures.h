#pragma once
// Creature processes as the driver sees them: started from a prepared folder, found by their
// window class, watched, closed.

#include <string>
#include <vector>

#include <windows.h>

namespace e2e {

class TCreatureProcess {
public:
    // Starts folder\quop.exe with the folder as working directory.
    explicit TCreatureProcess(const std::string& folder);
    ~TCreatureProcess(); // ends the process if it still runs
    TCreatureProcess(const TCreatureProcess&) = delete;
    TCreatureProcess& operator=(const TCreatureProcess&) = delete;

    bool Started() const { return FInfo.hProcess != nullptr; }
    DWORD Id() const { return FInfo.dwProcessId; }
    HANDLE MainThread() const { return FInfo.hThread; }

    // The process's top-level windows of a class (and title, when given).
    std::vector<HWND> Windows(const char* className, const char* title = nullptr) const;
    // The creature's window once it exists; null when none appears within the limit.
    HWND WaitForCreature(int milliseconds) const;
    // The creature window's rectangle once the first tick has placed it.
    bool WaitForPlacement(int milliseconds) const;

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

// Waits until the creature's window has not moved for a few ticks.
bool WaitForStill(HWND creature, int milliseconds);

// Presses the left button on the resting creature and checks that it follows a first small move;
// tries again (the creature may have just started a hop, or the press met a transparent pixel) up
// to six times. The button stays down.
bool Grab(HWND creature);

// Waits until the creature's window bottom lies in [low, high] and has not moved for a few ticks.
bool WaitForRest(HWND creature, int low, int high, int milliseconds);

} // namespace e2e
