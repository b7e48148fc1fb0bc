#pragma once
// The driver's test harness: cases, checks, waiting while the driver's own windows stay alive.

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// Folders the rig prepared, each holding a copy of quop.exe.
struct TWorld {
    std::string Full;      // with data\data.dll and data\Rect.dat
    std::string NoModule;  // without data\data.dll
    std::string NoBounds;  // without data\Rect.dat
    std::string Elsewhere; // a current folder other than the program's, with no data in it
    std::string Work;      // results and the screenshot hand-shake
    int ScreenWidth = 0;
    int ScreenHeight = 0;
};

// Collects the failed expectations of one case.
class TCheck {
public:
    // Records a failure when the condition is false; returns the condition.
    bool Expect(bool condition, const std::string& what);
    // The same, adding on failure what the driver saw last (asked only then).
    bool Expect(bool condition, const std::string& what, const std::function<std::string()>& seen);
    bool Passed() const { return FFailures.empty(); }
    std::string Failures() const;

private:
    std::vector<std::string> FFailures;
};

struct TCase {
    const char* Name;
    std::function<void(const TWorld&, TCheck&)> Run;
};

// QUOP_E2E_TIME_SCALE (which Wine passes on from the rig) as a factor of at least 1; a value that
// is not a number counts as 1. Every deadline of the cases grows by it, for a busy machine.
double TimeScale();
// A deadline, or a stretch of watching for something that must not happen, scaled.
int Scaled(int milliseconds);

// Waits, handling the driver's own messages meanwhile: pacing, never a wait for something to happen.
void Pump(int milliseconds);

// Waits up to the scaled limit for the condition, checking every 10 ms; true when it held.
bool WaitFor(int milliseconds, const std::function<bool()>& condition);

// Asks the rig for a screenshot of the whole screen and waits for it (up to a scaled deadline).
void RequestScreenshot(const TWorld& world, const std::string& name);

std::vector<TCase> MotionCases();
std::vector<TCase> LifetimeCases();
std::vector<TCase> DialogCases();
std::vector<TCase> DropCases();
std::vector<TCase> StartCases();
std::vector<TCase> AfterDialogCases();
// Only on a desktop of two monitors (the rig's "monitors" run).
std::vector<TCase> MonitorCases();

} // namespace e2e
