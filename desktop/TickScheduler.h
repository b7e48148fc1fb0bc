#pragma once
// When the 50 ms ticks run. A tick that changes nothing anyone can see or hear need not run on
// time: the loop sleeps through a run of such quiet ticks and wakes for the first tick that
// changes something, or earlier for an event. Before an event changes what the ticks see, the
// quiet ticks due by then run, late, against the desktop as it was; so the ticks' results are the
// same as ticking every 50 ms, and everything they show or play still happens on time.

#include <chrono>

namespace quop {

// Moments on the loop's clock.
using TTickTime = std::chrono::nanoseconds;
inline constexpr TTickTime TickPeriod = std::chrono::milliseconds(50);

// What the scheduler runs.
class TTickHost {
public:
    virtual ~TTickHost() = default;
    // A tick on time: what happened on the desktop since the last one comes in first.
    virtual void Tick() = 0;
    // A tick known to change nothing, run late against the desktop as it was.
    virtual void QuietTick() = 0;
    // How many of the ticks after the last one run would change nothing, at most limit.
    virtual int QuietTicksAhead(int limit) = 0;
};

class TTickScheduler {
public:
    // The ticks fall on whole periods of the clock, the first one after start. Every creature's
    // loop uses the same clock, so a crowd's ticks come at the same moments and the X server takes
    // their requests in one wake-up instead of one each.
    TTickScheduler(TTickHost& host, TTickTime start) : FHost(host), FDue(PeriodAfter(start)) {}

    // Before anything at `now` can change what the ticks see: the quiet ticks due by then run.
    void CatchUp(TTickTime now);
    // An event changed the creature or its desktop: the next ticks are looked at anew.
    void Changed() { FQuietKnown = false; }
    // Runs the quiet ticks due by now and then the tick due, if one is. A late tick is not made up
    // for: the next one is the next whole period after it. Returns whether a tick ran on time.
    bool RunDue(TTickTime now);
    // When the next tick that may change something is due, looking at most `limit` ticks ahead.
    TTickTime NextWake(int limit);
    // When the next tick is due.
    TTickTime NextDue() const { return FDue; }
    // Ticks run so far, on time or late.
    long long TicksRun() const { return FTicksRun; }

private:
    static TTickTime PeriodAfter(TTickTime t) { return (t / TickPeriod + 1) * TickPeriod; }

    TTickHost& FHost;
    TTickTime FDue; // of the next tick
    bool FQuietKnown = false;
    int FQuiet = 0; // ticks from the next one on known to change nothing
    long long FTicksRun = 0;
};

} // namespace quop
