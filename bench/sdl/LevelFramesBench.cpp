// Every frame of a level drawn with the software renderer at 540 x 960, from the
// level's start to its win window at rest, as the window front end runs them: the
// bot plays the level through real taps, each frame is drawn in the engine's render
// phase, and the scene's upcoming pictures are handed to the painter thread twice a
// second. Reports the median and the worst frame: the worst is where a picture
// painted on first use would show as a hitch.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "autoplay/Autoplay.h"
#include "engine/core/Engine.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SceneDrawList.h"
#include "persistence/Cryptography.h"
#include "persistence/Enums.h"
#include "persistence/SecurePlayerPrefs.h"

using namespace engine::sdl;

namespace {

// This thread's CPU time: what a frame costs, apart from the other programs on a shared machine.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Level(benchmark::State& state, int level) {
    engine::Log::SetQuiet(true);
    engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
    Cryptography::ConfigureFromSettings();
    engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
    SDL_Init(0);
    FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    const PainterRegistry* pictures = &art::GamePictures();
    std::vector<double> draw, frame, cpu;
    std::vector<std::string> slow;  // the frames over 8 ms and what they showed
    // ZERAFIN_SLOW_FRAME_MS lists frames over a lower mark too (what a busier phone would drop).
    const char* mark = std::getenv("ZERAFIN_SLOW_FRAME_MS");
    const double slowMs = mark && std::atof(mark) > 0 ? std::atof(mark) : 8.0;
    std::size_t copyBytes = 0;
    int runs = 0;
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("zerafin_bench_level_" + std::to_string(::getpid()) + "_" + std::to_string(runs++));
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::OpenInMemory();
        SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
        SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
        {
            Renderer2D renderer(sdl, fonts, pictures);
            renderer.DrawInto(target);
            renderer.SetViewport(Viewport::Fit(540, 960));
            renderer.SetDamageTracking(true);  // as the window front end draws
            std::uint64_t n = 0;
            auto last = std::chrono::steady_clock::now();
            AutoplayOptions bot;
            unsigned hook = 0;
            std::set<std::string> shownBefore;
            auto onFrame = [&] {
                const RendererStats before = renderer.stats();
                const double cpuStart = ThreadCpuMs();
                const auto start = std::chrono::steady_clock::now();
                DrawList faded;
                const DrawList list = SceneDrawList(pictures, &faded);
                renderer.Draw(list);
                SDL_RenderFlush(sdl);
                renderer.Prepare(faded);
                if (n++ % 30 == 0) renderer.Prepare(SceneUpcomingList(pictures));
                const auto end = std::chrono::steady_clock::now();
                const double drawMs = std::chrono::duration<double, std::milli>(end - start).count();
                draw.push_back(drawMs);
                if (n > 1) cpu.push_back(ThreadCpuMs() - cpuStart);
                // The whole frame: the engine's update since the last one, and the draw.
                const double frameMs = std::chrono::duration<double, std::milli>(end - last).count();
                if (n > 1) frame.push_back(frameMs);
                // What a slow frame had on screen: what appeared and what was painted or
                // rasterised for it.
                std::set<std::string> shown;
                for (const DrawItem& item : list)
                    if (item.alpha > 0.f) shown.insert(item.sprite.empty() ? "text:" + item.text : item.sprite);
                if (n > 1 && frameMs > slowMs) {
                    const RendererStats& after = renderer.stats();
                    std::string arrived;
                    int more = 0;
                    for (const std::string& s : shown)
                        if (!shownBefore.contains(s)) (arrived.size() < 160 ? arrived += " " + s : (++more, arrived));
                    if (more) arrived += " +" + std::to_string(more);
                    char line[200];
                    std::snprintf(line, sizeof line,
                                  "frame %llu: %.1f ms (draw %.1f, %s), %llu painted, %llu texts (%llu ahead);",
                                  static_cast<unsigned long long>(n), frameMs, drawMs,
                                  after.framesDrawnWhole > before.framesDrawnWhole ? "whole" : "parts",
                                  static_cast<unsigned long long>(after.spritesPainted - before.spritesPainted),
                                  static_cast<unsigned long long>(after.textRasterised - before.textRasterised),
                                  static_cast<unsigned long long>(after.textRasterisedAhead - before.textRasterisedAhead));
                    slow.push_back(line + (arrived.empty() ? std::string(" nothing new") : " new:" + arrived));
                }
                shownBefore = std::move(shown);
                last = std::chrono::steady_clock::now();
            };
            // The bot's driver starts the engine afresh: the hook goes in once the level is open.
            bot.beforePlay = [&](engine::HeadlessDriver&) {
                hook = engine::Engine::AddHook(engine::FramePhase::Render, onFrame);
            };
            bot.level = level;
            bot.mode = "win";
            bot.afterOutcome = [](engine::HeadlessDriver& driver) { driver.Step(150); };  // the window at rest
            std::ostringstream out, err;
            if (Autoplay::Run(bot, out, err) != 0) state.SkipWithError(("the bot did not win: " + err.str()).c_str());
            engine::Engine::RemoveHook(hook);
            copyBytes = std::max(copyBytes, renderer.stats().turnCopyBytes);
        }
        SDL_DestroyRenderer(sdl);
        SDL_FreeSurface(target);
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
    }
    std::sort(draw.begin(), draw.end());
    std::sort(frame.begin(), frame.end());
    std::sort(cpu.begin(), cpu.end());
    if (!draw.empty() && !cpu.empty()) {
        state.counters["frames"] = static_cast<double>(draw.size()) / runs;
        state.counters["draw_median_ms"] = draw[draw.size() / 2];
        state.counters["draw_worst_ms"] = draw.back();  // the level's first frame paints what it shows
        state.counters["draw_cpu_median_ms"] = cpu[cpu.size() / 2];
        state.counters["draw_cpu_worst_ms"] = cpu.back();  // from the level's second frame
        state.counters["frame_median_ms"] = frame[frame.size() / 2];
        state.counters["frame_worst_ms"] = frame.back();
        state.counters["turn_copies_kb"] = static_cast<double>(copyBytes >> 10);
        state.counters["frames_over_8ms"] =
            static_cast<double>(std::count_if(frame.begin(), frame.end(), [](double v) { return v > 8.0; })) / runs;
    }
    // Which frames they were, on stderr (the counters stay one line per level).
    for (const std::string& line : slow) std::fprintf(stderr, "level %d %s\n", level, line.c_str());
}

void BM_Level1ToWinWindow(benchmark::State& s) { Level(s, 1); }
void BM_Level12ToWinWindow(benchmark::State& s) { Level(s, 12); }

}  // namespace

BENCHMARK(BM_Level1ToWinWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Level12ToWinWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
