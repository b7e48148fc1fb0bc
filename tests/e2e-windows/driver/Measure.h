#pragma once
// Whole-process cost of one creature beside an idle program of the same kind: CPU time and peak
// working set over a stretch of time. A measurement for people, not a test.

#include "Harness.h"

namespace e2e {

// Writes WORK\measure.txt; 0 when both programs ran the whole time.
int Measure(const TWorld& world, int seconds);

} // namespace e2e
