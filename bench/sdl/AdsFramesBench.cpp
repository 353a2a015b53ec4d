// Frame time (median, worst) at 540 x 960 with the software renderer, over the level
// scene: while the lucky wheel spins (spin after spin), and while a house advertisement
// plays (picture, texts, countdown). A picture of each is written to the temp folder
// (zerafin_bench_wheel.png, zerafin_bench_house_ad.png, zerafin_bench_free_coin.png)
// to look at; and the free-coin window open over the level.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "ads_analytics/HouseAdNetwork.h"
#include "ads_analytics/HouseAdPlayer.h"
#include "art/GameArt.h"
#include "economy/FreeCoinWindows.h"
#include "economy/LuckyWheelWindowsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
#include "scenes/MainScene.h"
#include "shell/OnBackEventListener.h"

using namespace engine::sdl;

namespace {

// Frames does the work for all three benchmarks, with What choosing the screen laid over the
// level. It sets up the platform services, loads a level through a hook onto a headless driver,
// then opens the chosen screen and lets it run a little before timing starts. Each iteration runs
// one engine frame and draws the scene into a surface in memory, keeping its own stopwatch sample;
// the sorted samples give the counters. Driver and renderer live in an inner block, so they are
// gone before the SDL objects and the store are released.
enum class What { Wheel, HouseAd, FreeCoin };

void Frames(benchmark::State& state, What what) {
    // The process id keeps two runs at the same time out of each other's folder.
    const auto dir = std::filesystem::temp_directory_path() / ("zerafin_bench_ads_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    engine::Log::SetQuiet(true);
    engine::Application::SetPersistentDataPath(dir);
    engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
    Cryptography::ConfigureFromSettings();
    engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
    engine::PlayerPrefs::OpenInMemory();
    SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
    // No SDL subsystem is started: the software renderer needs only a surface, not a window or a
    // video driver.
    SDL_Init(0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
    FontLibrary fonts(std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts");
    std::vector<double> ms;
    {
        engine::HeadlessDriver driver;
        MainScene::Register();
        // The hook refers to the local driver, so it must not be called after the inner block
        // ends.
        LevelProfileStore::SetLoadSceneHook([&driver](const LevelProfileLevel& l) { driver.LoadScene(l.scene); });
        LevelProfileStore::LoadLevel(LevelProfile::LevelName(12));
        OnBackEventListener::Install();
        OnBackEventListener::AllowToBack = true;
        const PainterRegistry* pictures = &art::GamePictures();
        Renderer2D renderer(sdl, fonts, pictures);
        renderer.DrawInto(target);
        renderer.SetViewport(Viewport::Fit(540, 960));
        for (int i = 0; i < 30; ++i) driver.Step(1);
        LuckyWheelWindowsManager* wheel = nullptr;
        if (what == What::Wheel) {
            // The wheel has to be built onto the Canvas here, while the free-coin window is
            // already there through its instance.
            wheel = LuckyWheelWindowsManager::Build(engine::FindObject("Canvas"));
            driver.Step(1);
            wheel->Show(LuckyWheelWindowsManager::UtcTime{}, {});
            for (int i = 0; i < 80; ++i) driver.Step(1);  // opened, opening turn over
        } else if (what == What::FreeCoin) {
            FreeCoinWindows::instance->Show(false);
            for (int i = 0; i < 40; ++i) driver.Step(1);
        } else {
            // This picture comes from the server's content in the source tree, not from the assets
            // root set above.
            const std::filesystem::path picture =
                std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "server" / "content" / "ads" / "season2.png";
            HouseAdPlayer::Play(
                AdCreative{
                    "season2", "فصل تازه رسید!",
                    "ده‌ها مرحله‌ی تازه با کلمه‌های تازه در انتظار توست.",
                    picture.string(), 120, 600, 400},
                {});
            driver.Step(2);
        }
        renderer.Draw(SceneDrawList(pictures));  // pictures painted before the timed frames
        int frame = 0;
        for (auto _ : state) {
            // wheel is null for the other two screens. A finished spin is restarted at once, with
            // the lock cleared first, so that the samples show a turning wheel and not one at
            // rest.
            if (wheel && !wheel->spinning) {
                wheel->isLock = false;
                wheel->OnClickSpinWheel();
            }
            // The stopwatch covers the engine's update and the draw. The restart above and the PNG
            // below fall outside it, though the library's own time per iteration includes them.
            const auto start = std::chrono::steady_clock::now();
            engine::Engine::RunFrame();
            renderer.Draw(SceneDrawList(pictures));
            // SDL may queue drawing commands; flushing makes the software renderer carry them out
            // before the clock is read.
            SDL_RenderFlush(sdl);
            ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            // True once per run, on the 60th frame, so each registration below needs at least 60
            // iterations to leave a picture.
            if (++frame == 60) {
                const auto shot =
                    std::filesystem::temp_directory_path() / (what == What::Wheel     ? "zerafin_bench_wheel.png"
                                                              : what == What::HouseAd ? "zerafin_bench_house_ad.png"
                                                                                      : "zerafin_bench_free_coin.png");
                IMG_SavePNG(target, shot.c_str());
            }
        }
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        // With 480 samples this is index 240, the upper of the two middle values.
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["worst_ms"] = ms.back();
    }
    // The renderer draws into target, so it is destroyed before the surface is freed.
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(target);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

void BM_LuckyWheelSpinning(benchmark::State& s) { Frames(s, What::Wheel); }
void BM_HouseAdvertisementPlaying(benchmark::State& s) { Frames(s, What::HouseAd); }
void BM_FreeCoinWindowOpen(benchmark::State& s) { Frames(s, What::FreeCoin); }

}  // namespace

// A fixed count stops the library from calling Frames repeatedly to find one, so the costly setup
// is not repeated and the counters describe a known number of frames.
BENCHMARK(BM_LuckyWheelSpinning)->Unit(benchmark::kMillisecond)->Iterations(480);
BENCHMARK(BM_HouseAdvertisementPlaying)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_FreeCoinWindowOpen)->Unit(benchmark::kMillisecond)->Iterations(120);
