/*
 * Connects the engine's scene to the SDL window loop, and can also draw one picture of it without
 * a window. MakeSceneHooks turns window input into queued engine events, and each window update
 * runs one engine frame, whose Render phase fills two shared lists that the draw hooks then take
 * away. RunSceneWindowed sets the clock, makes the hooks, runs the loop and removes the render
 * hook on both normal and failing exits. SaveSceneScreenshot uses none of these hooks and draws
 * the scene as it stands.
 */
#include "engine/sdl/SceneWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SceneDrawList.h"
#include "engine/ui/EventSystem.h"

namespace engine::sdl {

// The hooks hold the pictures pointer as given, so a registry passed here must outlive them. The
// render hook stays registered in the engine until RemoveSceneHooks is called with the returned
// set.
SceneHookSet MakeSceneHooks(std::function<bool()> quitRequested, const PainterRegistry* pictures) {
    // The list is taken in the engine's Render phase (after updates and tasks, before
    // end-of-frame tasks) and drawn once the frame is over.
    auto frameList = std::make_shared<DrawList>(), fadedTexts = std::make_shared<DrawList>();
    SceneHookSet set;
    set.renderHook = engine::Engine::AddHook(engine::FramePhase::Render, [frameList, fadedTexts, pictures] {
        *frameList = SceneDrawList(pictures, fadedTexts.get());
    });
    WindowHooks& h = set.hooks;
    h.pointer = [](const PointerEvent& e) {
        const engine::Vec2 at{e.x, e.y};
        switch (e.phase) {
            case PointerPhase::Down: engine::EventSystem::QueuePointerDown(at, e.pointerId); break;
            case PointerPhase::Move: engine::EventSystem::QueuePointerMove(at, e.pointerId); break;
            case PointerPhase::Up: engine::EventSystem::QueuePointerUp(at, e.pointerId); break;
        }
    };
    h.back = [] { engine::EventSystem::QueueKey(engine::KeyCode::Escape); };
    h.text = [](const std::string& utf8) { engine::EventSystem::QueueText(utf8); };
    h.editKey = [](EditKey k) {
        engine::EventSystem::QueueKey(k == EditKey::Return ? engine::KeyCode::Return : engine::KeyCode::Backspace);
    };
    h.arrowKey = [](bool right) {
        engine::EventSystem::QueueKey(right ? engine::KeyCode::Right : engine::KeyCode::Left);
    };
    h.wheel = [](const PointerEvent& at, float dx, float dy) {
        engine::EventSystem::QueueScroll({at.x, at.y}, {dx, dy});
    };
    // Frame time comes from the engine's own clock, so the argument is left unused.
    h.update = [](double) { engine::Engine::RunFrame(); };
    h.upcoming = [pictures] { return SceneUpcomingList(pictures); };
    h.shown = [pictures] { return SceneUpcomingList(pictures, false); };
    h.drawList = [frameList] {
        // A moved-from vector has unspecified contents, so it is cleared to make its state
        // certain: a second call before the next Render phase yields an empty list.
        DrawList out = std::move(*frameList);
        frameList->clear();
        return out;
    };
    h.soon = [fadedTexts] {
        DrawList out = std::move(*fadedTexts);
        fadedTexts->clear();
        return out;
    };
    h.quitRequested = [quit = std::move(quitRequested)] {
        // An empty quitRequested is allowed and simply never asks to quit.
        return engine::Application::IsQuitRequested() || (quit && quit());
    };
    return set;
}

void RemoveSceneHooks(const SceneHookSet& set) { engine::Engine::RemoveHook(set.renderHook); }

int RunSceneWindowed(const WindowOptions& options, std::function<bool()> quitRequested, std::string* error) {
    if (!options.screenshot.empty())
        engine::Engine::SetClock(std::make_unique<engine::FixedStepClock>(options.screenshotStepSeconds));
    else
        engine::Engine::SetClock(std::make_unique<engine::RealClock>());
    const SceneHookSet set = MakeSceneHooks(std::move(quitRequested), options.pictures);
    int status = 1;
    try {
        status = RunWindowed(options, set.hooks, error);
    } catch (...) {
        RemoveSceneHooks(set);
        throw;
    }
    RemoveSceneHooks(set);
    return status;
}

void SaveSceneScreenshot(const std::filesystem::path& file, int width, int height, const std::filesystem::path& fontDir,
                         const PainterRegistry* pictures) {
    FontLibrary fonts(fontDir.empty() ? FontLibrary::DefaultDir() : fontDir);
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target.get());
    if (!sdl) throw std::runtime_error(std::string("cannot create a renderer: ") + SDL_GetError());
    try {
        // The renderer lives inside this block so that it is destroyed before SDL_DestroyRenderer
        // takes away the SDL renderer it works on, also when drawing throws.
        Renderer2D renderer(sdl, fonts, pictures);
        renderer.DrawInto(target.get());
        renderer.SetViewport(Viewport::Fit(width, height));
        renderer.Draw(SceneDrawList(pictures));
        // SDL batches draw commands; the flush makes sure they have reached the surface before it
        // is saved.
        SDL_RenderFlush(sdl);
    } catch (...) {
        SDL_DestroyRenderer(sdl);
        throw;
    }
    SDL_DestroyRenderer(sdl);
    std::error_code ec;
    // A failure to create the folder is not reported here; it shows up as the failed save below.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(target.get(), file.string().c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + IMG_GetError());
    engine::Log::Info("screenshot: wrote " + file.string());
}

}  // namespace engine::sdl
