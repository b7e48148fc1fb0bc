// Any text as the frame-bounds file: it loads, and a rectangle after the last one read in full
// repeats it.

#include "assets/FrameBoundsFile.h"

#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const quop::TFrameBoundsTable table = quop::LoadFrameBounds(in);
    // Once the stream fails the table stops changing: the last two rectangles agree unless the
    // file held at least 292 readable integers.
    std::istringstream count(std::string(reinterpret_cast<const char*>(data), size));
    int readable = 0;
    for (std::int32_t value = 0; readable < 292 && count >> value;) ++readable;
    if (readable < 292 && table.Rects[72] != table.Rects[73]) std::abort();
    return 0;
}
