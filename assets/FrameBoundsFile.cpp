#include "assets/FrameBoundsFile.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <istream>
#include <locale>

namespace quop {

namespace {

// A failed extraction may still store a clamped value (on overflow); the working value keeps the
// last good one, so extract into a temporary.
void ExtractInto(std::istream& in, std::int32_t& working) {
    std::int32_t value = 0;
    if (in >> value) working = value;
}

} // namespace

TFrameBoundsTable LoadFrameBounds(std::istream& in) {
    // One set of working values for the whole load; the fallback is the whole cell.
    std::array<std::int32_t, 4> working = {0, 0, CellSize, CellSize};
    TFrameBoundsTable table;
    for (TRect& rect : table.Rects) {
        for (std::int32_t& value : working) ExtractInto(in, value);
        rect = {working[0], working[1], working[2], working[3]};
    }
    return table;
}

TFrameBoundsTable LoadFrameBounds(const std::filesystem::path& path) {
    std::ifstream in(path);
    // Digits only, whatever the process's global locale says about grouping.
    in.imbue(std::locale::classic());
    return LoadFrameBounds(in);
}

} // namespace quop
