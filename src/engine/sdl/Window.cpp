#include "engine/sdl/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__linux__)
#include <unistd.h>
#endif

#include "engine/core/Audio.h"
#include "engine/platform/Log.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SdlAudio.h"

namespace engine::sdl {

PointerEvent PointerFromPixels(PointerPhase phase, float px, float py, int outputWidth, int outputHeight,
                               int pointerId) {
    PointerEvent e;
    e.phase = phase;
    e.pointerId = pointerId;
    Viewport::Fit(outputWidth, outputHeight).ToCanvas(px, py, e.x, e.y);
    return e;
}

namespace {

struct SdlSession {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlSession() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Whether the machine has a graphics device a GL driver could use. Without one, GL
// means Mesa's software rasteriser (llvmpipe): tens of megabytes of libraries and
// more CPU per frame than SDL's own software renderer.
bool HasGraphicsDevice() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// A GL renderer that is a software rasteriser after all (no driver for the device).
bool RasterisesInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return name == "software";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* raw = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    const std::string gl = raw ? reinterpret_cast<const char*>(raw) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(soft) != std::string::npos) return true;
    return false;
}

// The software renderer draws into the window's own surface; SDL would put a GL
// texture behind that surface ("framebuffer acceleration") and so load the GL
// driver anyway.
SDL_Renderer* SoftwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

// Milliseconds since the process started (Linux; -1 elsewhere), to report how long the
// first frame took to show.
double MillisecondsSinceProcessStart() {
#if defined(__linux__)
    std::FILE* stat = std::fopen("/proc/self/stat", "r");
    if (!stat) return -1;
    char buf[1024] = {};
    const std::size_t n = std::fread(buf, 1, sizeof buf - 1, stat);
    std::fclose(stat);
    // Field 22 (start time in clock ticks since boot) comes after the ')' closing field 2.
    const char* p = std::strrchr(buf, ')');
    if (!p || n == 0) return -1;
    unsigned long long start = 0;
    int field = 2;
    for (++p; *p && field < 22; ++p)
        if (*p == ' ') ++field;
    if (field != 22 || std::sscanf(p, "%llu", &start) != 1) return -1;
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    return (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9 - static_cast<double>(start) / ticks) * 1000.0;
#else
    return -1;
#endif
}

void SaveScreenshot(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0)
        throw std::runtime_error(std::string("cannot read the picture back: ") + SDL_GetError());
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(shot.get(), file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    engine::Log::Info("screenshot: wrote " + file.string());
}

}  // namespace

int RunWindowed(const WindowOptions& options, const WindowHooks& hooks, std::string* error) {
    auto Fail = [error](const std::string& message) {
        if (error)
            *error = message;
        else
            std::fprintf(stderr, "zerafin: %s\n", message.c_str());
        return 1;
    };
    const bool screenshot = !options.screenshot.empty();
    // Pictures come from the offscreen driver and the software renderer, which need
    // no display and give the same pixels everywhere.
    if (screenshot) setenv("SDL_VIDEODRIVER", "offscreen", 1);
#if defined(__linux__) && !defined(__ANDROID__)
    // Before any thread of ours starts (setenv is not safe beside getenv). Xlib
    // writes the cache only when the folder exists, and never for root.
    if (!options.composeCacheDir.empty() && !std::getenv("XCOMPOSECACHE")) {
        std::error_code ec;
        std::filesystem::create_directories(options.composeCacheDir, ec);
        if (!ec) setenv("XCOMPOSECACHE", options.composeCacheDir.c_str(), 0);
    }
#endif
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The scene is built: its pictures are painted while SDL and the window start.
    // On later starts the pictures come from the cache of painted pictures instead.
    std::unique_ptr<PicturePainter> early;
    if (options.pictures) {
        std::shared_ptr<const PictureCache> cache;
        if (!options.pictureCacheDir.empty())
            cache = std::make_shared<PictureCache>(options.pictureCacheDir, options.picturesVersion,
                                                   options.pictureSeedDir);
        early = std::make_unique<PicturePainter>(
            *options.pictures, options.fontDir.empty() ? FontLibrary::DefaultDir() : options.fontDir, cache);
        early->HoldAhead(true);  // until the first frame is up
        const Viewport first = Viewport::Fit(options.width, options.height);
        // What the first frame shows, then (behind it) what the scene may show soon.
        if (hooks.shown) Renderer2D::PaintAhead(*early, *options.pictures, first, hooks.shown(), false);
        if (hooks.upcoming) Renderer2D::PaintAhead(*early, *options.pictures, first, hooks.upcoming());
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail(std::string("no display available (") + SDL_GetError() +
                    "); run with --headless, or set SDL_VIDEODRIVER=offscreen");
    }
    SdlSession sdl;
    // With no X or Wayland display SDL quietly falls back to its offscreen driver,
    // which would run the game where nobody can see it. Only a driver asked for by
    // name (SDL_VIDEODRIVER, or screenshot mode) may be one without a screen.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!screenshot && !std::getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        return Fail("no display available; run with --headless, or set SDL_VIDEODRIVER=offscreen");
    }
    std::unique_ptr<SdlAudio> audio;
    int status = 0;
    try {
        FontLibrary fonts(options.fontDir.empty() ? FontLibrary::DefaultDir() : options.fontDir);
        const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        sdl.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
        if (!sdl.window) {
            return Fail(std::string("cannot open a window (") + SDL_GetError() +
                        "); run with --headless, or set SDL_VIDEODRIVER=offscreen");
        }
        // The renderer follows what the machine has: GL (or the platform's own) on a
        // graphics device, SDL's software renderer otherwise and for screenshots (the
        // same pixels everywhere). SDL_RENDER_DRIVER, when set, decides instead.
        const bool chosen = std::getenv("SDL_RENDER_DRIVER") != nullptr;
        if (!screenshot && (chosen || HasGraphicsDevice())) {
            sdl.renderer = SDL_CreateRenderer(
                sdl.window, -1, SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
            if (sdl.renderer && !chosen && RasterisesInSoftware(sdl.renderer)) {
                engine::Log::Info("sdl: the GL driver rasterises in software; using the software renderer");
                SDL_DestroyRenderer(sdl.renderer);
                sdl.renderer = nullptr;
            }
        }
        if (!sdl.renderer) sdl.renderer = SoftwareRenderer(sdl.window);
        if (!sdl.renderer) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(sdl.renderer, &info);
        const bool vsynced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
        const bool software = info.name && std::string(info.name) == "software";
        engine::Log::Info(std::string("sdl: ") + SDL_GetCurrentVideoDriver() + " video, " + info.name + " renderer" +
                          (vsynced ? ", vsync" : ""));

        PicturePainter* painter = early.get();
        Renderer2D renderer(sdl.renderer, fonts, options.pictures, std::move(early));
        // In software the window's surface keeps its pixels: only what changed is drawn.
        renderer.SetDamageTracking(true);
        auto refreshViewport = [&] {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
            renderer.SetViewport(Viewport::Fit(w, h));
        };
        refreshViewport();

        // Window points -> output pixels (they differ on high-DPI screens).
        auto toPixels = [&](float wx, float wy, float& px, float& py) {
            int ww = 1, wh = 1;
            SDL_GetWindowSize(sdl.window, &ww, &wh);
            const Viewport& vp = renderer.viewport();
            px = wx * vp.outputWidth / std::max(ww, 1);
            py = wy * vp.outputHeight / std::max(wh, 1);
        };
        auto sendPointer = [&](PointerPhase phase, float px, float py, int id) {
            if (!hooks.pointer) return;
            const Viewport& vp = renderer.viewport();
            PointerEvent e;
            e.phase = phase;
            e.pointerId = id;
            vp.ToCanvas(px, py, e.x, e.y);
            hooks.pointer(e);
        };

        const std::uint64_t frameLimit = options.frames ? *options.frames : (screenshot ? 1 : 0);
        const Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        std::uint64_t frame = 0;
        bool quit = false;
        bool mouseDown = false;
        while (!quit) {
            const Uint64 frameStart = SDL_GetPerformanceCounter();
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
                switch (ev.type) {
                    case SDL_QUIT: quit = true; break;
                    case SDL_WINDOWEVENT:
                        if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                            ev.window.event == SDL_WINDOWEVENT_RESIZED)
                            refreshViewport();
                        else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                 ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                                 ev.window.event == SDL_WINDOWEVENT_RESTORED)
                            renderer.Invalidate();
                        break;
                    case SDL_MOUSEBUTTONDOWN:
                    case SDL_MOUSEBUTTONUP: {
                        if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
                        float px, py;
                        toPixels(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y), px, py);
                        mouseDown = ev.type == SDL_MOUSEBUTTONDOWN;
                        sendPointer(mouseDown ? PointerPhase::Down : PointerPhase::Up, px, py, 0);
                        break;
                    }
                    case SDL_MOUSEMOTION: {
                        if (ev.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
                        float px, py;
                        toPixels(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y), px, py);
                        sendPointer(PointerPhase::Move, px, py, 0);
                        break;
                    }
                    case SDL_FINGERDOWN:
                    case SDL_FINGERUP:
                    case SDL_FINGERMOTION: {
                        const Viewport& vp = renderer.viewport();
                        const PointerPhase phase = ev.type == SDL_FINGERDOWN ? PointerPhase::Down
                                                   : ev.type == SDL_FINGERUP ? PointerPhase::Up
                                                                             : PointerPhase::Move;
                        sendPointer(phase, ev.tfinger.x * vp.outputWidth, ev.tfinger.y * vp.outputHeight,
                                    1 + static_cast<int>(ev.tfinger.fingerId & 0xFFFF));
                        break;
                    }
                    case SDL_KEYDOWN: {
                        const SDL_Keycode key = ev.key.keysym.sym;
                        if (!ev.key.repeat && (key == SDLK_ESCAPE || key == SDLK_AC_BACK) && hooks.back)
                            hooks.back();
                        else if (hooks.editKey && (key == SDLK_RETURN || key == SDLK_KP_ENTER) && !ev.key.repeat)
                            hooks.editKey(EditKey::Return);
                        else if (hooks.editKey && key == SDLK_BACKSPACE)  // repeats while held
                            hooks.editKey(EditKey::Backspace);
                        else if (hooks.arrowKey && (key == SDLK_LEFT || key == SDLK_RIGHT) && !ev.key.repeat)
                            hooks.arrowKey(key == SDLK_RIGHT);
                        break;
                    }
                    case SDL_MOUSEWHEEL: {
                        if (!hooks.wheel || ev.wheel.which == SDL_TOUCH_MOUSEID) break;
                        int mx = 0, my = 0;
                        SDL_GetMouseState(&mx, &my);
                        float px, py;
                        toPixels(static_cast<float>(mx), static_cast<float>(my), px, py);
                        const Viewport& vp = renderer.viewport();
                        PointerEvent at;
                        vp.ToCanvas(px, py, at.x, at.y);
                        hooks.wheel(at, ev.wheel.preciseX, ev.wheel.preciseY);
                        break;
                    }
                    case SDL_TEXTINPUT:
                        if (hooks.text) hooks.text(ev.text.text);
                        break;
                    default: break;
                }
            }
            if (quit) break;

            const Uint64 now = SDL_GetPerformanceCounter();
            double dt = static_cast<double>(now - last) / freq;
            last = now;
            if (screenshot) dt = options.screenshotStepSeconds;
            if (dt > 0.1) dt = 0.1;  // a stall (drag, breakpoint) must not fling the scene
            if (hooks.update) hooks.update(dt);
            renderer.Draw(hooks.drawList ? hooks.drawList() : DrawList{});
            if (hooks.soon) renderer.Prepare(hooks.soon());
            if (frame == 0) {
                const RendererStats& s = renderer.stats();
                const double ms = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 / freq;
                engine::Log::Info("sdl: first frame built and drawn in " + std::to_string(std::lround(ms)) + " ms (" +
                                  std::to_string(s.picturesPainted) + " pictures painted, " +
                                  std::to_string(s.spritesRead) + " read back)");
            }
            // Twice a second: what the scene may show next (scenes change, windows are built).
            if (hooks.upcoming && frame % 30 == 0) renderer.Prepare(hooks.upcoming());
            ++frame;
            if (screenshot && frame >= frameLimit) {
                SaveScreenshot(sdl.renderer, options.screenshot);
                break;
            }
            if (software && !renderer.changedWhole()) {
                // In software only what the frame changed goes to the screen.
                SDL_RenderFlush(sdl.renderer);
                const std::vector<SDL_Rect>& parts = renderer.changed();
                if (!parts.empty())
                    SDL_UpdateWindowSurfaceRects(sdl.window, parts.data(), static_cast<int>(parts.size()));
            } else {
                SDL_RenderPresent(sdl.renderer);
            }
            if (frame == 1) {
                if (painter) painter->HoldAhead(false);
                const double ms = MillisecondsSinceProcessStart();
                if (ms >= 0)
                    engine::Log::Info("sdl: first frame shown " + std::to_string(std::lround(ms)) + " ms after start");
                // Sound starts once the first frame is up, so that building the sounds
                // never delays it; a music asked for before then starts now.
                if (options.sound && options.sounds) {
                    audio = std::make_unique<SdlAudio>(*options.sounds);
                    engine::Audio::SetPlayer(audio.get());
                    if (!engine::Audio::CurrentMusic().empty()) audio->PlayMusic(engine::Audio::CurrentMusic(), 1.f);
                }
            }
            if (hooks.endOfFrame) hooks.endOfFrame();
            if (hooks.quitRequested && hooks.quitRequested()) break;
            if (frameLimit && frame >= frameLimit) break;
            // The cap holds even with vsync: some drivers (offscreen, some compositors)
            // report vsync and return at once, which would spin a core.
            if (!screenshot && options.fpsCap > 0) {
                const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
                const double budget = 1.0 / options.fpsCap;
                if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
            }
        }
    } catch (const std::exception& e) {
        status = Fail(e.what());
    }
    engine::Audio::SetPlayer(nullptr);
    audio.reset();
    return status;
}

}  // namespace engine::sdl
