// The Windows end-to-end driver. Runs inside a Wine virtual desktop, which returns no exit code, so
// it writes its results to a file: one line per case and "N passed, M failed".
//
//   driver.exe WORK [PART]     runs every case (or those whose name holds PART); folders full,
//                              no-module, no-bounds under WORK
//   driver.exe WORK measure S  runs one creature and the idle program S seconds, writes measure.txt
//   driver.exe WORK monitors [PART]  runs the cases for a desktop of two monitors without Wine's
//                                    virtual desktop (or those whose name holds PART)

#include "Harness.h"
#include "Input.h"
#include "Measure.h"

#include <fstream>
#include <string>
#include <vector>

#include <windows.h>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    // Rectangles as the creature sees them, in physical pixels at every resolution a case sets.
    if (!::SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) ::SetProcessDPIAware();
    e2e::TWorld world;
    world.Work = argv[1];
    world.Full = world.Work + "\\full";
    world.NoModule = world.Work + "\\no-module";
    world.NoBounds = world.Work + "\\no-bounds";
    world.Elsewhere = world.Work + "\\started elsewhere";
    world.ScreenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    world.ScreenHeight = ::GetSystemMetrics(SM_CYSCREEN);

    if (argc >= 4 && std::string(argv[2]) == "measure") return e2e::Measure(world, std::stoi(argv[3]));

    // The two-monitor cases run alone, on their own desktop.
    const bool monitors = argc >= 3 && std::string(argv[2]) == "monitors";
    const int partAt = monitors ? 3 : 2;
    const std::string only = argc > partAt ? argv[partAt] : "";
    std::ofstream results(world.Work + "\\results.txt", std::ios::binary);
    int passed = 0;
    int failed = 0;
    const std::vector<std::vector<e2e::TCase>> groups =
        monitors ? std::vector<std::vector<e2e::TCase>>{e2e::MonitorCases(), e2e::AfterDialogCases()}
                 : std::vector<std::vector<e2e::TCase>>{e2e::MotionCases(),   e2e::DropCases(),
                                                        e2e::LifetimeCases(), e2e::StartCases(),
                                                        e2e::DialogCases(),   e2e::AfterDialogCases()};
    for (const auto& cases : groups) {
        for (const e2e::TCase& c : cases) {
            if (std::string(c.Name).find(only) == std::string::npos) continue;
            // For the rig, should the whole run outlast its deadline: the case that was running.
            std::ofstream(world.Work + "\\running.txt", std::ios::binary) << c.Name << "\n";
            e2e::TCheck check;
            c.Run(world, check);
            // A failed case may leave the button down; the next one starts clean.
            e2e::ReleaseLeft();
            if (check.Passed()) {
                ++passed;
                results << "PASS " << c.Name << "\n";
            } else {
                ++failed;
                results << "FAIL " << c.Name << ": " << check.Failures() << "\n";
            }
            results.flush();
        }
    }
    results << passed << " passed, " << failed << " failed\n";
    return failed == 0 ? 0 : 1;
}
