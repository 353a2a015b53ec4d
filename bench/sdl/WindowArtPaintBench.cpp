// Time to paint the windows' pictures at the size a 540 x 960 window shows them
// (half the reference canvas): each is painted once, the first time its window
// opens, so this is the hitch a player may see on that frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <filesystem>

#include "art/GameArt.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/TextRenderer.h"

using namespace engine::sdl;

namespace {

void PaintPicture(benchmark::State& state, const char* name, int width, int height) {
    static FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    static TextRenderer text(fonts);
    const PainterRegistry& art = art::GamePictures();
    for (auto _ : state) {
        SurfacePtr s = art.Paint(name, width, height, &text);
        benchmark::DoNotOptimize(s.get());
    }
}

}  // namespace

BENCHMARK_CAPTURE(PaintPicture, bg_main, "bg_main", 540, 960)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, window_dim, "window_dim", 540, 960)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, window_panel_win, "window_panel_win", 480, 750)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, window_panel_loss, "window_panel_loss", 450, 650)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, window_panel_chance, "window_panel_chance", 450, 600)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, msgbox_panel, "msgbox_panel", 470, 330)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, countdown_ring_back, "countdown_ring_back", 210, 210)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, broken_word_0, "broken_word_0", 310, 180)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, button_next_level, "button_next_level", 260, 70)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PaintPicture, win_word_3_0, "win_word_3_0", 310, 100)->Unit(benchmark::kMillisecond);
