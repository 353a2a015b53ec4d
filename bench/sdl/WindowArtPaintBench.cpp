// Time to paint the windows' pictures at the size a 540 x 960 window shows them
// (half the reference canvas): each is painted once, the first time its window
// opens, so this is the hitch a player may see on that frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/SpriteArt.h"
#include "engine/sdl/TextRenderer.h"

using namespace engine::sdl;

namespace {

void Paint(benchmark::State& state, const char* name, int width, int height) {
    static FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    static TextRenderer text(fonts);
    SpriteArt art(&text);
    for (auto _ : state) {
        SurfacePtr s = art.Paint(name, width, height);
        benchmark::DoNotOptimize(s.get());
    }
}

}  // namespace

BENCHMARK_CAPTURE(Paint, window_dim, "window_dim", 540, 960)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, window_panel_win, "window_panel_win", 480, 750)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, window_panel_loss, "window_panel_loss", 450, 650)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, window_panel_chance, "window_panel_chance", 450, 600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, msgbox_panel, "msgbox_panel", 470, 330)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, countdown_ring_back, "countdown_ring_back", 210, 210)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, broken_word_0, "broken_word_0", 310, 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, button_next_level, "button_next_level", 260, 70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Paint, win_word_3_0, "win_word_3_0", 310, 100)->Unit(benchmark::kMillisecond);
