// Makes the program's data: the strips (at 100 % and 200 %), the croaks and the frame-bounds file.
// Usage: quop_generate OUTPUT_DIR

#include "tools/Bmp.h"
#include "tools/Croak.h"
#include "tools/Frames.h"
#include "tools/StripFile.h"
#include "tools/Wav.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace {

using namespace quop::art;

bool WriteFrameBounds(const std::filesystem::path& path, const std::vector<TRenderedStrip>& strips) {
    // Windows line ends: the file is read by the Windows program as well.
    std::ofstream out(path, std::ios::binary);
    for (const TRenderedStrip& strip : strips)
        for (const TImage& frame : strip.Frames) {
            const TBox b = VisibleBounds(frame);
            out << b.Left << ' ' << b.Top << ' ' << b.Right << ' ' << b.Bottom << "\r\n";
        }
    return bool(out);
}

int Generate(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    std::vector<std::string> faults;
    const std::vector<TRenderedStrip> strips = RenderStrips(faults);
    for (const TRenderedStrip& strip : strips)
        if (!WriteBmp((dir / (strip.Name + ".bmp")).string(), Stack(strip.Frames)) ||
            !WriteCodedStrip((dir / (strip.Name + "_2x.strip")).string(), strip.DoubleFrames))
            return 1;
    if (!WriteFrameBounds(dir / "Rect.dat", strips)) return 1;
    const std::vector<TCall> croaks = Croaks();
    for (std::size_t i = 0; i < croaks.size(); ++i) {
        const auto path = dir / ("brekeke" + std::to_string(i + 1) + ".wav");
        if (!WriteWav(path.string(), Synthesize(croaks[i], SampleRate))) return 1;
    }
    for (const std::string& fault : faults) std::cerr << "quop_generate: " << fault << "\n";
    return faults.empty() ? 0 : 3;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: quop_generate OUTPUT_DIR\n";
        return 2;
    }
    try {
        const int result = Generate(argv[1]);
        if (result == 1) std::cerr << "quop_generate: cannot write into " << argv[1] << "\n";
        return result;
    } catch (const std::exception& e) {
        std::cerr << "quop_generate: " << e.what() << "\n";
        return 1;
    }
}
