// The three croaks as the program plays them: short 16-bit PCM sounds, loud but never clipped,
// silent at both ends, pulsed and broadband like a frog's call, and each with its own rhythm.

#include "tests/artwork/GeneratedData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <span>

namespace quop::test {
namespace {

struct TPcm {
    int Format = 0, Channels = 0, Rate = 0, Bits = 0;
    std::uint32_t RiffSize = 0;
    std::vector<std::int16_t> Samples;
    double Seconds() const { return Rate ? double(Samples.size()) / Rate : 0; }
};

std::uint32_t Le(std::span<const std::byte> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | std::to_integer<std::uint32_t>(b[at + i]);
    return v;
}

bool Tag(std::span<const std::byte> b, std::size_t at, const char* tag) {
    for (int i = 0; i < 4; ++i)
        if (at + i >= b.size() || std::to_integer<char>(b[at + i]) != tag[i]) return false;
    return true;
}

// The fmt and data chunks of a RIFF WAVE; chunks of other kinds are skipped.
TPcm Parse(std::span<const std::byte> b) {
    TPcm pcm;
    if (b.size() < 12 || !Tag(b, 0, "RIFF") || !Tag(b, 8, "WAVE")) return pcm;
    pcm.RiffSize = Le(b, 4, 4);
    for (std::size_t at = 12; at + 8 <= b.size();) {
        const std::uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) break;
        if (Tag(b, at, "fmt ") && size >= 16) {
            pcm.Format = int(Le(b, at + 8, 2));
            pcm.Channels = int(Le(b, at + 10, 2));
            pcm.Rate = int(Le(b, at + 12, 4));
            pcm.Bits = int(Le(b, at + 22, 2));
        } else if (Tag(b, at, "data")) {
            for (std::size_t i = 0; i + 1 < size; i += 2)
                pcm.Samples.push_back(static_cast<std::int16_t>(Le(b, at + 8 + i, 2)));
        }
        at += 8 + size + (size & 1);
    }
    return pcm;
}

const std::vector<TPcm>& Croaks() {
    static const std::vector<TPcm> croaks = [] {
        std::vector<TPcm> out;
        for (const auto& bytes : Generated().Croaks) out.push_back(Parse(bytes));
        return out;
    }();
    return croaks;
}

int Peak(std::span<const std::int16_t> s) {
    int peak = 0;
    for (std::int16_t v : s) peak = std::max(peak, std::abs(int(v)));
    return peak;
}

double Rms(std::span<const std::int16_t> s) {
    double sum = 0;
    for (std::int16_t v : s) sum += double(v) * v;
    return s.empty() ? 0 : std::sqrt(sum / double(s.size()));
}

// Loudness in 5 ms windows.
std::vector<double> Envelope(const TPcm& pcm) {
    const std::size_t window = std::size_t(pcm.Rate / 200);
    std::vector<double> env;
    for (std::size_t at = 0; at + window <= pcm.Samples.size(); at += window)
        env.push_back(Rms(std::span(pcm.Samples).subspan(at, window)));
    return env;
}

// Start times, in 5 ms windows, of the loud stretches: each rises above half the loudest window
// after the sound fell below a tenth of it.
std::vector<std::size_t> BurstOnsets(const TPcm& pcm) {
    const std::vector<double> env = Envelope(pcm);
    const double loudest = *std::max_element(env.begin(), env.end());
    std::vector<std::size_t> onsets;
    bool quiet = true;
    for (std::size_t i = 0; i < env.size(); ++i) {
        if (quiet && env[i] > 0.5 * loudest) onsets.push_back(i), quiet = false;
        if (env[i] < 0.1 * loudest) quiet = true;
    }
    return onsets;
}

TEST(Croaks, AreShortMono16BitPcmWaves) {
    ASSERT_EQ(Croaks().size(), 3u);
    for (std::size_t i = 0; i < Croaks().size(); ++i) {
        const TPcm& c = Croaks()[i];
        SCOPED_TRACE("brekeke" + std::to_string(i + 1));
        EXPECT_EQ(c.Format, 1);
        EXPECT_EQ(c.Channels, 1);
        EXPECT_EQ(c.Bits, 16);
        EXPECT_TRUE(c.Rate >= 8000 && c.Rate <= 48000) << c.Rate;
        EXPECT_EQ(c.RiffSize + 8, Generated().Croaks[i].size());
        EXPECT_GT(c.Seconds(), 0.2);
        EXPECT_LT(c.Seconds(), 1.0);
    }
}

TEST(Croaks, AreLoudButNeverClipAndFadeInAndOut) {
    for (std::size_t i = 0; i < Croaks().size(); ++i) {
        const TPcm& c = Croaks()[i];
        SCOPED_TRACE("brekeke" + std::to_string(i + 1));
        ASSERT_GT(c.Samples.size(), 1000u);
        const int peak = Peak(c.Samples);
        EXPECT_GT(peak, 12000);
        EXPECT_LT(peak, 32767);
        EXPECT_GT(Rms(c.Samples), 1500);
        // No click when the sound starts or stops: its first and last 5 ms are near silence.
        const std::size_t edge = std::size_t(c.Rate / 200);
        EXPECT_LT(Peak(std::span(c.Samples).first(edge)), peak / 20);
        EXPECT_LT(Peak(std::span(c.Samples).last(edge)), peak / 20);
    }
}

// A call of several pulses, not one held note.
TEST(Croaks, ArePulsed) {
    for (std::size_t i = 0; i < Croaks().size(); ++i)
        EXPECT_GE(BurstOnsets(Croaks()[i]).size(), 2u) << "brekeke" << i + 1;
}

// A beep puts its energy into one octave; a croak spreads it from the buzz to the throat's
// resonances.
TEST(Croaks, AreBroadbandNotATone) {
    constexpr std::size_t Window = 2048;
    for (std::size_t i = 0; i < Croaks().size(); ++i) {
        const TPcm& c = Croaks()[i];
        ASSERT_GT(c.Samples.size(), Window);
        // The loudest window's spectrum.
        const std::vector<double> env = Envelope(c);
        const std::size_t loudest = std::size_t(std::max_element(env.begin(), env.end()) - env.begin());
        const std::size_t start = std::min(loudest * std::size_t(c.Rate / 200), c.Samples.size() - Window);
        std::array<double, 6> octaves{}; // 125 Hz .. 8 kHz
        double total = 0;
        for (std::size_t k = 1; k < Window / 2; ++k) {
            std::complex<double> sum = 0;
            for (std::size_t n = 0; n < Window; ++n)
                sum += double(c.Samples[start + n]) *
                       std::polar(1.0, -2 * std::numbers::pi * double(k * n) / Window);
            const double power = std::norm(sum), hz = double(k) * c.Rate / Window;
            total += power;
            const int octave = int(std::floor(std::log2(hz / 125)));
            if (octave >= 0 && octave < int(octaves.size())) octaves[std::size_t(octave)] += power;
        }
        const auto strong =
            std::count_if(octaves.begin(), octaves.end(), [&](double p) { return p > 0.03 * total; });
        EXPECT_GE(strong, 3) << "brekeke" << i + 1;
    }
}

TEST(Croaks, EachHasItsOwnRhythm) {
    for (std::size_t a = 0; a < Croaks().size(); ++a)
        for (std::size_t b = a + 1; b < Croaks().size(); ++b)
            EXPECT_NE(BurstOnsets(Croaks()[a]), BurstOnsets(Croaks()[b]))
                << "brekeke" << a + 1 << " and " << b + 1;
}

} // namespace
} // namespace quop::test
