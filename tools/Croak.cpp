#include "tools/Croak.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quop::art {

namespace {

constexpr double Tail = 0.06;     // seconds of ringing after the last syllable
constexpr double Peak = 0.7;      // of full scale
constexpr double Attack = 0.006;  // seconds
constexpr double Release = 0.025; // seconds
constexpr double SourceSmoothing = 0.45;
constexpr double Bandwidths[3] = {140, 220, 320};
constexpr double FormantGains[3] = {1.0, 0.7, 0.35};

// A fixed generator so every build makes the same sounds.
class TNoise {
public:
    explicit TNoise(std::uint32_t seed) : State(seed ? seed : 1) {}
    double Next() { // -1..1
        State ^= State << 13;
        State ^= State >> 17;
        State ^= State << 5;
        return State / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t State;
};

// Two-pole resonator, unit gain at its centre.
class TResonator {
public:
    TResonator(double frequency, double bandwidth, int sampleRate) {
        const double r = std::exp(-std::numbers::pi * bandwidth / sampleRate);
        B1 = 2 * r * std::cos(2 * std::numbers::pi * frequency / sampleRate);
        B2 = -r * r;
        Gain = 1 - r;
    }
    double Step(double x) {
        const double y = Gain * x + B1 * Y1 + B2 * Y2;
        Y2 = Y1;
        Y1 = y;
        return y;
    }

private:
    double B1 = 0, B2 = 0, Gain = 0, Y1 = 0, Y2 = 0;
};

double Envelope(const TSyllable& s, double t) {
    const double local = t - s.Start;
    if (local < 0 || local > s.Length) return 0;
    const double rise = std::min(1.0, local / Attack);
    const double fall = std::min(1.0, (s.Length - local) / Release);
    const double sag = 1 - 0.35 * local / s.Length; // a croak loses breath
    return s.Loudness * rise * fall * sag;
}

} // namespace

std::vector<TCall> Croaks() {
    // A long first pulse, then shorter ones a little lower and softer: "brek-ek-ek".
    auto train = [](int count, double first, double length, double gap, double pitch, double accent) {
        std::vector<TSyllable> out{{0.02, first, pitch, 1.0}};
        for (int i = 1; i < count; ++i)
            out.push_back({out.back().Start + out.back().Length + gap, length, pitch * 0.96, accent});
        return out;
    };
    return {
        // "brek-ek-ek": three pulses, mid pitch
        {train(3, 0.12, 0.075, 0.06, 150, 0.8), {650, 1450, 2600}, 38, 0x9e3779b9u},
        // a quick chatter of six higher pulses
        {train(6, 0.065, 0.042, 0.032, 205, 0.75), {820, 1750, 2900}, 55, 0x85ebca6bu},
        // two deep, slow, rattling croaks
        {{{0.02, 0.24, 105, 1.0}, {0.34, 0.17, 98, 0.85}}, {480, 1100, 2300}, 27, 0xc2b2ae35u},
    };
}

std::vector<std::int16_t> Synthesize(const TCall& call, int sampleRate) {
    const TSyllable& last = call.Syllables.back();
    const auto count = static_cast<std::size_t>((last.Start + last.Length + Tail) * sampleRate);
    std::vector<double> out(count, 0.0);
    TNoise noise(call.Seed);
    TResonator formants[3] = {{call.Formants[0], Bandwidths[0], sampleRate},
                              {call.Formants[1], Bandwidths[1], sampleRate},
                              {call.Formants[2], Bandwidths[2], sampleRate}};
    double phase = 0, soft = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = double(i) / sampleRate;
        double level = 0, pitch = 0;
        for (const TSyllable& s : call.Syllables) {
            const double e = Envelope(s, t);
            if (e <= level) continue;
            level = e;
            pitch = s.Pitch * (1 - 0.2 * (t - s.Start) / s.Length);
        }
        // The glottal source: one sharp pulse a period, the period jittered, plus breath.
        double source = 0;
        if (level > 0) {
            phase += pitch * (1 + 0.04 * noise.Next()) / sampleRate;
            if (phase >= 1) phase -= 1;
            source = std::exp(-phase * 18) - 0.06 + 0.08 * noise.Next();
            // The rattle: the buzz comes in short knocks, which is what makes it a croak.
            const double rattle = std::pow(0.5 + 0.5 * std::cos(2 * std::numbers::pi * call.Rattle * t), 3);
            source *= level * (0.3 + 0.7 * rattle);
        }
        soft += SourceSmoothing * (source - soft); // a rounder glottal pulse: less hiss, no lone spikes
        double y = 0;
        for (int f = 0; f < 3; ++f) y += FormantGains[f] * formants[f].Step(soft);
        out[i] = y;
    }
    const double peak =
        std::max(1e-9, std::abs(*std::max_element(out.begin(), out.end(), [](double a, double b) {
                     return std::abs(a) < std::abs(b);
                 })));
    std::vector<std::int16_t> samples(count);
    for (std::size_t i = 0; i < count; ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(out[i] / peak * Peak * 32767));
    return samples;
}

} // namespace quop::art
