#include "desktop/linux/CreatureArt.h"

#include "assets/DataPath.h"
#include "assets/FrameBoundsFile.h"
#include "assets/FrameBoundsInUse.h"
#include "assets/ResourceError.h"
#include "assets/ResourceModule.h"
#include "assets/ScaledStrips.h"
#include "assets/Strips.h"
#include "assets/Wave.h"

#include <string>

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
        try {
            if (scale == 1.0) {
                for (int strip = 0; strip < StripCount; ++strip)
                    art.Frames->Add(static_cast<TStrip>(strip),
                                    LoadStrip(module, static_cast<TStrip>(strip)));
            } else {
                TStripImages strips = LoadStripsAt(module, scale);
                for (int strip = 0; strip < StripCount; ++strip) {
                    art.Frames->Add(static_cast<TStrip>(strip), strips[static_cast<std::size_t>(strip)]);
                    strips[static_cast<std::size_t>(strip)] = {};
                }
            }
        } catch (const TResourceError& error) {
            // The program's own words, and where it looked, so the user can put the data right.
            throw TResourceError(
                error.Resource(),
                std::string(error.what()) + "; " +
                    DescribeDataFileSearch(ResourceModuleName, dataDirectories,
                                           module.HoldsResources() ? "in use" : "not a resource module"));
        }
        art.Waves = LoadWaves(module);
        // Read after every strip, as always; what a missing or empty file does not give is measured
        // from the art, and every value is kept inside the cell.
        art.FrameBounds =
            FrameBoundsInUse(ReadFrameBounds(FindDataFile(FrameBoundsFileName, dataDirectories)),
                             [&module](TStrip strip) { return LoadStrip(module, strip); });
    }
    return art;
}

} // namespace quop
