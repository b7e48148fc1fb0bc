#pragma once
// The driver's test harness: cases, checks, waiting while the driver's own windows stay alive.

#include <functional>
#include <string>
#include <vector>

namespace e2e {

// Folders the rig prepared, each holding a copy of quop.exe.
struct TWorld {
    std::string Full;     // with data\data.dll and data\Rect.dat
    std::string NoModule; // without data\data.dll
    std::string NoBounds; // without data\Rect.dat
    std::string Work;     // results and the screenshot hand-shake
    int ScreenWidth = 0;
    int ScreenHeight = 0;
};

// Collects the failed expectations of one case.
class TCheck {
public:
    // Records a failure when the condition is false; returns the condition.
    bool Expect(bool condition, const std::string& what);
    bool Passed() const { return FFailures.empty(); }
    std::string Failures() const;

private:
    std::vector<std::string> FFailures;
};

struct TCase {
    const char* Name;
    std::function<void(const TWorld&, TCheck&)> Run;
};

// Waits, handling the driver's own messages meanwhile.
void Pump(int milliseconds);

// Waits up to the limit for the condition, checking every 10 ms; true when it held.
bool WaitFor(int milliseconds, const std::function<bool()>& condition);

// Asks the rig for a screenshot of the whole screen and waits for it (at most a few seconds).
void RequestScreenshot(const TWorld& world, const std::string& name);

std::vector<TCase> MotionCases();
std::vector<TCase> LifetimeCases();
std::vector<TCase> DialogCases();

} // namespace e2e
