#include "tests/artwork/GeneratedData.h"

#include "assets/FrameBoundsFile.h"
#include "assets/ScaledStrips.h"
#include "assets/Wave.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace quop::test {

namespace {

int CountIntegers(const std::filesystem::path& path) {
    std::ifstream in(path);
    int count = 0;
    for (long long value; in >> value;) ++count;
    return in.eof() ? count : -1;
}

std::vector<int> IntegersPerLine(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<int> counts;
    for (std::string line; std::getline(in, line);) {
        std::istringstream values(line);
        int count = 0;
        for (long long value; values >> value;) ++count;
        counts.push_back(values.eof() ? count : -1);
    }
    return counts;
}

TGeneratedData Load() {
    const TResourceModule module = TResourceModule::Open(DataDir / "data.dll");
    TGeneratedData data;
    data.Strips = LoadAllStrips(module);
    data.DoubleStrips = LoadStripsAt(module, 2);
    data.Bounds = LoadFrameBounds(DataDir / "Rect.dat");
    data.BoundsValues = CountIntegers(DataDir / "Rect.dat");
    data.BoundsLines = IntegersPerLine(DataDir / "Rect.dat");
    for (std::string_view name : WaveNames) data.Croaks.push_back(LoadWave(module, name));
    return data;
}

} // namespace

const TGeneratedData& Generated() {
    static const TGeneratedData data = Load();
    return data;
}

TFrame FrameOf(TStrip strip, int k) {
    return {Generated().Strips[strip], k};
}

TFrame DoubleFrameOf(TStrip strip, int k) {
    return {Generated().DoubleStrips[strip], k, DoubleCellSize};
}

std::string NameOf(TStrip strip, int k) {
    return std::string(StripNames[strip]) + " frame " + std::to_string(k);
}

std::vector<TFrameId> AllFrames() {
    std::vector<TFrameId> frames;
    for (int s = 0; s < StripCount; ++s)
        for (int k = 0; k < StripFrames[s]; ++k) frames.push_back({static_cast<TStrip>(s), k});
    return frames;
}

std::vector<std::byte> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::byte> bytes;
    for (auto it = std::istreambuf_iterator<char>(in); it != std::istreambuf_iterator<char>(); ++it)
        bytes.push_back(static_cast<std::byte>(*it));
    return bytes;
}

} // namespace quop::test
