// zerafin-seed OUT [--level N] [--assets DIR]: paints into OUT, laid out as the
// cache of painted pictures, what the first frame of that start shows at the usual
// window size. The build runs it once per start it ships pictures for; on a first
// start the game reads them instead of painting (painting a level's first frame
// costs several times more than reading it). The painters stay the one source of
// every picture: this only runs them early.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppOptions.h"
#include "PlatformSession.h"
#include "WindowedGame.h"
#include "art/GameArt.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PictureCache.h"
#include "engine/sdl/PicturePainter.h"
#include "engine/sdl/Renderer2D.h"
#include "engine/sdl/SceneDrawList.h"
#include "engine/sdl/Window.h"

namespace {

// A fresh player of its own, so what is painted is what any first start shows.
struct ScratchFolder {
    std::filesystem::path path;
    ScratchFolder() {
        std::string templ = (std::filesystem::temp_directory_path() / "zerafin-seed-XXXXXX").string();
        if (!::mkdtemp(templ.data())) throw std::runtime_error("cannot make a scratch folder");
        path = templ;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: zerafin-seed OUT [--level N] [--assets DIR] [--settings FILE]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
    try {
        ScratchFolder scratch;
        std::vector<std::string> args(argv + 2, argv + argc);
        args.insert(args.end(), {"--data-dir", scratch.path.string()});
        const AppOptions options = ParseAppOptions(args);
        PlatformSession session(options);
        std::size_t painted = 0;
        {
            EndScenes endScenes;
            engine::Engine::SetClock(std::make_unique<engine::FixedStepClock>());
            LoadFirstScenes(options, [] { return false; });  // never online
            const engine::sdl::PainterRegistry& art = art::GamePictures();
            auto seed = std::make_shared<const engine::sdl::PictureCache>(out, WindowPicturesVersion());
            engine::sdl::PicturePainter painter(art, engine::sdl::FontLibrary::DefaultDir(), seed);
            const engine::sdl::WindowOptions window;
            const auto viewport = engine::sdl::Viewport::Fit(window.width, window.height);
            // What the window paints before its first frame, then what that frame draws.
            engine::sdl::Renderer2D::PaintAhead(painter, art, viewport, engine::sdl::SceneUpcomingList(&art, false));
            engine::Engine::RunFrame();
            engine::sdl::Renderer2D::PaintAhead(painter, art, viewport, engine::sdl::SceneDrawList(&art));
            painter.Drain();  // also removes older builds' folders
            painted = painter.painted();
        }
        session.Close();
        std::printf("zerafin-seed: %zu pictures painted into %s\n", painted, out.string().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zerafin-seed: %s\n", e.what());
        return 1;
    }
    return 0;
}
