#pragma once
// The process's one pseudo-random source.

#include <cstdint>

namespace quop {

// Seeds the generator; the program passes the calendar time in whole seconds, so processes started
// within the same second draw the same sequence.
void SeedRandom(std::uint32_t seed);

// Uniform integer in [0, n). For n <= 0 returns 0 and draws nothing.
std::int32_t RandomBelow(std::int32_t n);

// The raw generator state, so tests can check that a call drew nothing.
std::uint64_t RandomState();

// Puts back a state RandomState gave: draws made to look ahead are taken back.
void SetRandomState(std::uint64_t state);

} // namespace quop
