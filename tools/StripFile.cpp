#include "tools/StripFile.h"

#include "assets/StripCoding.h"

#include <fstream>

namespace quop::art {

bool WriteCodedStrip(const std::string& path, const std::vector<TImage>& frames) {
    const TImage stacked = Stack(frames);
    quop::TStripImage image{stacked.Width, stacked.Height, {}};
    image.Pixels.reserve(stacked.Pixels.size());
    for (const TRgb& p : stacked.Pixels) image.Pixels.push_back(std::uint32_t{p.r} << 16 | p.g << 8 | p.b);
    const std::vector<std::byte> bytes = EncodeStrip(image, stacked.Width);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bool(out);
}

} // namespace quop::art
