#include "desktop/linux/CreatureArt.h"

#include "assets/DataPath.h"
#include "assets/FrameBoundsFile.h"
#include "assets/ResourceError.h"
#include "assets/ResourceModule.h"
#include "assets/ScaledStrips.h"
#include "assets/Strips.h"
#include "assets/Wave.h"

namespace quop {

namespace {

constexpr char ResourceModuleName[] = "data/data.dll";

// The croaks, kept apart from the module so its bytes can go; a missing one stays silent.
std::array<std::vector<std::byte>, 3> LoadWaves(const TResourceModule& module) {
    std::array<std::vector<std::byte>, 3> waves;
    for (std::size_t i = 0; i < WaveNames.size(); ++i) {
        try {
            waves[i] = LoadWave(module, WaveNames[i]);
        } catch (const TResourceError&) {
            // PlaySound of a missing resource plays nothing and reports nothing.
        }
    }
    return waves;
}

} // namespace

TCreatureArt LoadCreatureArt(const TPixelLayout& layout, double scale,
                             const std::vector<std::filesystem::path>& dataDirectories) {
    TCreatureArt art;
    art.Frames = std::make_unique<TFrameImages>(layout, ScaledCellSize(scale));
    {
        // Each strip is decoded, prepared for the screen and let go; so is the module afterwards.
        const TResourceModule module =
            TResourceModule::Open(FindDataFile(ResourceModuleName, dataDirectories));
        if (scale == 1.0) {
            for (int strip = 0; strip < StripCount; ++strip)
                art.Frames->Add(static_cast<TStrip>(strip), LoadStrip(module, static_cast<TStrip>(strip)));
        } else {
            TStripImages strips = LoadStripsAt(module, scale);
            for (int strip = 0; strip < StripCount; ++strip) {
                art.Frames->Add(static_cast<TStrip>(strip), strips[static_cast<std::size_t>(strip)]);
                strips[static_cast<std::size_t>(strip)] = {};
            }
        }
        art.Waves = LoadWaves(module);
    }
    // A missing or short file leaves the whole cell for the frames it does not give.
    art.FrameBounds = LoadFrameBounds(FindDataFile(FrameBoundsFileName, dataDirectories));
    return art;
}

} // namespace quop
