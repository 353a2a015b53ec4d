#pragma once
// A picture of the loaded scenes as the game draws them (540 x 960, the offscreen
// driver), read back in canvas units (origin at the centre, y upward, 1080 x 1920).
// Set ZERAFIN_WINDOW_SHOTS=DIR to keep every picture a look test takes.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>

#include "art/GameArt.h"
#include "engine/sdl/SceneWindow.h"

namespace looktest {

inline const std::filesystem::path kFonts = std::filesystem::path(ZERAFIN_TEST_ASSETS_DIR) / "fonts";

struct Pixel {
    int r, g, b;
    int Luma() const { return (r * 3 + g * 6 + b) / 10; }
};

// A pixel of an ARGB8888 surface of the 540 x 960 screen, at a canvas point.
inline Pixel PixelAt(const SDL_Surface* s, float x, float y) {
    const int px = static_cast<int>(270 + x / 2), py = static_cast<int>(480 - y / 2);
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + py * s->pitch);
    const Uint32 v = row[px];
    return {static_cast<int>((v >> 16) & 255), static_cast<int>((v >> 8) & 255), static_cast<int>(v & 255)};
}

class Shot {
public:
    Shot() = default;
    explicit Shot(SDL_Surface* s) : s_(s) {}
    Shot(Shot&& o) noexcept : s_(std::exchange(o.s_, nullptr)) {}
    Shot& operator=(Shot&& o) noexcept {
        std::swap(s_, o.s_);
        return *this;
    }
    Shot(const Shot&) = delete;
    Shot& operator=(const Shot&) = delete;
    ~Shot() { SDL_FreeSurface(s_); }

    explicit operator bool() const { return s_ != nullptr; }
    SDL_Surface* surface() const { return s_; }
    Pixel At(float x, float y) const { return PixelAt(s_, x, y); }

private:
    SDL_Surface* s_ = nullptr;
};

// Draws the scenes into dir/name.png and reads the picture back (empty when that failed).
inline Shot TakeShot(const std::filesystem::path& dir, const std::string& name) {
    const std::filesystem::path file = dir / (name + ".png");
    engine::sdl::SaveSceneScreenshot(file, 540, 960, kFonts, &art::GamePictures());
    if (const char* keep = std::getenv("ZERAFIN_WINDOW_SHOTS")) {
        std::filesystem::create_directories(keep);
        std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    EXPECT_NE(loaded, nullptr) << IMG_GetError();
    if (!loaded) return Shot{};
    Shot shot(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0));
    SDL_FreeSurface(loaded);
    return shot;
}

}  // namespace looktest
