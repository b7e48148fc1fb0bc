#pragma once
// One creature process under test: started from a folder of the test's choosing, its error output
// kept, ended by the test (by its process id) or by itself.

#include "tests/e2e-x11/E2eDesktop.h"

#include <filesystem>
#include <optional>
#include <string>

namespace quop::e2e {

class TCreatureProcess {
public:
    // Starts the program with the folder as its current directory.
    TCreatureProcess(const std::filesystem::path& program, const std::filesystem::path& folder);
    ~TCreatureProcess(); // kills it if it still runs
    TCreatureProcess(const TCreatureProcess&) = delete;
    TCreatureProcess& operator=(const TCreatureProcess&) = delete;

    int Pid() const { return FPid; }
    // The exit status once it has ended within the (scaled) time; nothing while it runs.
    std::optional<int> WaitExit(std::chrono::milliseconds limit);
    // "running" or how it ended, as it is now.
    std::string State();
    // What it wrote to stderr so far.
    std::string Errors() const;
    void Terminate();

private:
    bool Reaped();
    int FPid = -1;
    std::optional<int> FStatus;
    std::filesystem::path FErrors;
};

// What the driver sees of the creature now, for a failed check: its windows and where they are,
// the pointer, and the process.
std::string Seen(TE2eDesktop& desktop, TCreatureProcess& creature);

// Waits for the creature's window and for it to come to rest on a line: its bottom edge within
// a few pixels below `ground` on several looks in a row. Returns the window.
std::optional<xcb_window_t> WaitForRest(TE2eDesktop& desktop, TCreatureProcess& creature, int ground,
                                        std::chrono::milliseconds limit = std::chrono::seconds(20));

// Presses the left button on the creature and carries it to the point in single steps, the button
// still held at the end, once its window has followed; a few tries when the creature hopped away
// from under the press.
bool Carry(TE2eDesktop& desktop, xcb_window_t creature, TPoint to);

// Waits until the creature's feet are on a (moving) line on two looks in a row.
bool WaitForStand(TE2eDesktop& desktop, xcb_window_t creature, const std::function<int()>& ground,
                  std::chrono::milliseconds limit);

// Waits until the creature's window keeps its place on several looks in a row.
bool WaitForStill(TE2eDesktop& desktop, xcb_window_t creature, std::chrono::milliseconds limit);

// Whether the creature's feet are on that line now.
bool StandsOn(TE2eDesktop& desktop, xcb_window_t creature, int ground);

std::string Text(const TRect& r);
std::string Text(TPoint p);

} // namespace quop::e2e
