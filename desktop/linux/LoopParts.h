#pragma once
// What both Linux event loops are made of besides their display: the system's close requests as a
// descriptor to wait on, the clock the ticks fall on, and the creature as the scheduler's host.

#include "desktop/TickScheduler.h"

namespace quop {

// Blocks SIGINT, SIGTERM and SIGHUP and returns a descriptor that reports them; throws
// std::system_error when the system gives none.
int OpenCloseSignals();

// Whether a close request came since the last call; reads every one that waits.
bool TakeCloseSignals(int descriptor);

// The monotonic clock, in the scheduler's unit.
TTickTime TickClockNow();

// The scheduler's ticks are the creature's.
template <class TCreatureOfBackend> class TCreatureTicks final : public TTickHost {
public:
    explicit TCreatureTicks(TCreatureOfBackend& quop) : FQuop(quop) {}
    void Tick() override { FQuop.Timer1Timer(); }
    void QuietTick() override { FQuop.QuietTimer1Timer(); }
    int QuietTicksAhead(int limit) override { return FQuop.QuietTicksAhead(limit); }

private:
    TCreatureOfBackend& FQuop;
};

} // namespace quop
