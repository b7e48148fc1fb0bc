#pragma once
// Opening the fixture modules the test build packs, and loading everything a module should hold.

#include "assets/ResourceError.h"
#include "assets/ResourceModule.h"
#include "assets/Strips.h"
#include "assets/Wave.h"
#include "tests/assets/fixtures/FixtureRecipes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quop::test {

inline std::filesystem::path FixturePath(const std::string& file) {
    return std::filesystem::path(QUOP_FIXTURE_DIR) / file;
}

inline TResourceModule OpenFixture(const std::string& module) {
    return TResourceModule::Open(FixturePath(module + ".dll"));
}

inline std::vector<std::byte> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> chars((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::byte> bytes(chars.size());
    std::transform(chars.begin(), chars.end(), bytes.begin(),
                   [](char c) { return static_cast<std::byte>(c); });
    return bytes;
}

// What loading every strip and every croak gave: the name of each that failed and how, in order.
struct TLoadOutcome {
    std::vector<std::string> Loaded;
    std::vector<std::string> Failed;
    std::vector<std::string> Messages;
};

// Loads every strip and croak one by one. Only TResourceError may leave the readers; anything else
// escapes this function and fails the test.
inline TLoadOutcome LoadEverything(const TResourceModule& module) {
    TLoadOutcome outcome;
    const auto attempt = [&](const std::string& name, const auto& load) {
        try {
            load();
            outcome.Loaded.push_back(name);
        } catch (const TResourceError& error) {
            outcome.Failed.push_back(name);
            outcome.Messages.push_back(error.what());
        }
    };
    for (int strip = 0; strip < StripCount; ++strip)
        attempt(StripNames[strip], [&] { LoadStrip(module, static_cast<TStrip>(strip)); });
    for (std::string_view wave : WaveNames) attempt(std::string(wave), [&] { LoadWave(module, wave); });
    return outcome;
}

} // namespace quop::test
