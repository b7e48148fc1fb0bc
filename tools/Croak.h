#pragma once
// Frog calls: trains of rough "brek" pulses from a buzzing source shaped by the throat's resonances.

#include <cstdint>
#include <vector>

namespace quop::art {

struct TSyllable {
    double Start;    // seconds
    double Length;   // seconds
    double Pitch;    // Hz at the start; it sags by a fifth of itself toward the end
    double Loudness; // relative, 0..1
};

struct TCall {
    std::vector<TSyllable> Syllables;
    double Formants[3]; // Hz
    double Rattle;      // Hz of the tremble that makes it rough
    std::uint32_t Seed;
};

// The three croaks, brekeke1 to brekeke3.
std::vector<TCall> Croaks();

// Samples at `sampleRate`, peaking at about -3 dB, silent at both ends.
std::vector<std::int16_t> Synthesize(const TCall& call, int sampleRate);

} // namespace quop::art
