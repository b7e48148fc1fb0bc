#pragma once
// Whether the next ticks would change anything anyone can see or hear. They run on copies of the
// creature (its state, its window's position fields, the random generator) against the desktop as
// it is now; nothing real is touched and the generator is left as it was. A loop that knows the
// next ticks are quiet may sleep through them and run them later, before anything on the desktop
// changes, with the same results.

#include "core/Creature.h"

namespace quop {

// The platform's creature window, asked whether a placement would change what it shows.
class TShowJudge {
public:
    virtual ~TShowJudge() = default;
    // Whether frame k of the strip at these bounds, with the creature at the position the fields
    // hold, shows anything other than what the window shows now (pixels, outline or place).
    virtual bool ShowsChange(const TCreatureWindow& fields, TStrip strip, int k,
                             const TRect& bounds) const = 0;
};

// How many of the ticks after the last one run would change nothing, counting at most limit. The
// first tick is never quiet: it shows the window and loads the settings.
int QuietTicksAhead(TCreature& creature, const TShowJudge& judge, int limit);

} // namespace quop
