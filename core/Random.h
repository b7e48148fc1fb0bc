#pragma once
// The process's one pseudo-random source.

#include <cstdint>

namespace quop {

// Seeds the generator; the program passes ClockSeed, once, at start-up.
void SeedRandom(std::uint32_t seed);

// The calendar time in whole seconds mixed with the process id: processes started within the same
// second would otherwise draw the same sequence, live identical lives and pile on one spot.
std::uint32_t ClockSeed(std::int64_t seconds, std::uint32_t processId);

// Uniform integer in [0, n). For n <= 0 returns 0 and draws nothing.
std::int32_t RandomBelow(std::int32_t n);

// The raw generator state, so tests can check that a call drew nothing.
std::uint64_t RandomState();

// Puts back a state RandomState gave: draws made to look ahead are taken back.
void SetRandomState(std::uint64_t state);

} // namespace quop
