// Writes the seed corpora: <dir>/fuzz_dib/*.dib, <dir>/fuzz_frame_bounds/*.txt,
// <dir>/fuzz_strip_coding/*.strip, and the bitmaps,
// sounds and module.rc from which the build packs <dir>/fuzz_resource_module/*.dll.

#include "assets/StripCoding.h"
#include "tests/assets/fixtures/TestDib.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using quop::test::TDibSpec;

void Write(const fs::path& path, const std::vector<std::byte>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::string Numbers(int count, const char* gap) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i * 37 % 301 - 150) + gap;
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const fs::path dir = argv[1];
    for (const char* harness : {"fuzz_dib", "fuzz_frame_bounds", "fuzz_resource_module", "fuzz_strip_coding"})
        fs::create_directories(dir / harness);

    // Small pictures of every depth; one a whole strip, so the fuzzer starts from a strip that loads.
    const TDibSpec small[] = {{4, 3, 1},  {5, 3, 4, true},         {3, 2, 8},
                              {3, 2, 16}, {3, 2, 16, false, true}, {3, 2, 24, true},
                              {2, 2, 32}, {2, 2, 32, false, true}, {2, 2, 32, true, true, 124}};
    const char* strips[] = {"quop_1", "quop_2", "quop_4", "quop_5", "quop_6", "quop_9"};
    std::ofstream rc(dir / "module.rc");
    for (int i = 0; i < static_cast<int>(std::size(small)); ++i) {
        Write(dir / "fuzz_dib" / ("small" + std::to_string(i) + ".dib"), quop::test::MakeDib(small[i]));
        if (i < static_cast<int>(std::size(strips))) {
            Write(dir / (std::string(strips[i]) + ".bmp"), quop::test::MakeBmpFile(small[i]));
            rc << strips[i] << " BITMAP \"" << strips[i] << ".bmp\"\n";
        }
    }
    Write(dir / "quop_3.bmp", quop::test::MakeBmpFile({128, 640, 1}));
    rc << "quop_3 BITMAP \"quop_3.bmp\"\n";
    for (int seed = 1; seed <= 3; ++seed) {
        const std::string name = "brekeke" + std::to_string(seed);
        Write(dir / (name + ".wav"), quop::test::MakeWaveFile(seed));
        rc << name << " WAVE \"" << name << ".wav\"\n";
    }

    // Strips with runs, literals and both in one row, small enough for the fuzzer to change.
    for (const auto& [cell, frames] : {std::pair{4, 2}, {9, 1}, {3, 5}}) {
        quop::TStripImage image{cell, cell * frames, {}};
        for (int i = 0; i < cell * cell * frames; ++i)
            image.Pixels.push_back(i % 5 < 2 ? 0 : std::uint32_t(i * 0x10305 % 0xFFFFFF));
        Write(dir / "fuzz_strip_coding" / ("cells" + std::to_string(cell) + ".strip"),
              quop::EncodeStrip(image, cell));
    }

    WriteText(dir / "fuzz_frame_bounds" / "four_per_line.txt", Numbers(296, " ") + "\n");
    WriteText(dir / "fuzz_frame_bounds" / "short.txt", Numbers(290, "\r\n"));
    WriteText(dir / "fuzz_frame_bounds" / "junk.txt", Numbers(40, "\t") + "x 2147483648 -7");
    return 0;
}
