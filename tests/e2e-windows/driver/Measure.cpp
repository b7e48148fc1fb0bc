#include "Measure.h"

#include <fstream>
#include <string>

#include <windows.h>

#include <psapi.h> // after windows.h, which it needs

namespace e2e {

namespace {

struct TCost {
    bool Ran = false;
    double CpuSeconds = 0;
    double PeakWorkingSetMiB = 0;
};

double Seconds(const FILETIME& t) {
    return static_cast<double>((static_cast<ULONGLONG>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
}

TCost CostOf(HANDLE process) {
    TCost cost;
    FILETIME created, exited, kernel, user;
    cost.Ran = ::WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    if (::GetProcessTimes(process, &created, &exited, &kernel, &user))
        cost.CpuSeconds = Seconds(kernel) + Seconds(user);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (::GetProcessMemoryInfo(process, &counters, sizeof counters))
        cost.PeakWorkingSetMiB = static_cast<double>(counters.PeakWorkingSetSize) / (1024.0 * 1024.0);
    return cost;
}

bool Start(const std::string& program, const std::string& folder, PROCESS_INFORMATION& info) {
    std::string commandLine = "\"" + program + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    return ::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &info);
}

} // namespace

int Measure(const TWorld& world, int seconds) {
    PROCESS_INFORMATION creature{}, idle{};
    const bool started = Start(world.Full + "\\quop.exe", world.Full, creature) &&
                         Start(world.Work + "\\idle.exe", world.Work, idle);
    Pump(seconds * 1000);
    const TCost creatureCost = started ? CostOf(creature.hProcess) : TCost{};
    const TCost idleCost = started ? CostOf(idle.hProcess) : TCost{};
    std::ofstream out(world.Work + "\\measure.txt", std::ios::binary);
    auto line = [&](const char* name, const TCost& c) {
        out << name << ": " << (c.Ran ? "ran" : "NOT RUNNING") << ", CPU " << c.CpuSeconds << " s over "
            << seconds << " s, peak working set " << c.PeakWorkingSetMiB << " MiB\n";
    };
    line("creature", creatureCost);
    line("idle", idleCost);
    for (PROCESS_INFORMATION* p : {&creature, &idle}) {
        if (p->hProcess == nullptr) continue;
        ::TerminateProcess(p->hProcess, 0);
        ::CloseHandle(p->hThread);
        ::CloseHandle(p->hProcess);
    }
    return creatureCost.Ran && idleCost.Ran ? 0 : 1;
}

} // namespace e2e
