#include "desktop/TickScheduler.h"

#include <algorithm>

namespace quop {

void TTickScheduler::CatchUp(TTickTime now) {
    while (FQuietKnown && FQuiet > 0 && FDue <= now) {
        FHost.QuietTick();
        --FQuiet;
        ++FTicksRun;
        FDue += TickPeriod;
    }
}

bool TTickScheduler::RunDue(TTickTime now) {
    CatchUp(now);
    if (FDue > now) return false;
    FQuietKnown = false;
    FHost.Tick();
    ++FTicksRun;
    FDue += TickPeriod;
    if (FDue <= now) FDue = PeriodAfter(now);
    return true;
}

TTickTime TTickScheduler::NextWake(int limit) {
    if (!FQuietKnown) {
        FQuiet = limit > 0 ? FHost.QuietTicksAhead(limit) : 0;
        FQuietKnown = true;
    }
    return FDue + TickPeriod * std::max(0, std::min(FQuiet, limit));
}

} // namespace quop
