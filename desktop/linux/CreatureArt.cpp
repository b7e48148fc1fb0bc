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

// Each strip is decoded, prepared for the screen and let go.
std::unique_ptr<TFrameImages> LoadFrames(const TResourceModule& module, const TPixelLayout& layout,
                                         double scale,
                                         const std::vector<std::filesystem::path>& dataDirectories) {
    auto frames = std::make_unique<TFrameImages>(layout, ScaledCellSize(scale));
    try {
        if (scale == 1.0) {
            for (int strip = 0; strip < StripCount; ++strip)
                frames->Add(static_cast<TStrip>(strip), LoadStrip(module, static_cast<TStrip>(strip)));
        } else {
            TStripImages strips = LoadStripsAt(module, scale);
            for (int strip = 0; strip < StripCount; ++strip) {
                frames->Add(static_cast<TStrip>(strip), strips[static_cast<std::size_t>(strip)]);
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
    return frames;
}

} // namespace

TCreatureArt LoadCreatureArt(const TPixelLayout& layout, double scale,
                             const std::vector<std::filesystem::path>& dataDirectories) {
    TCreatureArt art;
    {
        // The module goes once everything is read from it.
        const TResourceModule module =
            TResourceModule::Open(FindDataFile(ResourceModuleName, dataDirectories));
        art.Frames = LoadFrames(module, layout, scale, dataDirectories);
        art.Waves = LoadWaves(module);
        // Read after every strip, as always; what a missing or empty file does not give is measured
        // from the art, and every value is kept inside the cell.
        art.FrameBounds =
            FrameBoundsInUse(ReadFrameBounds(FindDataFile(FrameBoundsFileName, dataDirectories)),
                             [&module](TStrip strip) { return LoadStrip(module, strip); });
    }
    return art;
}

std::unique_ptr<TFrameImages> LoadCreatureFrames(const TPixelLayout& layout, double scale,
                                                 const std::vector<std::filesystem::path>& dataDirectories) {
    const TResourceModule module = TResourceModule::Open(FindDataFile(ResourceModuleName, dataDirectories));
    return LoadFrames(module, layout, scale, dataDirectories);
}

} // namespace quop
