/*
 * Draws a list of items through SDL, keeping a texture for each picture and text from frame to
 * frame. Draw asks the painter thread for the pictures it lacks, works out which parts of the
 * frame changed, and sends each item to DrawText, DrawLayers or DrawImage. DrawImage picks the
 * cheapest way that fits the item. With SDL's software renderer, loops of its own write straight
 * into the target surface, and SDL's calls are the fallback when one of them declines. lastFrame
 * marks textures as used, and Evict drops those long unused.
 */
#include "engine/sdl/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "engine/sdl/Blend.h"
#include "engine/sdl/SoftwareTurn.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
// Draw calls Evict every 60th frame, so a texture goes 241 to 300 frames after its last use, four
// to five seconds at 60 frames a second.
constexpr std::uint64_t kEvictAfterFrames = 240;
// An item shown larger than this is painted at the limit and stretched when drawn, as its size
// then no longer matches its texture.
constexpr int kMaxSpritePixels = 2048;
// Painted pictures kept for reuse once their textures are gone (a window closed for
// a while); the least recently used go first.
constexpr std::size_t kPaintedBytes = 24u << 20;
// With a cache of painted pictures on disk, reading one back is cheap: keep less.
constexpr std::size_t kPaintedBytesCached = 4u << 20;

// Pictures below this many pixels keep SDL's own tint and turn: the copies are cheap.
constexpr int kLargePicture = 96 * 96;

// Kept turned copies of a repeating picture are this many degrees apart (a dish turning
// 70 to 180 degrees a second moves 1.2 to 3 degrees a frame at 60 frames a second): the
// pattern is shown at most a quarter of a degree off, under a pixel at its rim; finer
// copies cost memory (each is about 55 KB for the dish) and show no difference.
constexpr float kTurnCopyStep = 0.5f;
// Frames a new tint or pivot place must hold before copies are made for it.
constexpr std::uint64_t kSteadyFrames = 8;

// Pictures are painted at the whole number of pixels they are shown at.
int PixelsOf(float pixels) { return std::clamp(static_cast<int>(std::lround(pixels)), 1, kMaxSpritePixels); }

// True only when each pixel has full alpha. Another pixel format gives false, which costs speed
// but not correctness: the picture is then blended instead of copied.
bool Opaque(const SDL_Surface* s) {
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] >> 24) != 0xFF) return false;
    }
    return true;
}

std::shared_ptr<SDL_Surface> Shared(SurfacePtr s) {
    return std::shared_ptr<SDL_Surface>(s.release(), SurfaceDeleter{});
}

// The item's alpha multiplies the colour's own: 0.5 with a colour alpha of 200 gives 100. Alpha
// outside 0 to 1 is clamped first, so the result fits a byte.
SDL_Color ToColor(Rgba c, float alpha) {
    const float a = std::clamp(alpha, 0.f, 1.f) * c.a;
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

// Maps local points of an item (relative to its pivot, canvas units, y up) to output pixels.
struct Placement {
    // A point is scaled first, then turned, then moved to the item's place. With scale 2 and a
    // quarter turn, (1, 0) becomes (2, 0), then (0, 2), then is added to x and y. Turning before
    // scaling would skew an item whose two scales differ.
    float x, y, sx, sy, cosA, sinA;
    const Viewport* vp;
    SDL_FPoint operator()(float lx, float ly) const {
        const float ux = lx * sx, uy = ly * sy;
        const float wx = x + ux * cosA - uy * sinA, wy = y + ux * sinA + uy * cosA;
        SDL_FPoint p;
        vp->ToOutput(wx, wy, p.x, p.y);
        return p;
    }
};

// Angles are degrees, counter-clockwise with y up. The viewport is kept as a pointer, so the
// Placement must not outlive it.
Placement PlacementOf(const DrawItem& item, const Viewport& vp) {
    const float a = item.rotation * kPi / 180.f;
    return {item.x, item.y, item.scaleX, item.scaleY, std::cos(a), std::sin(a), &vp};
}

}  // namespace

// The smaller of the two ratios shows the whole canvas, and what is left is split into two equal
// bars. An output twice the canvas width and three times its height gets scale 2 and bars of half
// a canvas height above and below. Sizes below 1 count as 1, which keeps the scale above zero for
// ToCanvas to divide by.
Viewport Viewport::Fit(int w, int h) {
    Viewport v;
    v.outputWidth = std::max(1, w);
    v.outputHeight = std::max(1, h);
    v.scale = std::min(v.outputWidth / kCanvasWidth, v.outputHeight / kCanvasHeight);
    v.offsetX = (v.outputWidth - kCanvasWidth * v.scale) / 2.f;
    v.offsetY = (v.outputHeight - kCanvasHeight * v.scale) / 2.f;
    return v;
}

// The inverse of ToOutput. Canvas coordinates have their origin in the middle and y going up,
// output pixels start at the top left with y going down, hence the swapped sign for y.
void Viewport::ToCanvas(float px, float py, float& cx, float& cy) const {
    cx = (px - offsetX) / scale - kCanvasWidth / 2.f;
    cy = kCanvasHeight / 2.f - (py - offsetY) / scale;
}

void Viewport::ToOutput(float cx, float cy, float& px, float& py) const {
    px = offsetX + (cx + kCanvasWidth / 2.f) * scale;
    py = offsetY + (kCanvasHeight / 2.f - cy) * scale;
}

// The left and top edges belong to the canvas, the right and bottom ones do not.
bool Viewport::InsideCanvas(float px, float py) const {
    return px >= offsetX && py >= offsetY && px < offsetX + kCanvasWidth * scale &&
           py < offsetY + kCanvasHeight * scale;
}

Renderer2D::Renderer2D(SDL_Renderer* renderer, FontLibrary& fonts, const PainterRegistry* painters,
                       std::unique_ptr<PicturePainter> painter)
    : renderer_(renderer),
      fonts_(fonts),
      text_(fonts),
      art_(painters ? *painters : PainterRegistry::Plain()),
      painter_(painter ? std::move(painter) : std::make_unique<PicturePainter>(art_, fonts.dir())) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    // This flag decides whether textures are made readable, whether the loops of this renderer may
    // run and whether damage tracking can be switched on. When the query fails it stays false and
    // the work goes through SDL.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && info.name && std::string(info.name) == "software";
}

// Leaves the pointers null, so a second call does nothing. The source surface is not touched here;
// it is shared and goes with its last owner.
void Renderer2D::CachedTexture::Release() {
    if (texture) SDL_DestroyTexture(texture);
    if (tinted) SDL_DestroyTexture(tinted);
    if (turned) SDL_DestroyTexture(turned);
    texture = tinted = turned = nullptr;
    turnCopies.reset();
}

Renderer2D::~Renderer2D() {
    engine::Log::Info("renderer: " + std::to_string(stats_.spritesPainted) + " pictures painted (" +
                      std::to_string(stats_.spritesPaintedAhead) + " ahead), " + std::to_string(stats_.textRasterised) +
                      " texts (" + std::to_string(stats_.textRasterisedAhead) + " ahead), " +
                      std::to_string(paintedBytes_ >> 10) +
                      " KB kept painted, " + std::to_string(stats_.textureBytes >> 10) + " KB of textures");
    // Textures are plain SDL pointers without an owner, so each is destroyed by hand. This needs
    // the SDL renderer still alive, since destroying that frees its textures as well.
    for (auto& [k, t] : sprites_) t.Release();
    for (auto& [k, t] : texts_) t.Release();
    for (SDL_Texture* t : transient_) SDL_DestroyTexture(t);
}

void Renderer2D::SetViewport(const Viewport& v) {
    // Only a new scale makes the textures useless; a new offset just moves them. painted_ is left
    // alone, because its keys name the pixel size: going back to an earlier size can find its
    // pictures there.
    if (v.scale != viewport_.scale) {
        // Everything was rasterised for the old scale.
        for (auto& [k, t] : sprites_) t.Release();
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        sprites_.clear();
        texts_.clear();
        painter_->Clear();
    }
    viewport_ = v;
    // The recorded footprints belong to the old placement, so the next frame cannot be compared
    // with them.
    wholeNext_ = true;
}

// Without caching each text gets a texture of its own every time it is asked for, kept in
// transient_ until the next Draw.
void Renderer2D::SetTextCaching(bool on) {
    textCaching_ = on;
    if (!on) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
}

Renderer2D::CachedTexture Renderer2D::MakeTexture(SDL_Surface* surface, bool painted) {
    CachedTexture t;
    // Only pictures from a painter (or the plain white one) in ARGB8888 take this way. If the
    // texture cannot be made or filled, the general call below makes one that is not readable, and
    // the caller keeps the surface as its source instead.
    if (painted && software_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        // In software a texture is a picture in memory: a streaming one can be read
        // back (turns, tints, keeping it when it goes), so no second copy is kept.
        t.texture =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
        if (t.texture && SDL_UpdateTexture(t.texture, nullptr, surface->pixels, surface->pitch) != 0) {
            SDL_DestroyTexture(t.texture);
            t.texture = nullptr;
        }
        t.readable = t.texture != nullptr;
    }
    if (!t.texture) t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // Throws instead of returning an empty texture, so callers may use the result without a check.
    if (!t.texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
    t.lastFrame = frame_;
    return t;
}

// Remembers the registry's answer for each name, a "no" as well. The answer is fixed at the first
// question, so a painter added later under that name would not be noticed.
bool Renderer2D::Paintable(const std::string& name) {
    auto it = paintable_.find(name);
    if (it == paintable_.end()) it = paintable_.emplace(name, art_.Has(name)).first;
    return it->second;
}

namespace {
// A name "dish" at 230 by 230 gives "dish@230x230". AskAhead, PaintAhead and SpriteTexture must
// build the key alike, or a picture made ahead is not found when it is shown.
std::string PaintedKey(const std::string& name, int pw, int ph) {
    return name + "@" + std::to_string(pw) + "x" + std::to_string(ph);
}
}  // namespace

// Asks the painter for whatever the item would need, without drawing. A layered sprite is split
// into its layers, each asked for at the item's size, as DrawLayers draws them.
void Renderer2D::AskAhead(const DrawItem& item, bool ahead) {
    if (item.kind != DrawItem::Kind::Image || item.sprite.empty()) return;
    if (const auto* layers = art_.Layers(item.sprite)) {
        DrawItem layer = item;
        for (const std::string* name : {&layers->still, &layers->turned, &layers->top}) {
            // A layer that has layers itself is skipped, so the call below goes one level deep and
            // cannot run in a circle.
            if (name->empty() || art_.Layers(*name)) continue;
            layer.sprite = *name;
            AskAhead(layer, ahead);
        }
        return;
    }
    if (!Paintable(item.sprite)) return;
    const int pw = PixelsOf(item.width * viewport_.scale), ph = PixelsOf(item.height * viewport_.scale);
    const std::string key = PaintedKey(item.sprite, pw, ph);
    // With a texture or kept pixels at hand there is nothing to paint. What is already queued or
    // running is sorted out by Ask.
    if (sprites_.contains(key) || painted_.contains(key)) return;
    painter_->Ask(key, item.sprite, pw, ph, ahead);
}

// Works only from its arguments, so it needs no textures and no running frame. Sizes and keys must
// come out as in SpriteTexture; the viewport given here should therefore have the scale that is
// drawn with later.
void Renderer2D::PaintAhead(PicturePainter& painter, const PainterRegistry& art, const Viewport& vp,
                            const DrawList& items, bool ahead) {
    for (const DrawItem& item : items) {
        if (item.kind != DrawItem::Kind::Image || item.sprite.empty()) continue;
        const int pw = PixelsOf(item.width * vp.scale), ph = PixelsOf(item.height * vp.scale);
        auto ask = [&](const std::string& name) {
            if (art.Has(name)) painter.Ask(PaintedKey(name, pw, ph), name, pw, ph, ahead);
        };
        if (const auto* layers = art.Layers(item.sprite)) {
            for (const std::string* name : {&layers->still, &layers->turned, &layers->top})
                if (!name->empty()) ask(*name);
        } else {
            ask(item.sprite);
        }
    }
}

void Renderer2D::Prepare(const DrawList& upcoming) {
    for (const DrawItem& item : upcoming) item.kind == DrawItem::Kind::Text ? AskTextAhead(item) : AskAhead(item, true);
}

// Looks in four places, cheapest first: the texture, the pixels kept in painted_, the painter's
// result, and painting on the spot. Pictures without a painter are read from a file and have no
// size in their key, so one texture serves every shown size. A hit sets lastFrame, which is what
// keeps it from being evicted. The returned pointer is into sprites_ and lasts until that entry is
// erased. A missing or unreadable file throws.
Renderer2D::CachedTexture* Renderer2D::SpriteTexture(const std::string& name, int pw, int ph) {
    const bool painted = Paintable(name);
    const std::string key = painted ? PaintedKey(name, pw, ph) : name;
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    if (painted) {
        if (auto kept = painted_.find(key); kept != painted_.end()) {
            kept->second.lastFrame = frame_;
            CachedTexture t = MakeTexture(kept->second.surface.get(), true);
            // Read while the kept surface is still there: the erase below may free it.
            t.opaque = Opaque(kept->second.surface.get());
            if (t.readable) {
                // The texture holds the pixels now; they are kept again when it goes.
                paintedBytes_ -= static_cast<std::size_t>(kept->second.surface->pitch) *
                                 static_cast<std::size_t>(kept->second.surface->h);
                painted_.erase(kept);
            } else {
                // The texture cannot be read back, so it shares the kept surface, which also stays
                // in painted_ and in its byte count.
                t.source = kept->second.surface;
            }
            t.painted = true;
            auto [it, ok] = sprites_.emplace(key, std::move(t));
            return &it->second;
        }
    }
    SurfacePtr surface;
    std::shared_ptr<SDL_Surface> ahead;
    if (painted) {
        ahead = painter_->Take(key, text_);
        // Null from Take means it was never asked for or its painter failed on the thread.
        // Painting here lets the error reach the caller of Draw.
        if (!ahead) surface = art_.Paint(name, pw, ph, &text_);
    } else {
        // "file:<path>" names a picture outside the resources (downloaded content).
        const bool outside = name.rfind("file:", 0) == 0;
        const std::string file = outside ? name.substr(5) : name + ".png";
        if (!outside && !engine::Resources::Exists(file))
            throw std::runtime_error("missing picture: " + (engine::Resources::Root() / file).string());
        const std::filesystem::path path = outside ? std::filesystem::path(file) : engine::Resources::PathOf(file);
        surface.reset(IMG_Load(path.string().c_str()));
        if (!surface) throw std::runtime_error("cannot read picture " + path.string() + ": " + IMG_GetError());
    }
    // Counts each surface that came through here: painted now, taken from the painter or read from
    // a file. Textures made again from painted_ return earlier and are not counted.
    ++stats_.spritesPainted;
    if (ahead) surface.reset();
    SDL_Surface* pixels = ahead ? ahead.get() : surface.get();
    CachedTexture t = MakeTexture(pixels, painted);
    t.opaque = Opaque(pixels);
    t.painted = painted;
    // The surface is shared by the texture, which needs it for turns and tints, and by painted_,
    // which may outlive the texture. KeepPainted may refuse it, and the texture still has it.
    if (painted && !t.readable) {
        t.source = ahead ? std::move(ahead) : Shared(std::move(surface));
        KeepPainted(key, t.source);
    }
    auto [it, ok] = sprites_.emplace(key, std::move(t));
    return &it->second;
}

// Expects a key that is not in painted_ yet: the bytes are added without taking an older entry
// off. A picture above the whole budget is not kept. With a disk cache the budget is 4194304
// bytes, so a picture of 1024 by 1024 fits only once all the others have gone.
void Renderer2D::KeepPainted(const std::string& key, std::shared_ptr<SDL_Surface> surface) {
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    const std::size_t budget = painter_->cached() ? kPaintedBytesCached : kPaintedBytes;
    if (bytes > budget) return;
    while (paintedBytes_ + bytes > budget && !painted_.empty()) {
        // A plain search for the smallest lastFrame: it runs once for each picture dropped. An
        // entry's lastFrame is set when it is stored and when a texture is made from it, not on
        // each frame it is shown.
        auto oldest = painted_.begin();
        for (auto it = painted_.begin(); it != painted_.end(); ++it)
            if (it->second.lastFrame < oldest->second.lastFrame) oldest = it;
        paintedBytes_ -= static_cast<std::size_t>(oldest->second.surface->pitch) *
                         static_cast<std::size_t>(oldest->second.surface->h);
        painted_.erase(oldest);
    }
    paintedBytes_ += bytes;
    painted_[key] = PaintedSurface{std::move(surface), frame_};
}

// Gives read access to a texture's pixels for as long as this object lives. A source surface is
// used as it is; a readable texture is locked and wrapped in a surface that only borrows its
// memory. When neither works, view stays null, and each user has to test it.
Renderer2D::Pixels::Pixels(CachedTexture& t) {
    if (t.source) {
        view = t.source.get();
    } else if (t.readable) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.texture, nullptr, &pixels, &pitch) != 0) return;
        locked = t.texture;
        owned = SDL_CreateRGBSurfaceWithFormatFrom(pixels, t.width, t.height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
        view = owned;
    }
}

// The wrapper goes first, as it points into the locked memory. Until this has run the texture is
// still locked, so the object should be gone before the texture is drawn through SDL or destroyed.
Renderer2D::Pixels::~Pixels() {
    if (owned) SDL_FreeSurface(owned);
    if (locked) SDL_UnlockTexture(locked);
}

namespace {
// Stops at the first pixel that differs, so a varied picture costs little. The picture must have
// at least one pixel, since the first is read without a test.
bool Uniform(const SDL_Surface* src) {
    const auto first = *static_cast<const std::uint32_t*>(src->pixels);
    for (int y = 0; y < src->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                                 static_cast<std::ptrdiff_t>(y) * src->pitch);
        for (int x = 0; x < src->w; ++x)
            if (row[x] != first) return false;
    }
    return true;
}
}  // namespace

// uniform has three states: below zero is not known yet, 0 is varied and 1 is one colour. If the
// pixels cannot be read it stays unknown and is tried again next time.
void Renderer2D::FindUniform(CachedTexture& t) {
    const Pixels pixels(t);
    if (pixels.view) t.uniform = Uniform(pixels.view) ? 1 : 0;
}

// The way to the target surface for loops that write pixels themselves. It must be called again
// before each such write, because SDL copies may have been queued since the last one. Null means
// draw through SDL.
SDL_Surface* Renderer2D::Direct() {
    if (!target_) return nullptr;
    // SDL's queued copies land first: the order of the items is kept.
    SDL_RenderFlush(renderer_);
    return target_;
}

// Stores the clip for the loops that bypass SDL and gives SDL the same one. Setting only one of
// them would let the two kinds of drawing cover different areas.
void Renderer2D::SetClip(const SDL_Rect& r) {
    clip_ = r;
    SDL_RenderSetClipRect(renderer_, &r);
}

// Copies or blends a part of a streaming texture into the target. `from` is in the texture's
// pixels, x and y are output pixels for its top left corner. False means the caller must draw it
// through SDL; the texture is unlocked again in either case.
bool Renderer2D::BlitDirect(SDL_Texture* texture, int width, int height, const SDL_Rect& from, int x, int y,
                            bool blend) {
    SDL_Surface* target = Direct();
    if (!target) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
    const bool drawn = view && BlitOver(view, from, target, x, y, clip_, blend);
    if (view) SDL_FreeSurface(view);
    SDL_UnlockTexture(texture);
    return drawn;
}

// Keeps one tinted copy per texture, together with its tint, so a steady tint is worked out once.
// Null means it could not be made, and callers then fall back to SDL's colour and alpha
// modulation.
SDL_Texture* Renderer2D::TintedTexture(CachedTexture& t, Rgba tint) {
    if (t.tinted && t.tintedWith == tint) return t.tinted;
    const Pixels source(t);
    const SDL_Surface* src = source.view;
    if (!src) return nullptr;
    if (!t.tinted) {
        // Refilled in place whenever the tint changes (a dim fading in changes it every frame).
        t.tinted = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, src->w, src->h);
        if (!t.tinted) return nullptr;
        SDL_SetTextureBlendMode(t.tinted, SDL_BLENDMODE_BLEND);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t.tinted, nullptr, &pixels, &pitch) != 0) return nullptr;
    // One colour all over (a dim): its tinted copies are a fill, not a pass per pixel.
    if (t.uniform < 0) t.uniform = Uniform(src) ? 1 : 0;
    if (t.uniform == 1) {
        const std::uint32_t value = TintPixel(*static_cast<const std::uint32_t*>(src->pixels), tint);
        for (int y = 0; y < src->h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch);
            std::fill(row, row + src->w, value);
        }
    } else {
        TintPixels(src, tint, static_cast<std::uint32_t*>(pixels), pitch);
    }
    SDL_UnlockTexture(t.tinted);
    // Recorded only after the pixels are written; every early return above leaves the old record.
    t.tintedWith = tint;
    return t.tinted;
}

// Draws a turned picture from kept copies. A symmetry of 0 means round: it looks the same at any
// angle, so one copy is enough. A value above 0 is the angle in degrees after which the pattern
// repeats, and copies cover just that span. False means that this way does not fit at the moment,
// and DrawTurned then turns the picture in full.
bool Renderer2D::DrawSymmetric(CachedTexture& t, const DrawItem& item, bool cut, Rgba tint, float symmetry) {
    // Both kinds repeat about the picture's centre; a pattern's cut turns with it.
    if (std::fabs(item.pivotX - 0.5f) > 1e-4f || std::fabs(item.pivotY - 0.5f) > 1e-4f) return false;
    const bool round = symmetry == 0.f;
    // A cut pattern would need a copy for each cut as well as each angle, so only round pictures
    // may be cut here.
    if ((!round && cut) || (!t.source && !t.readable)) return false;
    float px, py;
    viewport_.ToOutput(item.x, item.y, px, py);
    const float pivotX = 0.5f * t.width, pivotY = 0.5f * t.height;
    const int side = TurnedSide(t.width, t.height, pivotX, pivotY);
    // The part of a pixel the centre lies off the grid. Copies are resampled for one such offset,
    // so a pivot at 100.25 and one at 340.25 can share them, while 100.75 needs new ones.
    const float fracX = px - std::floor(px), fracY = py - std::floor(py);
    auto matches = [&](int s, float fx, float fy, Rgba c) {
        return s == side && std::fabs(fx - fracX) < 1e-3f && std::fabs(fy - fracY) < 1e-3f && c == tint;
    };
    auto& copies = t.turnCopies;
    if (!copies || !matches(copies->side, copies->fracX, copies->fracY, copies->tint)) {
        auto& wanted = t.turnCopiesWanted;
        // The first set is made at once. Replacing one takes a new place or tint that stays the
        // same for kSteadyFrames; a picture moving across the screen starts the count afresh and
        // would otherwise throw its copies away each frame.
        if (copies) {
            if (!matches(wanted.side, wanted.fracX, wanted.fracY, wanted.tint)) {
                wanted = {side, fracX, fracY, tint, frame_};
                return false;
            }
            if (frame_ - wanted.since < kSteadyFrames) return false;
        }
        copies = std::make_shared<CachedTexture::TurnCopies>();
        copies->side = side;
        copies->fracX = fracX;
        copies->fracY = fracY;
        copies->tint = tint;
        // A pattern repeating every 30 degrees gets 30 / 0.5 = 60 steps. The slots start empty,
        // and each is filled the first time its angle is shown.
        copies->steps = round ? 1 : std::max(1, static_cast<int>(std::lround(symmetry / kTurnCopyStep)));
        copies->copies.resize(static_cast<std::size_t>(copies->steps));
        copies->made.assign(static_cast<std::size_t>(copies->steps), false);
        t.turnedCopy = -1;
    }
    // Items turn counter-clockwise, the turning code takes clockwise degrees.
    const float angle = -item.rotation;
    int k = 0;
    float shown = 0;
    if (!round) {
        const float step = symmetry / static_cast<float>(copies->steps);
        // With a symmetry of 30 and an angle of 47.3, the rest is 17.3; at half a degree a step
        // that is 34.6, so copy 35 is shown, at 17.5 degrees. A rest of 29.9 rounds to 60, which
        // the modulo takes back to copy 0. fmod keeps the sign, hence the addition for negative
        // angles.
        float a = std::fmod(angle, symmetry);
        if (a < 0) a += symmetry;
        k = static_cast<int>(std::lround(a / step)) % copies->steps;
        shown = static_cast<float>(k) * step;
    }
    if (!t.turned || t.turnedSide != side) {
        if (t.turned) SDL_DestroyTexture(t.turned);
        t.turned = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
        if (!t.turned) return false;
        SDL_SetTextureBlendMode(t.turned, SDL_BLENDMODE_BLEND);
        t.turnedSide = side;
        // A new texture's pixels are whatever they are: cleared in whole before use.
        t.turnedX = t.turnedY = 0;
        t.turnedW = t.turnedH = side;
        t.turnedCopy = -1;
        // NaN equals nothing, itself included, so no angle can match this record by chance.
        t.turnedAngle = std::nanf("");
    }
    const int originX = static_cast<int>(std::floor(px)) - side / 2,
              originY = static_cast<int>(std::floor(py)) - side / 2;
    // The buffer can be shown as it is when it holds the same copy. For a round picture the cut
    // counts too: with one, the angle and each field of the fill must match, and without one the
    // buffer must not hold a cut from before.
    const bool same = t.turnedCopy == k &&
                      (!round || !cut ||
                       (t.turnedCut && t.turnedAngle == angle && t.turnedFill.kind == item.fill.kind &&
                        t.turnedFill.origin == item.fill.origin && t.turnedFill.clockwise == item.fill.clockwise &&
                        t.turnedFill.amount == item.fill.amount)) &&
                      (!round || cut || !t.turnedCut);
    if (!same) {
        const Pixels source(t);
        if (!source.view) return false;
        void* locked = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.turned, nullptr, &locked, &pitch) != 0) return false;
        auto* pixels = static_cast<std::uint32_t*>(locked);
        TurnJob job{.source = source.view,
                    .pivotX = pivotX,
                    .pivotY = pivotY,
                    .screenX = px,
                    .screenY = py,
                    .clockwiseDeg = shown,
                    .tint = tint};
        const auto slot = static_cast<std::size_t>(k);
        TurnedBox box;
        // Turn writes the complete buffer and returns the box the picture covers, from which a
        // sparse copy is kept. Later visits to this angle skip the resampling.
        if (!copies->made[slot]) {
            // First time at this angle: turned once (the whole buffer is written), then kept.
            box = Turn(job, originX, originY, pixels, pitch, side);
            copies->copies[slot] = SparsePixels::Of(pixels, pitch, box);
            copies->made[slot] = true;
            copies->bytes += copies->copies[slot].bytes();
        } else {
            // Outside the box of what it holds the texture is clear.
            for (int j = t.turnedY; j < t.turnedY + t.turnedH; ++j)
                std::memset(reinterpret_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(j) * pitch +
                                static_cast<std::ptrdiff_t>(t.turnedX) * 4,
                            0, static_cast<std::size_t>(t.turnedW) * 4);
            copies->copies[slot].Put(pixels, pitch);
            box = copies->copies[slot].box();
        }
        // Whichever branch ran, the buffer now holds the full ring at `box`. It is wiped there and
        // written again with the cut, this time at the true angle, because the cut's edge shows
        // the turn although the ring does not.
        if (round && cut) {
            // The ring stays; its cut turns.
            for (int j = box.y0; j < box.y1; ++j)
                std::memset(reinterpret_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(j) * pitch +
                                static_cast<std::ptrdiff_t>(box.x0) * 4,
                            0, static_cast<std::size_t>(box.x1 - box.x0) * 4);
            job.clockwiseDeg = angle;
            job.fill = &item.fill;
            box = copies->copies[slot].PutCut(pixels, pitch, job, originX, originY);
        }
        SDL_UnlockTexture(t.turned);
        t.turnedX = box.x0;
        t.turnedY = box.y0;
        t.turnedW = box.x1 - box.x0;
        t.turnedH = box.y1 - box.y0;
        t.turnedCopy = k;
        t.turnedCut = cut;
        t.turnedFill = item.fill;
        t.turnedTint = tint;
        // The general turn's record no longer describes what the texture holds.
        t.turnedAngle = round && cut ? angle : std::nanf("");
        // Real fractions lie between 0 and 1, so -1 cannot match in DrawTurned, and its next
        // general turn writes the buffer anew.
        t.turnedFracX = t.turnedFracY = -1;
        t.turnedScale = 1.f;
    }
    const SDL_Rect from{t.turnedX, t.turnedY, t.turnedW, t.turnedH};
    // Nothing of the picture is visible, but the item has been dealt with: false would make the
    // caller draw it again another way.
    if (from.w <= 0 || from.h <= 0) return true;
    if (BlitDirect(t.turned, side, side, from, originX + from.x, originY + from.y, true)) return true;
    const SDL_Rect dst{originX + from.x, originY + from.y, from.w, from.h};
    SDL_RenderCopy(renderer_, t.turned, &from, &dst);
    return true;
}

// Turns a picture into a square buffer once and blends from it as long as angle, scale, place
// within the pixel, tint and cut stay the same. The buffer is shared with DrawSymmetric, so each
// of them records what it left there in the turned fields. Returns false when the pixels cannot be
// read or a buffer cannot be made or locked.
bool Renderer2D::DrawTurned(CachedTexture& t, const DrawItem& item, bool cut, Rgba tint, float scale) {
    if (!t.source && !t.readable) return false;
    // Kept copies are made at the painted size only. A negative value from TurnSymmetry means the
    // picture has none, and the general turn below is used.
    if (scale == 1.f)
        if (const float symmetry = art_.TurnSymmetry(item.sprite); symmetry >= 0.f)
            if (DrawSymmetric(t, item, cut, tint, symmetry)) return true;
    const Viewport& vp = viewport_;
    float px, py;
    vp.ToOutput(item.x, item.y, px, py);
    // The item's pivot counts from the bottom, the picture's rows from the top, hence 1 - pivotY.
    const float pivotX = item.pivotX * t.width, pivotY = (1 - item.pivotY) * t.height;
    int side = TurnedSide(t.width, t.height, pivotX, pivotY, scale);
    // While a picture grows or shrinks its buffer is kept as long as it is big enough.
    if (scale != 1.f && t.turned && t.turnedSide >= side) side = t.turnedSide;
    const float fracX = px - std::floor(px), fracY = py - std::floor(py);
    const float angle = -item.rotation;
    // Without a cut the fill fields are not compared, since they do not show. A turned picture
    // that stands still therefore costs a blend per frame and no resampling.
    const bool same =
        t.turned && t.turnedSide == side && t.turnedAngle == angle && t.turnedScale == scale && t.turnedCut == cut &&
        t.turnedTint == tint && std::fabs(t.turnedFracX - fracX) < 1e-3f && std::fabs(t.turnedFracY - fracY) < 1e-3f &&
        (!cut || (t.turnedFill.kind == item.fill.kind && t.turnedFill.origin == item.fill.origin &&
                  t.turnedFill.clockwise == item.fill.clockwise && t.turnedFill.amount == item.fill.amount));
    // The middle of the buffer lies on the whole pixel that contains the pivot; the fraction left
    // over is inside the turned pixels themselves.
    const int originX = static_cast<int>(std::floor(px)) - side / 2,
              originY = static_cast<int>(std::floor(py)) - side / 2;
    if (!same) {
        if (!t.turned || t.turnedSide != side) {
            if (t.turned) SDL_DestroyTexture(t.turned);
            t.turned = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, side, side);
            if (!t.turned) return false;
            SDL_SetTextureBlendMode(t.turned, SDL_BLENDMODE_BLEND);
            t.turnedSide = side;
        }
        const Pixels source(t);
        if (!source.view) return false;
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t.turned, nullptr, &pixels, &pitch) != 0) return false;
        const TurnJob job{.source = source.view,
                          .pivotX = pivotX,
                          .pivotY = pivotY,
                          .screenX = px,
                          .screenY = py,
                          .clockwiseDeg = angle,
                          .scale = scale,
                          .fill = cut ? &item.fill : nullptr,
                          .tint = tint};
        const TurnedBox box = Turn(job, originX, originY, static_cast<std::uint32_t*>(pixels), pitch, side);
        t.turnedX = box.x0;
        t.turnedY = box.y0;
        t.turnedW = box.x1 - box.x0;
        t.turnedH = box.y1 - box.y0;
        SDL_UnlockTexture(t.turned);
        t.turnedAngle = angle;
        t.turnedScale = scale;
        // Tells DrawSymmetric that none of its copies is in the buffer any more.
        t.turnedCopy = -1;
        t.turnedFracX = fracX;
        t.turnedFracY = fracY;
        t.turnedCut = cut;
        t.turnedFill = item.fill;
        t.turnedTint = tint;
    }
    // Only the part the picture covers is blended.
    const SDL_Rect from{t.turnedX, t.turnedY, t.turnedW, t.turnedH};
    if (from.w <= 0 || from.h <= 0) return true;
    if (BlitDirect(t.turned, side, side, from, originX + from.x, originY + from.y, true)) return true;
    const SDL_Rect dst{originX + from.x, originY + from.y, from.w, from.h};
    SDL_RenderCopy(renderer_, t.turned, &from, &dst);
    return true;
}

// A white rect to be tinted for see-through plain items. Its key starts with a control character,
// which keeps it apart from picture names in the same map. Null is returned when there is no
// memory for the surface.
Renderer2D::CachedTexture* Renderer2D::PlainTexture(int w, int h) {
    const std::string key = "\x1fplain@" + std::to_string(w) + "x" + std::to_string(h);
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!white) return nullptr;
    SDL_FillRect(white.get(), nullptr, 0xFFFFFFFFu);
    CachedTexture t = MakeTexture(white.get(), true);
    // Evict saves the pixels of painted textures; for plain white that would only fill the budget.
    t.painted = false;  // nothing to keep: made again in a moment
    if (!t.readable) {
        t.source = Shared(std::move(white));
    }
    return &sprites_.emplace(key, std::move(t)).first->second;
}

// Draws three pictures on one place: the still one, the turned one above it and an optional top
// one. Only the middle one gets the item's rotation, so light and shadow painted into the others
// keep their direction.
void Renderer2D::DrawLayers(const DrawItem& item, const PainterRegistry::TurnLayers& layers) {
    // The layers that keep their angle sit where the turned rect's centre is.
    DrawItem still = item;
    const float a = item.rotation * kPi / 180.f;
    // The offset from the pivot to the rect's centre, turned like the item. A rect 100 wide with
    // its pivot at the middle of the left edge has its centre at (50, 0); after a quarter turn
    // that is (0, 50), so the still layers go 50 above the pivot.
    const float cx = (0.5f - item.pivotX) * item.width * item.scaleX,
                cy = (0.5f - item.pivotY) * item.height * item.scaleY;
    still.x = item.x + cx * std::cos(a) - cy * std::sin(a);
    still.y = item.y + cx * std::sin(a) + cy * std::cos(a);
    still.pivotX = still.pivotY = 0.5f;
    still.rotation = 0;
    DrawItem turned = item;
    still.sprite = layers.still;
    DrawImage(still);
    turned.sprite = layers.turned;
    DrawImage(turned);
    if (!layers.top.empty()) {
        still.sprite = layers.top;
        DrawImage(still);
    }
}

// Tries the ways of drawing from the most special to the most general: a strip for straight fills,
// the turned buffer, a direct fill or blend, an SDL copy, and triangles at the end. Each way tests
// its own conditions and either returns after drawing or lets the next one try, so the order
// matters.
void Renderer2D::DrawImage(const DrawItem& item) {
    const Viewport& vp = viewport_;
    const Placement place = PlacementOf(item, vp);
    CachedTexture* cached = nullptr;
    SDL_Texture* texture = nullptr;
    if (!item.sprite.empty()) {
        const int pw = PixelsOf(item.width * vp.scale), ph = PixelsOf(item.height * vp.scale);
        cached = SpriteTexture(item.sprite, pw, ph);
        texture = cached->texture;
    }
    const SDL_Color tint = ToColor(item.color, item.alpha);
    if (tint.a == 0) return;
    if (item.filled && item.fill.amount <= 0.f) return;  // nothing of it shows
    // A fill of 1 or more hides nothing and is treated as no fill, which opens the fast copies to
    // it.
    const bool wholeFill = item.filled && item.fill.amount >= 1.f;
    const bool plain = !item.filled || wholeFill;
    // Sizes are taken without sign; a negative scale is a mirror image and is handled by the flip
    // further down.
    const float w = item.width * std::fabs(item.scaleX) * vp.scale;
    const float h = item.height * std::fabs(item.scaleY) * vp.scale;
    // Shown at the size it was painted (give or take a pixel's rounding).
    const bool exact = cached && std::fabs(w - cached->width) < 1.f && std::fabs(h - cached->height) < 1.f;
    // Turned and growing or shrinking the same both ways (a dish coming in): resampled
    // here too, SDL's scaled and turned copy of a large picture costs milliseconds (an
    // unturned scaled copy is SDL's, which is quicker than resampling).
    const bool uniform = cached && item.scaleX > 0 && item.scaleY > 0 && std::fabs(item.scaleX - item.scaleY) < 1e-4f &&
                         std::fabs(item.width * vp.scale - cached->width) < 1.f &&
                         std::fabs(item.height * vp.scale - cached->height) < 1.f;
    if (texture && exact && !plain && item.rotation == 0 && item.scaleX > 0 && item.scaleY > 0 &&
        (item.fill.kind == FillKind::Horizontal || item.fill.kind == FillKind::Vertical)) {
        // A straight fill shows a strip of the picture: a copy of part of it.
        float px, py;
        vp.ToOutput(item.x, item.y, px, py);
        const int x0 = static_cast<int>(std::lround(px - item.pivotX * w)),
                  y0 = static_cast<int>(std::lround(py - (1 - item.pivotY) * h));
        SDL_Rect from{0, 0, cached->width, cached->height};
        const float amount = std::clamp(item.fill.amount, 0.f, 1.f);
        // Folds the origin to 0 or 1, negative numbers too: -1 % 2 is -1, plus 2 is 1. On a
        // picture 200 wide, an amount of 0.25 shows 50 columns, starting at 0 for origin 0 and at
        // 150 for origin 1.
        const bool fromEnd = (item.fill.origin % 2 + 2) % 2 == 1;  // right, top
        if (item.fill.kind == FillKind::Horizontal) {
            from.w = static_cast<int>(std::lround(amount * static_cast<float>(cached->width)));
            if (fromEnd) from.x = cached->width - from.w;
        } else {
            from.h = static_cast<int>(std::lround(amount * static_cast<float>(cached->height)));
            if (!fromEnd) from.y = cached->height - from.h;  // from the bottom
        }
        if (from.w <= 0 || from.h <= 0) return;
        const SDL_Rect at{x0 + from.x, y0 + from.y, from.w, from.h};
        const bool modulate = !(tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255);
        if (modulate) {
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
        }
        // An opaque picture with full alpha needs no blending. The mode is set before each copy
        // because it stays with the texture, which other items use too.
        SDL_SetTextureBlendMode(texture, cached->opaque && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopy(renderer_, texture, &from, &at);
        // The modulation also stays with the texture, so it is put back for the next item that
        // shows it.
        if (modulate) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        return;
    }
    // Small pictures and those without equal positive scales are left to the ways below, as is
    // everything when SDL draws in hardware.
    if (software_ && cached && (exact || uniform) && item.scaleX > 0 && item.scaleY > 0 &&
        (item.rotation != 0 || !plain) && cached->width * cached->height >= kLargePicture) {
        const float scale = exact ? 1.f : w / static_cast<float>(cached->width);
        if (DrawTurned(*cached, item, !plain, Rgba{tint.r, tint.g, tint.b, tint.a}, scale)) return;
    }
    if (plain && item.scaleX != 0 && item.scaleY != 0) {
        // Plain quads go through copies: the software renderer blits them far faster
        // than it rasterises triangles (pictures are painted at their shown size).
        float px, py;
        vp.ToOutput(item.x, item.y, px, py);
        // A mirrored item has its pivot on the other side: with pivotX 0.25 and a negative scale,
        // 0.75 of the width lies left of it. For y the result is measured from the top, since
        // output rows run downwards.
        const float pivotX = (item.scaleX < 0 ? 1 - item.pivotX : item.pivotX) * w;
        const float pivotY = (1 - (item.scaleY < 0 ? 1 - item.pivotY : item.pivotY)) * h;
        const SDL_FRect dst{px - pivotX, py - pivotY, w, h};
        if (!texture) {
            if (item.rotation == 0) {
                // A large see-through plain rect (a message box's dim): SDL's blended
                // fill is slower in software than a copy of a pre-tinted picture.
                const int rw = static_cast<int>(std::lround(w)), rh = static_cast<int>(std::lround(h));
                // Three tries for the same look: a blended fill into the target, a copy of a
                // tinted white picture, and SDL's own fill below. The threshold keeps small rects
                // away from making textures.
                if (software_ && tint.a < 255 && rw * rh >= kLargePicture) {
                    if (SDL_Surface* target = Direct()) {
                        // What blending the tinted white picture gives.
                        const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                                          rw, rh};
                        if (FillOver(target, at, clip_, TintPixel(0xFFFFFFFFu, Rgba{tint.r, tint.g, tint.b, tint.a})))
                            return;
                    }
                    if (CachedTexture* plain = PlainTexture(rw, rh)) {
                        if (SDL_Texture* tinted = TintedTexture(*plain, Rgba{tint.r, tint.g, tint.b, tint.a})) {
                            const SDL_Rect at{static_cast<int>(std::lround(dst.x)),
                                              static_cast<int>(std::lround(dst.y)), rw, rh};
                            SDL_RenderCopy(renderer_, tinted, nullptr, &at);
                            return;
                        }
                    }
                }
                if (tint.a == 255)
                    if (SDL_Surface* target = Direct()) {
                        // An opaque rect: a plain fill (SDL's blended fill goes pixel by
                        // pixel), on the pixels SDL's fill takes.
                        const SDL_Rect at{static_cast<int>(dst.x), static_cast<int>(dst.y),
                                          std::max(static_cast<int>(dst.w), 1), std::max(static_cast<int>(dst.h), 1)};
                        const std::uint32_t argb = 0xFF000000u | static_cast<std::uint32_t>(tint.r) << 16 |
                                                   static_cast<std::uint32_t>(tint.g) << 8 | tint.b;
                        if (FillOver(target, at, clip_, argb)) return;
                    }
                SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
                SDL_RenderFillRectF(renderer_, &dst);
                return;
            }
        } else {
            const int flip = (item.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
            if (item.rotation == 0 && flip == 0) {
                const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
                // The direct loops need the picture at its painted size and its pixels at hand. If
                // a loop declines, nothing has been drawn yet and the SDL copies below take over.
                if (exact && software_ && cached->width * cached->height >= kLargePicture &&
                    (cached->source || cached->readable))
                    if (SDL_Surface* target = Direct()) {
                        const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                                          cached->width, cached->height};
                        const Rgba by{tint.r, tint.g, tint.b, tint.a};
                        const bool tinted = !(white && tint.a == 255);
                        // Worked out once and remembered in the texture, so the pass over the
                        // pixels is not repeated each frame.
                        if (cached->uniform < 0) FindUniform(*cached);
                        if (cached->uniform == 1) {
                            // One colour all over (a dim): a fill.
                            const Pixels pixels(*cached);
                            if (pixels.view) {
                                const auto first = *static_cast<const std::uint32_t*>(pixels.view->pixels);
                                if (FillOver(target, at, clip_, tinted ? TintPixel(first, by) : first)) return;
                            }
                        } else if (!tinted) {
                            const Pixels pixels(*cached);
                            if (pixels.view && BlitOver(pixels.view, SDL_Rect{0, 0, cached->width, cached->height},
                                                        target, at.x, at.y, clip_, !cached->opaque))
                                return;
                        } else {
                            // Tinted as it is blended: no tinted copy to make (a fade
                            // changes the tint every frame).
                            const Pixels pixels(*cached);
                            const std::uint32_t argb = static_cast<std::uint32_t>(by.a) << 24 |
                                                       static_cast<std::uint32_t>(by.r) << 16 |
                                                       static_cast<std::uint32_t>(by.g) << 8 | by.b;
                            if (pixels.view &&
                                BlitTintedOver(pixels.view, SDL_Rect{0, 0, cached->width, cached->height}, target, at.x,
                                               at.y, clip_, argb))
                                return;
                        }
                    }
                // `shown` is the picture itself or its tinted copy. With the copy the colour is
                // already in the pixels, so modulating would tint it twice.
                SDL_Texture* shown = texture;
                bool modulate = true;
                if (white && tint.a == 255) {
                    modulate = false;
                } else if (software_ && (cached->source || cached->readable) &&
                           cached->width * cached->height >= kLargePicture) {
                    if (SDL_Texture* tinted = TintedTexture(*cached, Rgba{tint.r, tint.g, tint.b, tint.a})) {
                        shown = tinted;
                        modulate = false;
                    }
                }
                if (modulate) {
                    SDL_SetTextureColorMod(shown, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(shown, tint.a);
                }
                // A tinted copy is always blended: cached->opaque describes the original, and the
                // tint may have lowered the alpha.
                SDL_SetTextureBlendMode(shown, shown == texture && cached->opaque && tint.a == 255
                                                   ? SDL_BLENDMODE_NONE
                                                   : SDL_BLENDMODE_BLEND);
                if (exact) {
                    // Whole pixels: an unscaled copy.
                    const SDL_Rect at{static_cast<int>(std::lround(dst.x)), static_cast<int>(std::lround(dst.y)),
                                      cached->width, cached->height};
                    // Splitting is for the untouched picture only. Any tint or modulation could
                    // make its middle see-through, and a plain copy would then be wrong.
                    const SDL_Rect* core = software_ && shown == texture && !modulate && !cached->opaque &&
                                                   cached->width * cached->height >= kLargePicture
                                               ? OpaqueCore(*cached)
                                               : nullptr;
                    if (core) {
                        // The opaque middle is a plain copy; only the rim around it is blended.
                        const int w = cached->width, h = cached->height, y1 = core->y + core->h, x1 = core->x + core->w;
                        // The bands go around the core without overlap. For a picture of 100 by 60
                        // with a core of 80 by 50 at (10, 5) they are 100 by 5 above and below and
                        // 10 by 50 on each side. An overlap would blend soft pixels twice.
                        const SDL_Rect bands[4] = {{0, 0, w, core->y},
                                                   {0, y1, w, h - y1},
                                                   {0, core->y, core->x, core->h},
                                                   {x1, core->y, w - x1, core->h}};
                        for (const SDL_Rect& band : bands) {
                            if (band.w <= 0 || band.h <= 0) continue;
                            const SDL_Rect to{at.x + band.x, at.y + band.y, band.w, band.h};
                            SDL_RenderCopy(renderer_, shown, &band, &to);
                        }
                        SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_NONE);
                        const SDL_Rect to{at.x + core->x, at.y + core->y, core->w, core->h};
                        SDL_RenderCopy(renderer_, shown, core, &to);
                        SDL_SetTextureBlendMode(shown, SDL_BLENDMODE_BLEND);
                    } else {
                        SDL_RenderCopy(renderer_, shown, nullptr, &at);
                    }
                } else {
                    SDL_RenderCopyF(renderer_, shown, nullptr, &dst);
                }
                if (modulate) {
                    SDL_SetTextureColorMod(shown, 255, 255, 255);
                    SDL_SetTextureAlphaMod(shown, 255);
                }
            } else {
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
                SDL_SetTextureAlphaMod(texture, tint.a);
                const SDL_FPoint centre{pivotX, pivotY};
                // SDL turns clockwise, hence the minus. The centre is given relative to dst, not
                // to the output.
                SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, &centre,
                                  static_cast<SDL_RendererFlip>(flip));
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
            }
            return;
        }
    }
    // The general way, for fills that are no straight strip at the painted size. Points lie in a
    // unit square with y up, and each three form a triangle; without a fill two triangles cover
    // the rect.
    std::vector<FillPoint> tris;
    if (item.filled)
        tris = FillTriangles(item.fill);
    else
        tris = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    if (tris.empty()) return;
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const SDL_Color color = tint;
    std::vector<SDL_Vertex> verts;
    verts.reserve(tris.size());
    for (const FillPoint& p : tris) {
        SDL_Vertex v;
        // The unit point becomes a local one around the pivot: 0.5 of a width of 200 with pivot
        // 0.5 gives 0. place then scales, turns and moves it.
        v.position = place((p.x - item.pivotX) * item.width, (p.y - item.pivotY) * item.height);
        v.color = color;
        // Texture rows run downwards, so the rect's top left point (0, 1) reads the texture at (0,
        // 0).
        v.tex_coord = {p.x, 1.f - p.y};
        verts.push_back(v);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

// Fills `style` on the way and returns the key, so the two cannot disagree. A style field that is
// set elsewhere would not be in the key, and texts that differ in it would share a texture. A wrap
// width of 0 means no wrapping; wrapped text gets at least one pixel.
std::string Renderer2D::TextKey(const DrawItem& item, int pixelSize, TextStyle& style) const {
    style.pixelSize = pixelSize;
    style.bold = item.bold;
    style.rightToLeft = item.rightToLeft;
    style.richText = item.richText;
    style.color = item.color;
    style.align = item.align;
    style.wrapWidth = item.wrap ? std::max(1, static_cast<int>(item.width * viewport_.scale)) : 0;
    style.lineSpacing = item.lineSpacing;
    style.persianFace = item.persianFace;
    return style.Key() + '\x1f' + item.text;
}

int Renderer2D::TextPixelSize(const DrawItem& item) const {
    return std::max(1, static_cast<int>(std::lround(item.fontSize * viewport_.scale)));
}

// Has the thread rasterise a text that is not on screen yet. Without text caching nothing is
// asked, because TextTexture would not pick the result up.
void Renderer2D::AskTextAhead(const DrawItem& item) {
    if (item.kind != DrawItem::Kind::Text || item.text.empty() || !textCaching_) return;
    TextStyle style;
    std::string key = TextKey(item, TextPixelSize(item), style);
    if (texts_.contains(key)) return;
    // The prefix keeps texts apart from pictures, which share the painter's queue and its busy
    // set. TextTexture takes the text back under the same prefix.
    painter_->AskText("text\x1f" + key, item.text, style);
}

// Finds or makes the texture of a text and may return null when there is nothing to show. With
// caching on the pointer is into texts_; with caching off it is to scratch_, which the next call
// overwrites, so it must be used at once.
Renderer2D::CachedTexture* Renderer2D::TextTexture(const DrawItem& item, int& pixelSize, TextStyle& style) {
    const std::string key = TextKey(item, pixelSize, style);
    if (textCaching_) {
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.lastFrame = frame_;
            ++stats_.textCacheHits;
            return &it->second;
        }
    }
    // Rasterised ahead on the painter thread when the scene held it before showing it.
    std::optional<RenderedText> ahead = textCaching_ ? painter_->TakeText("text\x1f" + key) : std::nullopt;
    // A text made ahead counts in both numbers, so the second one is the total.
    if (ahead) ++stats_.textRasterisedAhead;
    RenderedText r = ahead ? std::move(*ahead) : text_.Render(item.text, style);
    ++stats_.textRasterised;
    if (!r.surface) return nullptr;
    CachedTexture t = MakeTexture(r.surface.get());
    t.colorBaked = r.colorBaked;
    t.inkCentred = r.inkCentred;
    if (!textCaching_) {
        // transient_ owns the texture and scratch_ only repeats its pointer. Draw destroys it at
        // the start of the next frame.
        transient_.push_back(t.texture);
        scratch_ = t;
        return &scratch_;
    }
    auto [it, ok] = texts_.emplace(key, t);
    return &it->second;
}

// Gives the corners of the text's quad in canvas units relative to the pivot, before scale and
// rotation, with y0 at the bottom and y1 at the top. DrawText and FootprintOf both use it, which
// keeps the recorded area and the drawn one together.
Renderer2D::CachedTexture* Renderer2D::TextQuad(const DrawItem& item, float& x0, float& y0, float& x1, float& y1) {
    if (item.text.empty()) return nullptr;
    const Viewport& vp = viewport_;
    int px = TextPixelSize(item);
    TextStyle style;
    CachedTexture* t = TextTexture(item, px, style);
    if (!t) return nullptr;
    // Textures are in output pixels, the layout is in canvas units, hence the division.
    float tw = t->width / vp.scale, th = t->height / vp.scale;
    // Rect edges relative to the pivot.
    const float left = -item.pivotX * item.width, right = left + item.width;
    const float bottom = -item.pivotY * item.height, top = bottom + item.height;
    x0 = left;
    y1 = top;
    if (t->inkCentred) {
        // A lone glyph keeps the game's margin inside its rect: wide ones shrink to the box.
        const float box = art_.loneGlyphBox();
        // The 1 in the list lets a glyph shrink but not grow. With a box factor of 0.8, a rect 50
        // wide and a glyph 80 wide, the fit is 50 * 0.8 / 80 = 0.5, and the glyph is shown 40
        // wide.
        const float fit = std::min({1.f, item.width * box / tw, item.height * box / th});
        tw *= fit;
        th *= fit;
        x0 = (left + right - tw) / 2;
        y1 = (top + bottom + th) / 2;
    } else {
        // A text larger than its rect is not cut: it runs over the edges away from its alignment,
        // and evenly on both sides when centred.
        switch (item.align) {
            case HAlign::Left: x0 = left; break;
            case HAlign::Center: x0 = (left + right - tw) / 2; break;
            case HAlign::Right: x0 = right - tw; break;
        }
        switch (item.valign) {
            case VAlign::Top: y1 = top; break;
            case VAlign::Middle: y1 = (top + bottom + th) / 2; break;
            case VAlign::Bottom: y1 = bottom + th; break;
        }
    }
    x1 = x0 + tw;
    y0 = y1 - th;
    return t;
}

// An upright text is a copy of its texture; a turned or mirrored one goes through two triangles.
// Where the colour is already in the pixels, white is used so that only the alpha acts.
void Renderer2D::DrawText(const DrawItem& item) {
    const Viewport& vp = viewport_;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CachedTexture* t = TextQuad(item, x0, y0, x1, y1);
    if (!t) return;
    const float tw = x1 - x0, th = y1 - y0;
    const SDL_Color color =
        t->colorBaked ? ToColor(Rgba{255, 255, 255, 255}, item.alpha) : ToColor(item.color, item.alpha);
    if (color.a == 0) return;
    if (item.rotation == 0 && item.scaleX > 0 && item.scaleY > 0) {
        float px, py;
        // The quad's top left is (x0, y1), as y goes up on the canvas. SDL wants that corner
        // first.
        vp.ToOutput(item.x + x0 * item.scaleX, item.y + y1 * item.scaleY, px, py);
        const SDL_FRect dst{px, py, tw * item.scaleX * vp.scale, th * item.scaleY * vp.scale};
        SDL_SetTextureColorMod(t->texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(t->texture, color.a);
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        return;
    }
    const Placement place = PlacementOf(item, vp);
    SDL_Vertex v[4];
    const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
    // Starts with the bottom left corner, so w begins at 1, the last row of the texture.
    const float u[4] = {0, 1, 1, 0}, w[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        v[i].position = place(lx[i], ly[i]);
        v[i].color = color;
        v[i].tex_coord = {u[i], w[i]};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, idx, 6);
}

// Removes textures not used for more than kEvictAfterFrames. Texts are rendered again when they
// return; painted pictures try to keep their pixels, so that coming back costs a new texture but
// no painting.
void Renderer2D::Evict() {
    for (auto* cache : {&sprites_, &texts_})
        for (auto it = cache->begin(); it != cache->end();) {
            if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
                CachedTexture& t = it->second;
                if (t.painted && t.readable) {
                    // The texture held the only copy: keep the pixels for when it is shown again.
                    const Pixels pixels(t);
                    if (pixels.view) {
                        SurfacePtr copy(
                            SDL_CreateRGBSurfaceWithFormat(0, t.width, t.height, 32, SDL_PIXELFORMAT_ARGB8888));
                        if (copy) {
                            // Row by row, because the locked texture and the new surface may have
                            // different pitches.
                            for (int y = 0; y < t.height; ++y)
                                std::memcpy(static_cast<Uint8*>(copy->pixels) + y * copy->pitch,
                                            static_cast<const Uint8*>(pixels.view->pixels) + y * pixels.view->pitch,
                                            static_cast<std::size_t>(t.width) * 4);
                            KeepPainted(it->first, Shared(std::move(copy)));
                        }
                    }
                }
                t.Release();
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
}

// Tracking relies on the last frame's pixels still being in the target, and it is used with the
// software renderer only. Switching it either way forgets the old footprints and makes the next
// frame a whole one.
void Renderer2D::SetDamageTracking(bool on) {
    damageTracking_ = on && software_;
    wholeNext_ = true;
    lastFootprints_.clear();
}

// Describes what an item shows and where, so that two frames can be compared. `what` holds the raw
// bytes of its fields, and equal bytes with an equal box count as unchanged. A new DrawItem field
// that affects drawing must be added here, or a change in it alone would not be redrawn.
Renderer2D::Footprint Renderer2D::FootprintOf(const DrawItem& item) {
    Footprint f;
    if (item.alpha <= 0.f) return f;
    // Every field that changes what is drawn, as bytes.
    auto put = [&f](const auto& v) { f.what.append(reinterpret_cast<const char*>(&v), sizeof v); };
    put(item.kind);
    put(item.x), put(item.y), put(item.width), put(item.height), put(item.pivotX), put(item.pivotY);
    put(item.rotation), put(item.scaleX), put(item.scaleY), put(item.color), put(item.alpha);
    put(item.filled), put(item.fill.kind), put(item.fill.origin), put(item.fill.clockwise), put(item.fill.amount);
    put(item.fontSize), put(item.bold), put(item.rightToLeft), put(item.richText), put(item.align), put(item.valign);
    put(item.wrap), put(item.lineSpacing), put(item.persianFace);
    put(item.clipped), put(item.clipX), put(item.clipY), put(item.clipWidth), put(item.clipHeight);
    f.what += item.sprite;
    // Without a mark between them, sprite "a" with text "bc" and sprite "ab" with text "c" would
    // look alike.
    f.what += '\x1f';
    f.what += item.text;
    // The rect, and for a text the quad its texture takes, turned and scaled.
    const Placement place = PlacementOf(item, viewport_);
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    auto corner = [&](float lx, float ly) {
        const SDL_FPoint p = place(lx, ly);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y), maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    };
    const float left = -item.pivotX * item.width, bottom = -item.pivotY * item.height;
    corner(left, bottom), corner(left + item.width, bottom), corner(left, bottom + item.height),
        corner(left + item.width, bottom + item.height);
    // A text may reach outside its rect, so both areas are joined. TextQuad makes the texture if
    // it is missing, which means that texts are rasterised here already when tracking is on.
    if (item.kind == DrawItem::Kind::Text) {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (TextQuad(item, x0, y0, x1, y1)) corner(x0, y0), corner(x1, y0), corner(x0, y1), corner(x1, y1);
    }
    f.scaled = std::fabs(item.scaleX - 1.f) > 1e-4f || std::fabs(item.scaleY - 1.f) > 1e-4f;
    // Whole pixels, with room for rounding and soft edges.
    f.x0 = static_cast<int>(std::floor(minX)) - 2;
    f.y0 = static_cast<int>(std::floor(minY)) - 2;
    f.x1 = static_cast<int>(std::ceil(maxX)) + 2;
    f.y1 = static_cast<int>(std::ceil(maxY)) + 2;
    return f;
}

// Turns the item's clip into output pixels and cuts it with the area being drawn. False means that
// nothing is left to draw. Each edge is rounded by itself: 10.4 to 20.6 gives 10 to 21, and a
// neighbour that starts at 20.6 starts at 21 too, without a gap.
bool Renderer2D::ItemClip(const DrawItem& item, SDL_Rect& out) const {
    float left = 0, top = 0, right = 0, bottom = 0;
    viewport_.ToOutput(item.clipX, item.clipY + item.clipHeight, left, top);
    viewport_.ToOutput(item.clipX + item.clipWidth, item.clipY, right, bottom);
    const SDL_Rect own{static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                       static_cast<int>(std::lround(right) - std::lround(left)),
                       static_cast<int>(std::lround(bottom) - std::lround(top))};
    const SDL_Rect frame{frameClip_.x, frameClip_.y, frameClip_.w, frameClip_.h};
    return SDL_IntersectRect(&own, &frame, &out) == SDL_TRUE;
}

void Renderer2D::DrawItemNow(const DrawItem& item) {
    // An item under a mask draws inside its clip only (pushed here, popped below).
    if (item.clipped) {
        SDL_Rect clip;
        // Returns before the clip is changed, so there is nothing to put back.
        if (!ItemClip(item, clip)) return;
        SetClip(clip);
    }
    if (item.kind == DrawItem::Kind::Text) {
        DrawText(item);
    } else if (const auto* layers = item.sprite.empty() ? nullptr : art_.Layers(item.sprite)) {
        DrawLayers(item, *layers);
    } else {
        DrawImage(item);
    }
    if (item.clipped) {
        // Back to the area of this pass and not to the canvas: while a part is redrawn, the items
        // that follow must stay inside it.
        SetClip(SDL_Rect{frameClip_.x, frameClip_.y, frameClip_.w, frameClip_.h});
    }
}

// Finds a rect of fully opaque pixels around the picture's middle, which can be copied without
// blending. The answer is kept in the texture, "none" included, as a core of zero width; even
// pixels that could not be read are not tried again.
const SDL_Rect* Renderer2D::OpaqueCore(CachedTexture& t) {
    if (t.coreKnown) return t.core.w > 0 ? &t.core : nullptr;
    t.coreKnown = true;
    const Pixels pixels(t);
    const SDL_Surface* s = pixels.view;
    if (!s) return nullptr;
    auto opaque = [s](int x, int y) {
        return (reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24) == 0xFF;
    };
    const int cx = s->w / 2, cy = s->h / 2;
    if (!opaque(cx, cy)) return nullptr;
    // Each row's opaque run through the middle column; then the rows around the middle
    // whose common run gives the largest rect.
    std::vector<int> left(static_cast<std::size_t>(s->h)), right(static_cast<std::size_t>(s->h));
    for (int y = 0; y < s->h; ++y) {
        // A row whose middle pixel is not opaque keeps l equal to r, an empty run, and ends the
        // search below when it is reached.
        int l = cx, r = cx;
        if (opaque(cx, y)) {
            while (l > 0 && opaque(l - 1, y)) --l;
            while (r + 1 < s->w && opaque(r + 1, y)) ++r;
            ++r;
        }
        left[static_cast<std::size_t>(y)] = l;
        right[static_cast<std::size_t>(y)] = r;
    }
    int bestArea = 0;
    int l = 0, r = s->w;
    for (int up = 0, down = 0; cy - up >= 0 && cy + down < s->h;) {
        // Rows are added in pairs, one above and one below the middle, and the common run can only
        // get narrower. The largest area on the way is remembered, as a lower but wider rect may
        // beat a tall thin one.
        l = std::max({l, left[static_cast<std::size_t>(cy - up)], left[static_cast<std::size_t>(cy + down)]});
        r = std::min({r, right[static_cast<std::size_t>(cy - up)], right[static_cast<std::size_t>(cy + down)]});
        if (r <= l) break;
        const int area = (r - l) * (up + down + 1);
        if (area > bestArea) {
            bestArea = area;
            t.core = {l, cy - up, r - l, up + down + 1};
        }
        ++up, ++down;
    }
    // Worth the extra copies only when it is a good part of the picture.
    if (bestArea * 4 < s->w * s->h) t.core = {0, 0, 0, 0};
    return t.core.w > 0 ? &t.core : nullptr;
}

// Tells whether an item hides everything beneath it in `r`. A wrong yes would leave stale pixels
// on screen, so each doubt gives no: a clip, a turn, a scale, a tint, a partial fill, layers, or a
// texture not made yet.
bool Renderer2D::CoversOpaque(const DrawItem& item, const SDL_Rect& r) {
    if (item.kind != DrawItem::Kind::Image || item.sprite.empty() || item.clipped || item.rotation != 0 ||
        item.scaleX != 1.f || item.scaleY != 1.f || (item.filled && item.fill.amount < 1.f))
        return false;
    const SDL_Color tint = ToColor(item.color, item.alpha);
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255 || art_.Layers(item.sprite)) return false;
    // Only a picture already shown: nothing is painted to find out.
    const int pw = PixelsOf(item.width * viewport_.scale), ph = PixelsOf(item.height * viewport_.scale);
    const auto it = sprites_.find(Paintable(item.sprite) ? PaintedKey(item.sprite, pw, ph) : item.sprite);
    if (it == sprites_.end() || !it->second.opaque) return false;
    const CachedTexture& t = it->second;
    const float w = item.width * viewport_.scale, h = item.height * viewport_.scale;
    // Same test as `exact` in DrawImage: only then does the picture take just these pixels and go
    // unstretched.
    if (std::fabs(w - t.width) >= 1.f || std::fabs(h - t.height) >= 1.f) return false;
    // Where DrawImage puts it.
    float px, py;
    viewport_.ToOutput(item.x, item.y, px, py);
    const SDL_Rect at{static_cast<int>(std::lround(px - item.pivotX * w)),
                      static_cast<int>(std::lround(py - (1 - item.pivotY) * h)), t.width, t.height};
    return r.x >= at.x && r.y >= at.y && r.x + r.w <= at.x + at.w && r.y + r.h <= at.y + at.h;
}

// Draws one frame. First it finds the target and asks for missing pictures, then it compares the
// items with the last frame's, then it draws either everything or only the changed parts, and last
// it notes what changed and refreshes the statistics. The list runs from back to front.
void Renderer2D::Draw(const DrawList& list) {
    ++frame_;
    // These belonged to the last frame's uncached texts, whose drawing is over by now.
    for (SDL_Texture* t : transient_) SDL_DestroyTexture(t);
    transient_.clear();
    // Keep drawing inside the canvas; the bars stay dark.
    const SDL_Rect canvas{static_cast<int>(std::floor(viewport_.offsetX)),
                          static_cast<int>(std::floor(viewport_.offsetY)),
                          static_cast<int>(std::ceil(kCanvasWidth * viewport_.scale)),
                          static_cast<int>(std::ceil(kCanvasHeight * viewport_.scale))};
    // The renderer's own loops draw into the software renderer's surface.
    target_ = nullptr;
    // Direct drawing is for the normal output only; with a render target set, SDL draws somewhere
    // else. The surface must also have the output's exact size and a format the loops accept,
    // otherwise target_ stays null and SDL does the work.
    if (software_ && !SDL_GetRenderTarget(renderer_)) {
        SDL_Surface* target = drawInto_;
        if (!target)
            if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) target = SDL_GetWindowSurface(window);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (target && CanDrawInto(target) && target->w == w && target->h == h) target_ = target;
    }
    // Pictures not painted yet go to the painter thread first; the loop below takes
    // them, painting here those the thread has not started.
    for (const DrawItem& item : list)
        if (item.alpha > 0.f) AskAhead(item);

    // With damage tracking, the parts of the frame that changed: the old and the new
    // place of every item that differs from the last frame's item at its index.
    std::vector<SDL_Rect> parts;
    bool whole = true;
    std::vector<Footprint> footprints;
    if (damageTracking_) {
        footprints.reserve(list.size());
        // Built for each item, invisible ones too, so that index i means the same item here and in
        // the list.
        for (const DrawItem& item : list) footprints.push_back(FootprintOf(item));
        if (!wholeNext_) {
            whole = false;
            auto add = [&parts](const Footprint& f) {
                if (f.x1 <= f.x0 || f.y1 <= f.y0) return;
                SDL_Rect r{f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
                // Join a part it touches (with some slack); a few parts at most.
                for (SDL_Rect& p : parts) {
                    // Grown by 16 on each side: a part that ends at 100 takes in a rect that
                    // starts at 110. One slightly larger part is cheaper than walking the list
                    // twice.
                    const SDL_Rect grown{p.x - 16, p.y - 16, p.w + 32, p.h + 32};
                    if (SDL_HasIntersection(&grown, &r)) {
                        SDL_UnionRect(&p, &r, &p);
                        return;
                    }
                }
                parts.push_back(r);
            };
            // The two lists are matched in order: an item that came or went (a particle,
            // a window's piece) shifts the others without changing them. Matched items
            // keep their order, so what they show outside the parts is what it was.
            auto same = [](const Footprint& a, const Footprint& b) {
                return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1 && a.what == b.what;
            };
            const std::vector<Footprint>& before = lastFootprints_;
            std::size_t a = 0, b = 0;
            while (a < footprints.size() || b < before.size()) {
                // The common case, an item that did not change, moves on in both lists and adds
                // nothing.
                if (a < footprints.size() && b < before.size() && same(footprints[a], before[b])) {
                    ++a, ++b;
                    continue;
                }
                // The nearest pair further on that matches again, looking a little ahead.
                constexpr std::size_t kLookAhead = 48;
                bool found = false;
                // d is the number of items skipped in both lists together, so the smallest change
                // that explains the difference wins. From A B C to A X B C, the pair X and B
                // fails; at d = 1 skipping X in the new list matches B with B, and only X is
                // redrawn.
                for (std::size_t d = 1; d <= kLookAhead && !found; ++d)
                    for (std::size_t i = 0; i <= d; ++i) {
                        const std::size_t j = d - i;
                        if (a + i < footprints.size() && b + j < before.size() &&
                            same(footprints[a + i], before[b + j])) {
                            for (std::size_t k = 0; k < i; ++k) add(footprints[a + k]);
                            for (std::size_t k = 0; k < j; ++k) add(before[b + k]);
                            a += i, b += j;
                            found = true;
                            break;
                        }
                    }
                // No match nearby: one item of each list counts as changed, the old place and the
                // new, and the search goes on behind them.
                if (!found) {
                    if (a < footprints.size()) add(footprints[a++]);
                    if (b < before.size()) add(before[b++]);
                }
            }
            // A scaled copy cut by a part would sample differently: such an item a part
            // touches is taken in whole. Parts that grew into each other become one;
            // many parts, or most of the screen, are drawn whole.
            for (bool changed = true; changed;) {
                // Repeats until a pass changes nothing, because a part that grew for one scaled
                // item may now touch another item or part.
                changed = false;
                for (const Footprint& f : footprints) {
                    if (!f.scaled || f.x1 <= f.x0) continue;
                    const SDL_Rect box{f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
                    for (SDL_Rect& p : parts) {
                        SDL_Rect both;
                        // Nothing to do when the part misses the item or already holds all of it.
                        if (!SDL_IntersectRect(&box, &p, &both) || (both.w == box.w && both.h == box.h)) continue;
                        SDL_UnionRect(&p, &box, &p);
                        changed = true;
                    }
                }
                for (std::size_t a = 0; a < parts.size(); ++a)
                    for (std::size_t b = a + 1; b < parts.size();)
                        if (SDL_HasIntersection(&parts[a], &parts[b])) {
                            SDL_UnionRect(&parts[a], &parts[b], &parts[a]);
                            parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(b));
                            changed = true;
                        } else {
                            ++b;
                        }
            }
            long area = 0;
            for (SDL_Rect& p : parts) {
                SDL_IntersectRect(&p, &canvas, &p);
                area += static_cast<long>(p.w) * p.h;
            }
            // More than four parts, or over six tenths of the canvas, and the whole frame is
            // drawn. On a canvas of 1000 by 500 the limit is 300000 pixels. The parts have been
            // merged, so no pixel counts twice.
            if (parts.size() > 4 || area * 10 > static_cast<long>(canvas.w) * canvas.h * 6) whole = true;
        }
        wholeNext_ = false;
    }

    // What is under an opaque picture that covers a whole part (the background) is
    // neither cleared nor drawn there.
    auto firstShown = [&](const SDL_Rect& r) {
        // Searches from the front, so the first hit is the topmost covering item and drawing can
        // start there. The test lowers i before the body uses it, which ends cleanly at 0 with an
        // unsigned index.
        for (std::size_t i = list.size(); i-- > 0;)
            if (list[i].alpha > 0.f && CoversOpaque(list[i], r)) return std::optional<std::size_t>(i);
        return std::optional<std::size_t>();
    };
    if (whole) {
        const SDL_Rect output{0, 0, viewport_.outputWidth, viewport_.outputHeight};
        // Asked for the entire output, bars included: a background that fills only the canvas
        // leaves the bars to the clear below.
        const auto first = firstShown(output);
        if (!first) {
            SDL_SetRenderDrawColor(renderer_, 18, 10, 8, 255);
            SDL_RenderClear(renderer_);
        }
        SetClip(canvas);
        // Kept beside the renderer's clip, so that DrawItemNow can cut an item's own clip with it
        // and come back to it.
        frameClip_ = {canvas.x, canvas.y, canvas.w, canvas.h};
        for (std::size_t i = first.value_or(0); i < list.size(); ++i)
            if (list[i].alpha > 0.f) DrawItemNow(list[i]);
        ++stats_.framesDrawnWhole;
    } else {
        for (const SDL_Rect& part : parts) {
            if (part.w <= 0 || part.h <= 0) continue;
            SetClip(part);
            frameClip_ = {part.x, part.y, part.w, part.h};
            const auto first = firstShown(part);
            if (!first) {
                // Without blending, so the ground colour replaces the old pixels just as the clear
                // does for a whole frame.
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, 18, 10, 8, 255);
                SDL_RenderFillRect(renderer_, &part);
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            }
            for (std::size_t i = first.value_or(0); i < list.size(); ++i) {
                const Footprint& f = footprints[i];
                const SDL_Rect box{f.x0, f.y0, f.x1 - f.x0, f.y1 - f.y0};
                // An item is drawn in each part its box touches, and the clip cuts off the rest.
                // List order is kept within a part, so overlaps come out as in a whole frame.
                if (list[i].alpha > 0.f && box.w > 0 && SDL_HasIntersection(&box, &part)) DrawItemNow(list[i]);
            }
        }
        ++stats_.framesDrawnInParts;
    }
    // Moved only now, since the drawing above still reads the footprints.
    if (damageTracking_) lastFootprints_ = std::move(footprints);
    changedWhole_ = whole;
    // The rects redrawn in this frame. A frame in which nothing changed leaves the list empty.
    changed_.clear();
    if (whole) {
        changed_.push_back(SDL_Rect{0, 0, viewport_.outputWidth, viewport_.outputHeight});
    } else {
        for (const SDL_Rect& part : parts)
            if (part.w > 0 && part.h > 0) changed_.push_back(part);
    }
    // The clip is taken off, so what is drawn through this SDL renderer afterwards is not cut to
    // the last part.
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) {
        Evict();
        std::size_t bytes = 0, copies = 0;
        for (const auto* cache : {&sprites_, &texts_})
            for (const auto& [k, t] : *cache) {
                if (t.turnCopies) copies += t.turnCopies->bytes;
                // An estimate at 4 bytes a pixel. Tinted copies have the picture's size, turned
                // buffers are squares of turnedSide, and the sparse turn copies add the bytes they
                // counted themselves.
                bytes += static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
                if (t.tinted) bytes += static_cast<std::size_t>(t.width) * static_cast<std::size_t>(t.height) * 4;
                if (t.turned)
                    bytes += static_cast<std::size_t>(t.turnedSide) * static_cast<std::size_t>(t.turnedSide) * 4;
            }
        stats_.textureBytes = bytes + copies;
        stats_.turnCopyBytes = copies;
    }
    stats_.paintedBytes = paintedBytes_;
    stats_.textTextures = texts_.size();
    stats_.spritesPaintedAhead = painter_->paintedByThread();
    stats_.spritesRead = painter_->readFromCache();
    stats_.picturesPainted = painter_->painted();
    stats_.spriteTextures = sprites_.size();
}

}  // namespace engine::sdl
