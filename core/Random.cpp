#include "core/Random.h"

namespace quop {

namespace {

// PCG32 (XSH RR): small, fast and well studied; the same sequence on every platform.
constexpr std::uint64_t Multiplier = 6364136223846793005ULL;
constexpr std::uint64_t Increment = 1442695040888963407ULL;

std::uint64_t State = 0;

std::uint32_t Next() {
    const std::uint64_t old = State;
    State = old * Multiplier + Increment;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rot = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rot) | (xorshifted << ((32U - rot) & 31U));
}

} // namespace

void SeedRandom(std::uint32_t seed) {
    State = 0;
    Next();
    State += seed;
    Next();
}

std::uint32_t ClockSeed(std::int64_t seconds, std::uint32_t processId) {
    // An odd multiplier is a bijection: within one second no two process ids share a seed.
    return static_cast<std::uint32_t>(seconds) ^ (processId * 0x9E3779B9U);
}

std::int32_t RandomBelow(std::int32_t n) {
    if (n <= 0) return 0;
    const auto bound = static_cast<std::uint32_t>(n);
    // Reject the low values that would make the modulo favour small results.
    const std::uint32_t threshold = (0U - bound) % bound;
    for (;;) {
        const std::uint32_t r = Next();
        if (r >= threshold) return static_cast<std::int32_t>(r % bound);
    }
}

std::uint64_t RandomState() {
    return State;
}

void SetRandomState(std::uint64_t state) {
    State = state;
}

} // namespace quop
