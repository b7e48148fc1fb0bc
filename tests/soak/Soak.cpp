// A simulated week on a desktop that never keeps still (Churn.h, Hand.h), with one creature or
// several that see each other's windows, each with its own generator as each is its own process.
// Every motion step and tick is checked (Watch.h); a fault stops the run and prints the command
// that replays it with a trace. At the end: the table of behaviours, the landings, the longest rest
// and the longest flight.
//
//   quop_soak [--seed S] [--ticks N] [--frogs K] [--trace FROM:TO]

#include "assets/FrameBoundsFile.h"
#include "core/Random.h"
#include "tests/AllocationCount.h"
#include "tests/CreatureFixture.h"
#include "tests/soak/Churn.h"
#include "tests/soak/Frog.h"
#include "tests/soak/Hand.h"
#include "tests/soak/Watch.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace quop::soak {
namespace {

constexpr double TicksPerSecond = 1000.0 / TickIntervalMs;
constexpr long MemoryGrowthAllowed = 4L << 20; // bytes, from a tenth of the run to its end

const char* const BehaviourNames[BehaviourSlots] = {"sit left",
                                                    "sit right",
                                                    "middle pose",
                                                    "hop left",
                                                    "hop right",
                                                    "leap left",
                                                    "leap right",
                                                    "croak left",
                                                    "croak right",
                                                    "turn mid from left",
                                                    "turn mid from right",
                                                    "turn left from mid",
                                                    "turn right from mid",
                                                    nullptr,
                                                    nullptr,
                                                    "middle sequence"};

struct TOptions {
    std::uint64_t Seed = 0;
    std::int64_t Ticks = 20000;
    int Frogs = 1;
    std::int64_t TraceFrom = -1, TraceTo = -1;
};

bool ParseOptions(int argc, char** argv, TOptions& o) {
    o.Seed = std::random_device{}();
    if (argc % 2 == 0) return false;
    try {
        for (int i = 1; i + 1 < argc; i += 2) {
            const std::string name = argv[i], value = argv[i + 1];
            if (name == "--seed") {
                o.Seed = std::stoull(value);
            } else if (name == "--ticks") {
                o.Ticks = std::stoll(value);
            } else if (name == "--frogs") {
                o.Frogs = std::stoi(value);
            } else if (name == "--trace") {
                const std::size_t colon = value.find(':');
                o.TraceFrom = std::stoll(value.substr(0, colon));
                o.TraceTo = colon == std::string::npos ? o.TraceFrom : std::stoll(value.substr(colon + 1));
            } else {
                return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    return o.Frogs >= 1 && o.Ticks >= 1;
}

// The frame bounds of the generated art where the build made it, else the fixture's sitting frog.
TFrameBoundsTable FrameBoundsOfTheArt() {
#ifdef QUOP_DATA_DIR
    const std::filesystem::path file = std::filesystem::path(QUOP_DATA_DIR) / "Rect.dat";
    if (std::filesystem::exists(file)) return LoadFrameBounds(file);
#endif
    return test::TCreatureFixture::AllFrames(test::FrogFrame);
}

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Now and then a box is ticked or unticked, or a control-panel button pressed, in some dialog.
void TouchTheSettings(std::vector<std::unique_ptr<TFrog>>& frogs, TChurn& churn) {
    const auto any = [&]() -> TFrog& {
        return *frogs[static_cast<std::size_t>(churn.Between(0, static_cast<int>(frogs.size()) - 1))];
    };
    if (churn.Chance(1.0 / 1500)) {
        constexpr TOption options[] = {TOption::cHang, TOption::cMegm, TOption::cHit, TOption::cNemegym,
                                       TOption::cNemsemmi};
        bool& box = any().Controls.Option(options[churn.Between(0, 4)]);
        box = !box;
    }
    if (churn.Chance(1.0 / 3000))
        any().Controls.Button(static_cast<TPanelButton>(churn.Between(0, 4))) = true;
}

void Trace(std::int64_t tick, const TChurn& churn, const THand& hand,
           const std::vector<std::unique_ptr<TFrog>>& frogs) {
    std::printf("tick %" PRId64 ": desktop: %s; hand: %s\n", tick, churn.Said().c_str(), hand.Said.c_str());
    std::printf("  monitors:");
    for (const TRect& m : frogs.front()->Window.Desktop.Monitors)
        std::printf(" (%d,%d,%d,%d)", m.Left, m.Top, m.Right, m.Bottom);
    std::printf("\n");
    for (std::size_t i = 0; i < frogs.size(); ++i) {
        const TFrog& f = *frogs[i];
        const TRect b = f.Window.Rect;
        std::printf("  frog %zu: behaviour %d frame %d/%d%s at (%.3f, %.3f) v (%.4f, %.4f) %s on %" PRIuPTR
                    " drag %d window (%d,%d,%d,%d)\n",
                    i, int(f.State.Behaviour), f.State.AnimFrame, f.State.AnimLength,
                    f.State.AnimRunning ? " running" : "", f.Window.FPosX, f.Window.FPosY, f.State.VX,
                    f.State.VY, f.State.OnGround ? "ground" : "air", f.State.SupportWindow, f.State.DragMode,
                    b.Left, b.Top, b.Right, b.Bottom);
    }
}

int Fault(const char* program, const TOptions& o, std::int64_t tick, const std::string& what) {
    const auto seconds = static_cast<std::int64_t>(static_cast<double>(tick) / TicksPerSecond);
    std::printf(
        "FAULT at tick %" PRId64 " (day %" PRId64 ", %02" PRId64 ":%02" PRId64 ":%02" PRId64 "): %s\n", tick,
        seconds / 86400 + 1, seconds / 3600 % 24, seconds / 60 % 60, seconds % 60, what.c_str());
    std::printf("replay: %s --seed %" PRIu64 " --frogs %d --ticks %" PRId64 " --trace %" PRId64 ":%" PRId64
                "\n",
                program, o.Seed, o.Frogs, tick + 1, std::max<std::int64_t>(0, tick - 40), tick);
    return 1;
}

void Report(const TTally& t, std::int64_t ticks, int frogs) {
    std::int64_t starts = 0, time = 0;
    for (int b = 0; b < BehaviourSlots; ++b) {
        starts += t.Starts[b];
        time += t.Ticks[b];
    }
    std::printf("| behaviour | starts | share of starts | share of time |\n|---|---:|---:|---:|\n");
    for (int b = 0; b < BehaviourSlots; ++b) {
        if (!IsBehaviour(b)) continue;
        std::printf("| %s | %" PRId64 " | %.1f %% | %.1f %% |\n", BehaviourNames[b], t.Starts[b],
                    100.0 * t.Starts[b] / std::max<std::int64_t>(starts, 1),
                    100.0 * t.Ticks[b] / std::max<std::int64_t>(time, 1));
    }
    const std::int64_t landings =
        t.Landings[ldMonitorBottom] + t.Landings[ldWindowTop] + t.Landings[ldOtherCreature];
    const auto share = [&](TLanding l) {
        return 100.0 * t.Landings[l] / std::max<std::int64_t>(landings, 1);
    };
    std::printf("\nlandings: %" PRId64 " on monitor bottoms (%.1f %%), %" PRId64
                " on window tops (%.1f %%), %" PRId64 " on other frogs (%.1f %%)\n",
                t.Landings[ldMonitorBottom], share(ldMonitorBottom), t.Landings[ldWindowTop],
                share(ldWindowTop), t.Landings[ldOtherCreature], share(ldOtherCreature));
    std::printf("longest rest %.1f s, longest flight %.1f s\n", t.LongestRest / TicksPerSecond,
                t.LongestFlight / TicksPerSecond);
    std::printf("invariants: none broken in %" PRId64 " ticks x %d frog(s)\n", ticks, frogs);
}

int Run(const char* program, const TOptions& o) {
    std::printf("quop soak: seed %" PRIu64 ", %d frog(s), %" PRId64 " ticks (%.2f days at 20 ticks/s)\n",
                o.Seed, o.Frogs, o.Ticks, static_cast<double>(o.Ticks) / TicksPerSecond / 86400);
    std::fflush(stdout);
    test::TScriptedDesktop desktop;
    desktop.RecordSounds = false;
    const TFrameBoundsTable bounds = FrameBoundsOfTheArt();
    TChurn churn(desktop, o.Seed);
    std::vector<std::unique_ptr<TFrog>> frogs;
    // Processes started within the same second, each with its own process id.
    for (int i = 0; i < o.Frogs; ++i)
        frogs.push_back(std::make_unique<TFrog>(
            desktop, bounds, ClockSeed(static_cast<std::int64_t>(o.Seed), 1000U + unsigned(i))));
    THand hand(desktop, churn);

    const auto started = std::chrono::steady_clock::now();
    long residentAtATenth = 0;
    for (std::int64_t tick = 0; tick < o.Ticks; ++tick) {
        const bool tracing = tick >= o.TraceFrom && tick <= o.TraceTo;
        churn.Describe = tracing;
        hand.Said.clear();
        churn.Tick();
        hand.Tick(frogs);
        TouchTheSettings(frogs, churn);
        const long long before = test::AllocationCount();
        for (auto& f : frogs) f->Tick();
        const long long allocated = test::AllocationCount() - before;
        if (tracing) Trace(tick, churn, hand, frogs);

        for (std::size_t i = 0; i < frogs.size(); ++i)
            if (!frogs[i]->Watch.Fault().empty())
                return Fault(program, o, tick, "frog " + std::to_string(i) + " " + frogs[i]->Watch.Fault());
        if (tick > 0 && allocated != 0)
            return Fault(program, o, tick, "the creatures' tick allocated memory");
        if (desktop.Windows.size() > frogs.size() + TChurn::MostWindows || !desktop.Sounds.empty() ||
            desktop.Shown.size() != frogs.size() || !desktop.Opened.empty())
            return Fault(program, o, tick, "the desktop's containers grew");
        if (tick == o.Ticks / 10) residentAtATenth = ResidentBytes();
    }
    const long resident = ResidentBytes();
    if (resident > residentAtATenth + MemoryGrowthAllowed)
        return Fault(program, o, o.Ticks - 1,
                     "memory grew from " + std::to_string(residentAtATenth) + " to " +
                         std::to_string(resident) + " bytes");

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    TTally all;
    for (const auto& f : frogs) all.Add(f->Watch.Tally());
    Report(all, o.Ticks, o.Frogs);
    std::printf("memory: %.1f MB resident at a tenth of the run, %.1f MB at its end; run took %.0f s (%.0f "
                "ticks/s)\n",
                residentAtATenth / 1048576.0, resident / 1048576.0, seconds,
                static_cast<double>(o.Ticks) / seconds);
    return 0;
}

} // namespace
} // namespace quop::soak

int main(int argc, char** argv) {
    quop::soak::TOptions options;
    if (!quop::soak::ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seed S] [--ticks N] [--frogs K] [--trace FROM:TO]\n", argv[0]);
        return 2;
    }
    return quop::soak::Run(argv[0], options);
}
