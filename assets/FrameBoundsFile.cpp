#include "assets/FrameBoundsFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <istream>
#include <locale>

namespace quop {

namespace {

// A failed extraction may still store a clamped value (on overflow); the working value keeps the
// last good one, so extract into a temporary. True when the value was taken.
bool ExtractInto(std::istream& in, std::int32_t& working) {
    std::int32_t value = 0;
    if (!(in >> value)) return false;
    working = value;
    return true;
}

} // namespace

TFrameBoundsRead ReadFrameBounds(std::istream& in) {
    // One set of working values for the whole load; the fallback is the whole cell.
    std::array<std::int32_t, 4> working = {0, 0, CellSize, CellSize};
    TFrameBoundsRead read;
    for (TRect& rect : read.Table.Rects) {
        for (std::size_t i = 0; i < working.size(); ++i)
            if (ExtractInto(in, working[i])) read.Given[i] = true;
        rect = {working[0], working[1], working[2], working[3]};
    }
    return read;
}

TFrameBoundsRead ReadFrameBounds(const std::filesystem::path& path) {
    std::ifstream in(path);
    // Digits only, whatever the process's global locale says about grouping.
    in.imbue(std::locale::classic());
    return ReadFrameBounds(in);
}

TFrameBoundsTable LoadFrameBounds(std::istream& in) {
    return ReadFrameBounds(in).Table;
}

TFrameBoundsTable LoadFrameBounds(const std::filesystem::path& path) {
    return ReadFrameBounds(path).Table;
}

} // namespace quop
