// Any bytes as the resource module: every strip and croak loads or is reported, and whatever Find
// returns lies inside the file.

#include "assets/ResourceError.h"
#include "assets/ResourceModule.h"
#include "assets/Strips.h"
#include "assets/Wave.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const std::byte*>(data);
    const quop::TResourceModule module = quop::TResourceModule::FromBytes({bytes, bytes + size});
    for (int strip = 0; strip < quop::StripCount; ++strip) {
        try {
            const quop::TStripImage image = quop::LoadStrip(module, static_cast<quop::TStrip>(strip));
            if (image.Pixels.size() != static_cast<std::size_t>(image.Width) * image.Height) std::abort();
        } catch (const quop::TResourceError&) {
        }
    }
    for (std::string_view wave : quop::WaveNames) {
        try {
            quop::LoadWave(module, wave);
        } catch (const quop::TResourceError&) {
        }
    }
    const auto file = module.Bytes();
    for (const char* name : quop::StripNames) {
        const auto found = module.Find(quop::RtBitmap, name);
        if (found &&
            (found->data() < file.data() || found->data() + found->size() > file.data() + file.size()))
            std::abort();
    }
    return 0;
}
