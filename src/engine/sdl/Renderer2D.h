#pragma once
// Draws a DrawList with an SDL renderer: the 1080 x 1920 reference canvas scaled to
// the output and letterboxed, every item as textured triangles (rotation, scale,
// tint, alpha and fills in one path). Pictures the registry knows and text are
// rasterised on first use at the size they are shown and kept as textures; other
// pictures are read from <assets>/<name>.png.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL_rect.h>

#include "engine/sdl/DrawList.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/PainterRegistry.h"
#include "engine/sdl/PicturePainter.h"
#include "engine/sdl/SoftwareTurn.h"
#include "engine/sdl/TextRenderer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::sdl {

inline constexpr float kCanvasWidth = 1080.f;
inline constexpr float kCanvasHeight = 1920.f;

struct Viewport {
    int outputWidth = 540, outputHeight = 960;
    float scale = 0.5f;  // output pixels per canvas unit
    float offsetX = 0, offsetY = 0;

    static Viewport Fit(int outputWidth, int outputHeight);
    // Output pixel -> canvas point (y upward, origin at the centre).
    void ToCanvas(float px, float py, float& cx, float& cy) const;
    void ToOutput(float cx, float cy, float& px, float& py) const;
    bool InsideCanvas(float px, float py) const;
};

struct RendererStats {
    std::uint64_t textRasterised = 0, textCacheHits = 0;
    std::uint64_t textRasterisedAhead = 0;  // of textRasterised: done on the painter thread
    std::uint64_t spritesPainted = 0;                            // on the drawing thread or the painter thread
    std::uint64_t spritesPaintedAhead = 0;                       // by the painter thread
    std::uint64_t picturesPainted = 0;                           // by the painter, on either thread
    std::uint64_t spritesRead = 0;                               // read back from the picture cache instead
    std::uint64_t framesDrawnWhole = 0, framesDrawnInParts = 0;  // with damage tracking
    std::size_t textTextures = 0, spriteTextures = 0;
    std::size_t paintedBytes = 0;   // painted pictures kept for reuse
    std::size_t textureBytes = 0;   // every texture, variants included (every 60 frames)
    std::size_t turnCopyBytes = 0;  // kept turned copies of repeating pictures, within textureBytes
};

class Renderer2D {
public:
    // The registry (not owned) must outlive the renderer; without one only the plain
    // shapes are painted.
    Renderer2D(SDL_Renderer* renderer, FontLibrary& fonts, const PainterRegistry* painters = nullptr,
               std::unique_ptr<PicturePainter> painter = nullptr);
    // Asks `painter` for the pictures of `items` at the sizes `viewport` shows them:
    // painting can start before the renderer exists (while the window opens), and the
    // renderer given that painter takes them.
    // `ahead`: the pictures are not needed by the first frame (see PicturePainter::Ask).
    static void PaintAhead(PicturePainter& painter, const PainterRegistry& art, const Viewport& viewport,
                           const DrawList& items, bool ahead = true);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    void SetViewport(const Viewport& v);
    const Viewport& viewport() const { return viewport_; }

    // Clears (letterbox bars included) and draws the list. Does not present. The
    // pictures the list needs that are not painted yet are shared with the painter
    // thread.
    void Draw(const DrawList& list);
    // Pictures the scene may show soon (hidden windows): painted on the painter
    // thread, so that showing them later costs no more than an upload.
    void Prepare(const DrawList& upcoming);

    // Redraw only what changed since the last frame (software renderer drawing into a
    // target that keeps its pixels: the window surface, a picture). Off by default;
    // Invalidate asks for one whole frame (the window was exposed or resized).
    void SetDamageTracking(bool on);
    void Invalidate() { wholeNext_ = true; }

    // The surface a software renderer made by SDL_CreateSoftwareRenderer draws into:
    // large pictures, turned pictures and dims are then blended straight into it by the
    // renderer's own loops (SDL's blitters are far slower at them). A software renderer
    // of a window uses the window's surface without being told.
    void DrawInto(SDL_Surface* target) { drawInto_ = target; }
    // The rects of the output the last Draw changed (the whole output when it drew it
    // whole): what a window presents.
    const std::vector<SDL_Rect>& changed() const { return changed_; }
    bool changedWhole() const { return changedWhole_; }

    // Text textures are cached by content and style unless switched off (benchmarks).
    void SetTextCaching(bool on);
    const RendererStats& stats() const { return stats_; }
    TextRenderer& text() { return text_; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // pixels
        bool colorBaked = false;
        bool inkCentred = false;
        bool opaque = false;    // every pixel fully opaque: drawn without blending
        bool painted = false;   // by the registry (kept for reuse when the texture goes)
        bool readable = false;  // a streaming texture of the software renderer: its pixels can be read
        std::uint64_t lastFrame = 0;
        // A painted picture's pixels, for the variants below.
        std::shared_ptr<SDL_Surface> source;
        // The picture with a tint multiplied in (large pictures under a tint, such as
        // dims: SDL's colour and alpha modulation is slow in software).
        SDL_Texture* tinted = nullptr;
        Rgba tintedWith;
        int uniform = -1;  // every pixel the same: 1, not: 0, not looked at yet: -1
        // The largest opaque rect around the middle found (none: empty), once looked for.
        SDL_Rect core{0, 0, 0, 0};
        bool coreKnown = false;
        // The picture turned (and cut by a fill) in software, redone when they change.
        SDL_Texture* turned = nullptr;
        int turnedSide = 0;
        int turnedX = 0, turnedY = 0, turnedW = 0, turnedH = 0;  // the part it covers
        float turnedAngle = 0, turnedScale = 1, turnedFracX = -1, turnedFracY = -1;
        FillSpec turnedFill;
        bool turnedCut = false;
        Rgba turnedTint;
        // Kept turned copies of a picture that repeats as it turns (or, for a round one,
        // the picture itself), for the pivot's place within its pixel and the tint they
        // were made with; shared by the copies of this entry.
        struct TurnCopies {
            int side = 0, steps = 1;
            float fracX = -1, fracY = -1;
            Rgba tint;
            std::vector<SparsePixels> copies;  // an empty box: not made yet
            std::vector<bool> made;
            std::size_t bytes = 0;
        };
        // Copies wanted for another pivot place, size or tint, since frame `pendingSince`:
        // made only once that holds for a few frames (a tint fading in changes every frame).
        struct TurnCopiesWanted {
            int side = 0;
            float fracX = -1, fracY = -1;
            Rgba tint;
            std::uint64_t since = 0;
        } turnCopiesWanted;
        std::shared_ptr<TurnCopies> turnCopies;
        int turnedCopy = -1;  // the copy the turned texture holds, -1: none
        void Release();
    };
    CachedTexture* SpriteTexture(const std::string& name, int pw, int ph);
    bool Paintable(const std::string& name);
    void AskAhead(const DrawItem& item, bool ahead = false);
    SDL_Texture* TintedTexture(CachedTexture& t, Rgba tint);
    void FindUniform(CachedTexture& t);
    CachedTexture* PlainTexture(int width, int height);
    // `scale`: shown that many times its painted size (the same both ways).
    bool DrawTurned(CachedTexture& t, const DrawItem& item, bool cut, Rgba tint, float scale = 1.f);
    // DrawTurned for a picture the registry says repeats as it turns; false when it
    // does not apply (the item is not turned about the picture's centre).
    bool DrawSymmetric(CachedTexture& t, const DrawItem& item, bool cut, Rgba tint, float symmetry);
    CachedTexture* TextTexture(const DrawItem& item, int& pixelSize, TextStyle& style);
    // The text cache's key of `item` at `pixelSize`, `style` filled in.
    std::string TextKey(const DrawItem& item, int pixelSize, TextStyle& style) const;
    int TextPixelSize(const DrawItem& item) const;
    void AskTextAhead(const DrawItem& item);
    CachedTexture MakeTexture(SDL_Surface* surface, bool painted = false);
    // A picture's pixels while in scope: its kept surface, or its texture locked.
    struct Pixels {
        explicit Pixels(CachedTexture& t);
        ~Pixels();
        Pixels(const Pixels&) = delete;
        Pixels& operator=(const Pixels&) = delete;
        const SDL_Surface* view = nullptr;
        SDL_Surface* owned = nullptr;
        SDL_Texture* locked = nullptr;
    };
    // The target the renderer's own loops draw into this frame (null: SDL draws all),
    // with what SDL has queued drawn first.
    SDL_Surface* Direct();
    void SetClip(const SDL_Rect& r);
    // A streaming texture's pixels, blended (or copied) at `at` in the output.
    bool BlitDirect(SDL_Texture* texture, int width, int height, const SDL_Rect& from, int x, int y, bool blend);
    void DrawImage(const DrawItem& item);
    void DrawLayers(const DrawItem& item, const PainterRegistry::TurnLayers& layers);
    void DrawText(const DrawItem& item);
    void DrawItemNow(const DrawItem& item);
    // The opaque middle of a picture with a soft rim, copied without blending; null when
    // it has none worth it.
    const SDL_Rect* OpaqueCore(CachedTexture& t);
    // Whether `item` is an opaque picture, already shown, that covers all of `r`.
    bool CoversOpaque(const DrawItem& item, const SDL_Rect& r);
    // An item's own clip in output pixels, within the frame's; false when nothing is left.
    bool ItemClip(const DrawItem& item, SDL_Rect& out) const;
    // Where a text's texture lands, in the item's local units (relative to the pivot).
    CachedTexture* TextQuad(const DrawItem& item, float& x0, float& y0, float& x1, float& y1);
    // What an item is and the output pixels it may touch, to tell frames apart.
    struct Footprint {
        std::string what;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // empty when nothing is drawn
        bool scaled = false;                 // drawn by a scaled copy, which clipping would shift: never cut
    };
    Footprint FootprintOf(const DrawItem& item);
    void Evict();

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextRenderer text_;
    const PainterRegistry& art_;
    Viewport viewport_;
    bool textCaching_ = true;
    bool software_ = false;  // SDL's software renderer: turns and tints are done here
    bool damageTracking_ = false, wholeNext_ = true;
    std::vector<Footprint> lastFootprints_;
    struct PixelBox {
        int x = 0, y = 0, w = 0, h = 0;
    } frameClip_;  // what the frame draws into (the canvas, or a changed part)
    std::uint64_t frame_ = 0;
    std::unordered_map<std::string, CachedTexture> sprites_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::unordered_map<std::string, bool> paintable_;
    std::unique_ptr<PicturePainter> painter_;
    // Painted pictures outlive their textures: a window opened again only uploads
    // its pictures instead of painting them anew. Bounded by kPaintedBytes, the
    // least recently used go first.
    struct PaintedSurface {
        std::shared_ptr<SDL_Surface> surface;
        std::uint64_t lastFrame = 0;
    };
    std::unordered_map<std::string, PaintedSurface> painted_;
    std::size_t paintedBytes_ = 0;
    void KeepPainted(const std::string& key, std::shared_ptr<SDL_Surface> surface);
    std::vector<SDL_Texture*> transient_;  // uncached text, freed next frame
    SDL_Surface* drawInto_ = nullptr;
    SDL_Surface* target_ = nullptr;  // this frame's, when the renderer's own loops can draw into it
    SDL_Rect clip_{0, 0, 0, 0};      // the clip SDL was last given
    std::vector<SDL_Rect> changed_;
    bool changedWhole_ = true;
    CachedTexture scratch_;
    RendererStats stats_;
};

}  // namespace engine::sdl
