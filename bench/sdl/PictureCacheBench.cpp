// Reading a painted picture back from the cache on disk against painting it, at the
// size a 540 x 960 window shows it: what a later start saves on its first frame, and
// what a window opened from the cache costs instead of an upload from memory. Also
// the cost of writing one (on the painter thread, the first time).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "art/GameArt.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/TextRenderer.h"

using namespace engine::sdl;

namespace {

TextRenderer& Text() {
    static FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    static TextRenderer text(fonts);
    return text;
}

const PictureCache& Cache() {
    static const std::filesystem::path root = std::filesystem::temp_directory_path() / "zerafin-bench-pictures";
    static const PictureCache cache(root, "bench");
    return cache;
}

std::string Key(const char* name, int w, int h) {
    return std::string(name) + "@" + std::to_string(w) + "x" + std::to_string(h);
}

void PaintIt(benchmark::State& state, const char* name, int w, int h) {
    for (auto _ : state) {
        SurfacePtr s = art::GamePictures().Paint(name, w, h, &Text());
        benchmark::DoNotOptimize(s.get());
    }
}

void ReadBack(benchmark::State& state, const char* name, int w, int h) {
    const std::string key = Key(name, w, h);
    Cache().Store(key, *art::GamePictures().Paint(name, w, h, &Text()));
    for (auto _ : state) {
        SurfacePtr s = Cache().Load(key);
        if (!s) state.SkipWithError("not in the cache");
        benchmark::DoNotOptimize(s.get());
    }
    state.counters["file_KB"] = static_cast<double>(std::filesystem::file_size(Cache().FileOf(key))) / 1024.0;
}

void WriteOut(benchmark::State& state, const char* name, int w, int h) {
    const std::string key = Key(name, w, h);
    SurfacePtr s = art::GamePictures().Paint(name, w, h, &Text());
    for (auto _ : state) Cache().Store(key, *s);
}

}  // namespace

#define PICTURE(name, w, h)                                                        \
    BENCHMARK_CAPTURE(PaintIt, name, #name, w, h)->Unit(benchmark::kMillisecond);  \
    BENCHMARK_CAPTURE(ReadBack, name, #name, w, h)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(WriteOut, name, #name, w, h)->Unit(benchmark::kMillisecond);

PICTURE(bg_main, 540, 960)
PICTURE(window_panel_win, 480, 750)
PICTURE(msgbox_panel, 470, 330)
PICTURE(button_next_level, 260, 70)
