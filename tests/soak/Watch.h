#pragma once
// What is checked of one creature at every motion step and tick of a long run, and what is counted
// for the report.

#include "core/Creature.h"

#include <array>
#include <cstdint>
#include <string>

namespace quop::soak {

// Longer than this on nothing, or wholly off every monitor on its floor, is a fault.
inline constexpr int FewSecondsTicks = 5 * 1000 / TickIntervalMs;

enum TLanding : std::uint8_t { ldMonitorBottom, ldWindowTop, ldOtherCreature, LandingKinds };

struct TTally {
    std::array<std::int64_t, BehaviourSlots> Starts{};
    std::array<std::int64_t, BehaviourSlots> Ticks{};
    std::array<std::int64_t, LandingKinds> Landings{};
    std::int64_t LongestRest = 0;   // ticks standing on the ground without moving
    std::int64_t LongestFlight = 0; // ticks in the air, not held by the pointer

    void Add(const TTally& other);
};

class TWatch {
public:
    explicit TWatch(TCreature& creature) : FCreature(creature) {}

    // Around each motion step of a tick that moves the creature.
    void BeforeStep();
    void AfterStep();
    // After each tick (and after Animate).
    void AfterTick();

    // The first fault seen, or empty.
    const std::string& Fault() const { return FFault; }
    const TTally& Tally() const { return FTally; }

private:
    void Fail(const std::string& what);
    bool StandsOnSomething();
    bool OffEveryMonitor();

    TCreature& FCreature;
    TTally FTally;
    std::string FFault;

    // Step state: a window top met in the landing band while falling must hold the creature.
    bool FMustLand = false;
    bool FWasOnGround = false;
    bool FWasRunning = false;

    // Tick state.
    int FOnNothing = 0;
    int FOffMonitors = 0;
    std::int64_t FRest = 0;
    std::int64_t FFlight = 0;
    double FLastX = 0.0, FLastY = 0.0;
};

} // namespace quop::soak
