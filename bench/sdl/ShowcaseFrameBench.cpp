// Frame time of a busy scene (the showcase: dish, tiles, aids, windows, message box)
// with the software renderer at 540 x 960, text caching on and off.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/Showcase.h"

using namespace engine::sdl;

namespace {

// Draws one showcase page over and over and times building its draw list together with drawing it.
// The inner block ends Renderer2D before the SDL renderer it was built on is destroyed, and the
// surface goes last.
void Frame(benchmark::State& state, bool caching, ShowcasePage page) {
    SDL_Init(0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    {
        Renderer2D renderer(sdl, fonts);
        renderer.SetViewport(Viewport::Fit(540, 960));
        renderer.SetTextCaching(caching);
        renderer.Draw(BuildShowcase(page, 0));  // pictures are painted once, at load
        std::vector<double> ms;
        double t = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // Scene time moves by a fixed 1/60 s whatever the real frame took, so each run draws
            // the same sequence of moments, and a slow machine does not skip any.
            t += 1.0 / 60;
            renderer.Draw(BuildShowcase(page, t));
            // Without the flush, queued SDL commands could run after the clock is read and be
            // charged to the next frame.
            SDL_RenderFlush(sdl);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
            state.counters["median_ms"] = ms[ms.size() / 2];
            state.counters["worst_ms"] = ms.back();
        }
        // Read inside the block, while the renderer that holds the statistics still exists.
        state.counters["text_rasterised"] = static_cast<double>(renderer.stats().textRasterised);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
}

void BM_PlayFrameTextCached(benchmark::State& s) { Frame(s, true, ShowcasePage::Play); }
void BM_PlayFrameTextUncached(benchmark::State& s) { Frame(s, false, ShowcasePage::Play); }
void BM_WindowsFrameTextCached(benchmark::State& s) { Frame(s, true, ShowcasePage::Windows); }
void BM_WindowsFrameTextUncached(benchmark::State& s) { Frame(s, false, ShowcasePage::Windows); }

}  // namespace

BENCHMARK(BM_PlayFrameTextCached)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_PlayFrameTextUncached)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_WindowsFrameTextCached)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_WindowsFrameTextUncached)->Unit(benchmark::kMillisecond)->Iterations(100);
