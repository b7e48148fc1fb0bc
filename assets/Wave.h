#pragma once
// The croak sounds, WAVE resources of the resource module.

#include "assets/ResourceModule.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quop {

inline constexpr std::array<std::string_view, 3> WaveNames = {"brekeke1", "brekeke2", "brekeke3"};

// The sound's bytes as stored: a whole RIFF WAVE file. Throws TResourceError: "Resource brekeke1
// not found" when the module holds no such sound, another text naming it when it is no RIFF WAVE.
std::vector<std::byte> LoadWave(const TResourceModule& module, std::string_view name);

} // namespace quop
