#pragma once
// Windows for the creature's company: one of the driver's own that holds the focus, and a platform
// to stand on.

#include <string>

#include <windows.h>

namespace e2e {

class TOwnWindow {
public:
    // A plain window with a title bar.
    explicit TOwnWindow(RECT rect);
    ~TOwnWindow();
    TOwnWindow(const TOwnWindow&) = delete;
    TOwnWindow& operator=(const TOwnWindow&) = delete;

    HWND Handle() const { return FWindow; }

private:
    HWND FWindow = nullptr;
};

// A window of another process (the idle program) for the creature to stand on. Under Wine, while
// a window of the driver's own is shown the pointer's buttons no longer reach the creature.
class TPlatform {
public:
    TPlatform(const std::string& idleProgram, RECT rect);
    ~TPlatform();
    TPlatform(const TPlatform&) = delete;
    TPlatform& operator=(const TPlatform&) = delete;

    HWND Handle() const { return FWindow; }
    void MoveBy(int dx, int dy);
    int Top() const;

private:
    PROCESS_INFORMATION FInfo{};
    HWND FWindow = nullptr;
};

} // namespace e2e
