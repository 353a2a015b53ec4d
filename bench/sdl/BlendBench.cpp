// A full 540 x 960 frame's worth of the software renderer's hot paths: a picture with
// soft (part-transparent) pixels blended over the frame, and one see-through colour
// over it (a dim), by SDL's blitter and by the renderer's own loops, onto the two
// window surface formats.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <random>

#include "engine/sdl/Blend.h"

using namespace engine::sdl;

namespace {

constexpr int kW = 540, kH = 960;

struct Frame {
    SDL_Surface* picture = nullptr;
    SDL_Surface* target = nullptr;
    explicit Frame(Uint32 format) {
        picture = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
        std::mt19937 random(7);
        // A third clear, a third opaque, a third in between: every path of the blend.
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const std::uint32_t c = random() & 0xFFFFFFu;
                const std::uint32_t a = (x / 60) % 3 == 0 ? 0u : (x / 60) % 3 == 1 ? 255u : random() & 0xFFu;
                static_cast<std::uint32_t*>(picture->pixels)[y * picture->pitch / 4 + x] = (a << 24) | c;
                static_cast<std::uint32_t*>(target->pixels)[y * target->pitch / 4 + x] =
                    0xFF000000u | (random() & 0xFFFFFFu);
            }
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
    }
    ~Frame() {
        SDL_FreeSurface(picture);
        SDL_FreeSurface(target);
    }
};

void BM_PictureBySdl(benchmark::State& state) {
    Frame f(static_cast<Uint32>(state.range(0)));
    for (auto _ : state) {
        SDL_Rect at{0, 0, kW, kH};
        SDL_BlitSurface(f.picture, nullptr, f.target, &at);
        benchmark::DoNotOptimize(f.target->pixels);
    }
}

void BM_PictureOwn(benchmark::State& state) {
    Frame f(static_cast<Uint32>(state.range(0)));
    const SDL_Rect all{0, 0, kW, kH};
    for (auto _ : state) {
        BlitOver(f.picture, all, f.target, 0, 0, all);
        benchmark::DoNotOptimize(f.target->pixels);
    }
}

// A dim as the renderer drew it before: a copy of a picture of one colour, blended.
void BM_DimBySdl(benchmark::State& state) {
    Frame f(static_cast<Uint32>(state.range(0)));
    SDL_FillRect(f.picture, nullptr, 0xB8000000u);
    for (auto _ : state) {
        SDL_Rect at{0, 0, kW, kH};
        SDL_BlitSurface(f.picture, nullptr, f.target, &at);
        benchmark::DoNotOptimize(f.target->pixels);
    }
}

void BM_DimOwn(benchmark::State& state) {
    Frame f(static_cast<Uint32>(state.range(0)));
    const SDL_Rect all{0, 0, kW, kH};
    for (auto _ : state) {
        FillOver(f.target, all, all, 0xB8000000u);
        benchmark::DoNotOptimize(f.target->pixels);
    }
}

void Formats(benchmark::internal::Benchmark* b) {
    b->Arg(SDL_PIXELFORMAT_ARGB8888)->Arg(SDL_PIXELFORMAT_RGB888)->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_PictureBySdl)->Apply(Formats);
BENCHMARK(BM_PictureOwn)->Apply(Formats);
BENCHMARK(BM_DimBySdl)->Apply(Formats);
BENCHMARK(BM_DimOwn)->Apply(Formats);
