#pragma once
// Time in the end-to-end cases. Every wait is for a condition, up to a deadline that is generous on
// a quiet machine and grows with QUOP_E2E_TIME_SCALE (default 1) for a busy one.

#include <chrono>
#include <functional>

namespace quop::e2e {

// QUOP_E2E_TIME_SCALE as a factor of at least 1 (a value that is not a number counts as 1).
double TimeScale();

// A deadline or a stretch of watching for something that must not happen, scaled.
std::chrono::milliseconds Scaled(std::chrono::milliseconds time);

// Polls the predicate every 50 ms until it holds or the scaled limit is up; true when it held.
bool WaitFor(std::chrono::milliseconds limit, const std::function<bool()>& predicate);

// A pause that paces input as a hand would; never a wait for something to happen.
void Sleep(std::chrono::milliseconds time);

} // namespace quop::e2e
