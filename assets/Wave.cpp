#include "assets/Wave.h"

#include "assets/ResourceError.h"

#include <algorithm>
#include <string>

namespace quop {

namespace {

bool HasTag(std::span<const std::byte> bytes, std::size_t offset, std::string_view tag) {
    return bytes.size() >= offset + tag.size() &&
           std::equal(tag.begin(), tag.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char c, std::byte b) { return static_cast<std::byte>(c) == b; });
}

} // namespace

std::vector<std::byte> LoadWave(const TResourceModule& module, std::string_view name) {
    const auto sound = module.Find(RtWave, name);
    if (!sound) throw TResourceError::NotFound(name);
    if (!HasTag(*sound, 0, "RIFF") || !HasTag(*sound, 8, "WAVE"))
        throw TResourceError(name, "Resource " + std::string(name) + " is not a RIFF WAVE sound");
    return {sound->begin(), sound->end()};
}

} // namespace quop
