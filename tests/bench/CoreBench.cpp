// One tick of 20 motion steps on a scripted desktop with 50 windows: time, allocations, queries.

#include "desktop/Scale.h"
#include "tests/AllocationCount.h"
#include "tests/CreatureFixture.h"

#include <benchmark/benchmark.h>

namespace quop::test {
namespace {

void FiftyWindows(TScriptedDesktop& desktop) {
    for (int i = 0; i < 50; ++i) {
        const int left = (i * 97) % 1600;
        const int top = 100 + (i * 53) % 800;
        desktop.AddWindow({left, top, left + 300, top + 200}, i % 10 == 0 ? "TQuop" : "Window");
    }
}

void BM_Tick(benchmark::State& state) {
    TCreatureFixture f;
    f.Desktop.Width = 1920;
    f.Desktop.Height = 1080;
    FiftyWindows(f.Desktop);
    f.Desktop.RecordSounds = false;
    SeedRandom(1765774800);
    SetInitialState(f.Creature);
    for (int i = 0; i < 200; ++i) Timer1Timer(f.Creature); // settle past the first tick

    f.Desktop.Counts = {};
    long long allocations = 0;
    long long ticks = 0;
    for (auto _ : state) {
        const long long before = AllocationCount();
        Timer1Timer(f.Creature);
        allocations += AllocationCount() - before;
        ++ticks;
    }
    const double steps = static_cast<double>(ticks) * MotionStepsPerTick;
    state.counters["allocs/tick"] = static_cast<double>(allocations) / ticks;
    state.counters["pointQueries/step"] = f.Desktop.Counts.WindowFromPoint / steps;
    state.counters["rectReads/step"] = f.Desktop.Counts.GetWindowRect / steps;
    state.counters["classNames/tick"] = static_cast<double>(f.Desktop.Counts.GetClassName) / ticks;
}
BENCHMARK(BM_Tick);

// The worst step: riding is refused after a read, the feet probe finds and reads a window, both
// side probes find and read one; the chooser probes twenty points beside another creature.
void BM_WorstStepBudget(benchmark::State& state) {
    TCreatureFixture f;
    f.Desktop.Width = 1920;
    f.Desktop.Height = 1080;
    FiftyWindows(f.Desktop);
    int maxPoints = 0;
    int maxReads = 0;
    for (auto _ : state) {
        f.StandAt(700, 500);
        f.State.AnimRunning = true;
        f.State.AnimLength = 1000;
        f.State.OnGround = true;
        f.State.SupportWindow = f.Desktop.Windows.back().Handle;
        f.State.SupportRect = {-1000, -1000, 0, 0};
        f.Desktop.Counts = {};
        MotionStep(f.Creature);
        maxPoints = std::max(maxPoints, f.Desktop.Counts.WindowFromPoint);
        maxReads = std::max(maxReads, f.Desktop.Counts.GetWindowRect);
    }
    state.counters["maxPointQueries/step"] = maxPoints;
    state.counters["maxRectReads/step"] = maxReads;
}
BENCHMARK(BM_WorstStepBudget);

// A tick at 150 % on three monitors of unequal sizes, the desktop seen in logical pixels as the
// backends see it: what converting the monitors to logical pixels costs.
void BM_TickScaledOnThreeMonitors(benchmark::State& state) {
    TCreatureFixture f;
    f.Desktop.Monitors = {{0, 0, 2880, 1620}, {-1920, 300, 0, 1380}, {2880, 0, 6720, 2160}};
    FiftyWindows(f.Desktop);
    f.Desktop.RecordSounds = false;
    TScaledDesktop logical(f.Desktop, TScale(1.5));
    TCreature creature{f.State, f.Window, logical, f.Controls, f.Bounds};
    SeedRandom(1765774800);
    SetInitialState(creature);
    for (int i = 0; i < 200; ++i) Timer1Timer(creature);
    for (auto _ : state) Timer1Timer(creature);
}
BENCHMARK(BM_TickScaledOnThreeMonitors);

} // namespace
} // namespace quop::test

BENCHMARK_MAIN();
