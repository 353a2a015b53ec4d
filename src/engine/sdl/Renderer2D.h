#pragma once
// Draws a DrawList with an SDL renderer: the 1080 x 1920 reference canvas scaled to
// the output and letterboxed, every item as textured triangles (rotation, scale,
// tint, alpha and fills in one path). Pictures the registry knows and text are
// rasterised on first use at the size they are shown and kept as textures; other
// pictures are read from <assets>/<name>.png.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PainterRegistry.h"
#include "engine/sdl/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

inline constexpr float kCanvasWidth = 1080.f;
inline constexpr float kCanvasHeight = 1920.f;

struct Viewport {
    int outputWidth = 540, outputHeight = 960;
    float scale = 0.5f;          // output pixels per canvas unit
    float offsetX = 0, offsetY = 0;

    static Viewport Fit(int outputWidth, int outputHeight);
    // Output pixel -> canvas point (y upward, origin at the centre).
    void ToCanvas(float px, float py, float& cx, float& cy) const;
    void ToOutput(float cx, float cy, float& px, float& py) const;
    bool InsideCanvas(float px, float py) const;
};

struct RendererStats {
    std::uint64_t textRasterised = 0, textCacheHits = 0;
    std::uint64_t spritesPainted = 0;
    std::size_t textTextures = 0, spriteTextures = 0;
};

class Renderer2D {
public:
    // The registry (not owned) must outlive the renderer; without one only the plain
    // shapes are painted.
    Renderer2D(SDL_Renderer* renderer, FontLibrary& fonts, const PainterRegistry* painters = nullptr);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    void SetViewport(const Viewport& v);
    const Viewport& viewport() const { return viewport_; }

    // Clears (letterbox bars included) and draws the list. Does not present.
    void Draw(const DrawList& list);

    // Text textures are cached by content and style unless switched off (benchmarks).
    void SetTextCaching(bool on);
    const RendererStats& stats() const { return stats_; }
    TextRenderer& text() { return text_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;   // pixels
        bool colorBaked = false;
        bool inkCentred = false;
        std::uint64_t lastFrame = 0;
    };
    CachedTexture* SpriteTexture(const std::string& name, int pw, int ph);
    CachedTexture* TextTexture(const DrawItem& item, int& pixelSize, TextStyle& style);
    CachedTexture MakeTexture(SDL_Surface* surface);
    void DrawImage(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void Evict();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextRenderer text_;
    const PainterRegistry& art_;
    Viewport viewport_;
    bool textCaching_ = true;
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, CachedTexture> sprites_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::unordered_map<std::string, bool> missingSprites_;
    // Painted pictures outlive their textures: a window opened again only uploads
    // its pictures instead of painting them anew. Bounded by kPaintedBytes, the
    // least recently used go first.
    struct PaintedSurface {
        SurfacePtr surface;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, PaintedSurface> painted_;
    std::size_t paintedBytes_ = 0;
    void KeepPainted(const std::string& key, SurfacePtr surface);
    std::vector<SDL_Texture*> transient_;  // uncached text, freed next frame
    CachedTexture scratch_;
    RendererStats stats_;
};

}  // namespace engine::sdl
