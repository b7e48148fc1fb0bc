#pragma once
// 16-bit PCM mono WAVE files, as PlaySound plays them from a resource.

#include <cstdint>
#include <string>
#include <vector>

namespace quop::art {

inline constexpr int SampleRate = 22050;

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, int sampleRate = SampleRate);

} // namespace quop::art
