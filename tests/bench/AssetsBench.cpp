// Start-up cost of the art: opening data.dll and loading the seven strips at each scale, with the
// memory the loaded strips take.

#include "assets/ScaledStrips.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace quop {
namespace {

const std::filesystem::path Module = std::filesystem::path(QUOP_DATA_DIR) / "data.dll";

void BM_OpenModule(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TResourceModule::Open(Module));
    state.counters["module_bytes"] = double(std::filesystem::file_size(Module));
}
BENCHMARK(BM_OpenModule)->Unit(benchmark::kMillisecond);

// The argument is the scale in percent.
void BM_LoadStripsAt(benchmark::State& state) {
    const TResourceModule module = TResourceModule::Open(Module);
    const double scale = double(state.range(0)) / 100;
    std::size_t pixels = 0;
    for (auto _ : state) {
        const TStripImages strips = LoadStripsAt(module, scale);
        pixels = 0;
        for (const TStripImage& strip : strips) pixels += strip.Pixels.size();
        benchmark::DoNotOptimize(strips);
    }
    state.counters["strip_bytes"] = double(pixels * sizeof(std::uint32_t));
}
BENCHMARK(BM_LoadStripsAt)->Arg(100)->Arg(125)->Arg(150)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace quop

BENCHMARK_MAIN();
