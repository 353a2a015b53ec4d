// Frame time of "MainScene" during play, drawn with the software renderer at
// 540 x 960: the engine's frame (update, tasks) plus collecting and drawing the
// scene, with text caching on and off, with the win window open over it and with a
// message box over that. The
// dish turns and tiles fly during the run.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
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
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/GameManager.h"
#include "scenes/MainScene.h"
#include "shell/MessageBox.h"

using namespace engine::sdl;

namespace {

// This thread's CPU time: what a frame costs, apart from the other programs on a shared machine.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void Play(benchmark::State& state, bool caching, bool window = false, bool message = false) {
    const auto dir = std::filesystem::temp_directory_path() / ("zerafin_bench_main_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::SetQuiet(true);
    engine::Application::SetPersistentDataPath(dir);
    engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
    Cryptography::ConfigureFromSettings();
    engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
    engine::PlayerPrefs::OpenInMemory();
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
    SDL_Init(0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    std::vector<double> ms, drawMs, cpuMs;
    {
        engine::HeadlessDriver driver;
        MainScene::Register();
        LevelProfileStore::SetLoadSceneHook([&driver](const LevelProfileLevel& l) { driver.LoadScene(l.scene); });
        LevelProfileStore::LoadLevel(LevelProfile::LevelName(12));
        const PainterRegistry* pictures = &art::GamePictures();
        Renderer2D renderer(sdl, fonts, pictures);
        renderer.DrawInto(target);
        renderer.SetViewport(Viewport::Fit(540, 960));
        renderer.SetDamageTracking(true);  // as the window front end draws
        renderer.SetTextCaching(caching);
        for (int i = 0; i < 30; ++i) driver.Step(1);  // tiles fly in; pictures are painted once
        renderer.Draw(SceneDrawList(pictures));
        Autoplay::TapNow(driver);  // the timer runs, a tile flies to the dish
        if (window && WinnerWindowManager::instance) {
            // The win window over the level: full-screen dim, panel, stars, confetti.
            WinnerWindowManager::instance->Show(
                3, 3, [] {}, [] {}, [] {});
            if (message) MessageBox::Show("no connection", MessageBox::MsgButtons::OK, MessageBox::Mode::MultiLine);
            for (int i = 0; i < 30; ++i) driver.Step(1);
            renderer.Draw(SceneDrawList(pictures));
        }
        int frame = 0;
        for (auto _ : state) {
            const double cpuStart = ThreadCpuMs();
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::RunFrame();
            const auto drawStart = std::chrono::steady_clock::now();
            renderer.Draw(SceneDrawList(pictures));
            SDL_RenderFlush(sdl);
            const auto end = std::chrono::steady_clock::now();
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
            drawMs.push_back(std::chrono::duration<double, std::milli>(end - drawStart).count());
            cpuMs.push_back(ThreadCpuMs() - cpuStart);
            if (++frame % 90 == 0 && !window) Autoplay::TapNow(driver, 0, 1);
        }
        state.counters["text_rasterised"] = static_cast<double>(renderer.stats().textRasterised);
        state.counters["turn_copies_kb"] = static_cast<double>(renderer.stats().turnCopyBytes >> 10);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(drawMs.begin(), drawMs.end());
    std::sort(cpuMs.begin(), cpuMs.end());
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
        state.counters["cpu_median_ms"] = cpuMs[cpuMs.size() / 2];     // the frame's CPU time
        state.counters["draw_median_ms"] = drawMs[drawMs.size() / 2];  // collecting and drawing alone
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

void BM_MainSceneTextCached(benchmark::State& s) { Play(s, true); }
void BM_MainSceneTextUncached(benchmark::State& s) { Play(s, false); }
void BM_MainSceneWinWindow(benchmark::State& s) { Play(s, true, true); }
void BM_MainSceneMessageOverWinWindow(benchmark::State& s) { Play(s, true, true, true); }

}  // namespace

BENCHMARK(BM_MainSceneTextCached)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_MainSceneTextUncached)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_MainSceneWinWindow)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_MainSceneMessageOverWinWindow)->Unit(benchmark::kMillisecond)->Iterations(300);
