#include "desktop/linux/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace quop::test {
namespace {

constexpr int Rate = 22050;

// A RIFF WAVE file: 16-bit mono, every sample the same value.
std::vector<std::byte> Wave(std::int16_t value, int samples) {
    std::vector<std::byte> bytes;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) bytes.push_back(static_cast<std::byte>(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::byte>(t[i]));
    };
    const auto data = static_cast<std::uint32_t>(samples * 2);
    tag("RIFF");
    put(36 + data, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2); // PCM
    put(1, 2); // mono
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(data, 4);
    for (int i = 0; i < samples; ++i) put(static_cast<std::uint16_t>(value), 2);
    return bytes;
}

// How many samples of each value SDL's disk driver wrote.
std::pair<int, int> Count(const std::filesystem::path& file, std::int16_t a, std::int16_t b) {
    std::ifstream in(file, std::ios::binary);
    std::pair<int, int> counts{0, 0};
    std::int16_t sample = 0;
    while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) {
        if (sample == a) ++counts.first;
        if (sample == b) ++counts.second;
    }
    return counts;
}

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        FFile = std::filesystem::temp_directory_path() / ("quop-croak-" + std::to_string(getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", FFile.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(FFile);
    }
    static void Wait(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
    std::filesystem::path FFile;
};

TEST_F(SoundTest, ACroakReachesTheDeviceAndTheNextCutsItOff) {
    {
        TSound sound;
        sound.SetWaves({Wave(1000, Rate * 2), Wave(-2000, Rate / 5), {}});
        sound.Play("brekeke1"); // two seconds
        ASSERT_FALSE(sound.Silenced()) << "SDL's disk driver did not open";
        Wait(300);
        sound.Play("brekeke2"); // a fifth of a second, cutting the first off
        sound.Play("brekeke3"); // missing: nothing, and nothing cut
        Wait(700);
    }
    const auto [first, second] = Count(FFile, 1000, -2000);
    EXPECT_GT(first, Rate / 10) << "the first croak played for a while";
    EXPECT_LT(first, Rate) << "and was cut off long before its end";
    EXPECT_EQ(second, Rate / 5) << "the second played whole";
}

TEST_F(SoundTest, NoDeviceMeansSilence) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TSound sound;
    sound.SetWaves({Wave(1000, Rate / 10), {}, {}});
    sound.Play("brekeke1");
    EXPECT_TRUE(sound.Silenced());
    sound.Play("brekeke1");
    sound.Idle();
}

TEST_F(SoundTest, WhatIsNoWaveIsNotPlayed) {
    TSound sound;
    std::vector<std::byte> garbage(64, std::byte{0x5a});
    sound.SetWaves({garbage, {}, {}});
    sound.Play("brekeke1");
    sound.Play("not-a-croak");
    EXPECT_EQ(sound.QueuedBytes(), 0u);
}

} // namespace
} // namespace quop::test
