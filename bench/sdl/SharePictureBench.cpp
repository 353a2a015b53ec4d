// Time to make the picture sent with an invitation: painted at 720 x 720 and encoded as
// PNG on the tap that shares (main thread), so this is the pause the player sees
// before the share sheet opens.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "art/GameArt.h"
#include "engine/platform/PictureEncoder.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/DesktopShare.h"

namespace {

void SharePicture(benchmark::State& state) {
    engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
    engine::sdl::InstallPictureEncoder(art::GamePictures());
    (void)engine::PictureEncoder::EncodePng("ShareImage", 720, 720);  // the fonts open once, not measured
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto png = engine::PictureEncoder::EncodePng("ShareImage", 720, 720);
        bytes = png.size();
        benchmark::DoNotOptimize(png.data());
    }
    state.counters["png_bytes"] = static_cast<double>(bytes);
    engine::PictureEncoder::SetEncoder({});
}

}  // namespace

BENCHMARK(SharePicture)->Unit(benchmark::kMillisecond);
