#include "engine/sdl/Renderer2D.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/Resources.h"

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr std::uint64_t kEvictAfterFrames = 240;
constexpr int kMaxSpritePixels = 2048;
// Painted pictures kept for reuse: every picture of the level and its windows at a
// 1080 x 1920 window is about 40 MB.
constexpr std::size_t kPaintedBytes = 64u << 20;

int Quantise(float pixels) {
    const int p = static_cast<int>(std::lround(pixels));
    return std::clamp((p + 3) / 4 * 4, 4, kMaxSpritePixels);
}

SDL_Color ToColor(Rgba c, float alpha) {
    const float a = std::clamp(alpha, 0.f, 1.f) * c.a;
    return {c.r, c.g, c.b, static_cast<Uint8>(std::lround(a))};
}

// Maps local points of an item (relative to its pivot, canvas units, y up) to output pixels.
struct Placement {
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

Placement PlacementOf(const DrawItem& item, const Viewport& vp) {
    const float a = item.rotation * kPi / 180.f;
    return {item.x, item.y, item.scaleX, item.scaleY, std::cos(a), std::sin(a), &vp};
}

}  // namespace

Viewport Viewport::Fit(int w, int h) {
    Viewport v;
    v.outputWidth = std::max(1, w);
    v.outputHeight = std::max(1, h);
    v.scale = std::min(v.outputWidth / kCanvasWidth, v.outputHeight / kCanvasHeight);
    v.offsetX = (v.outputWidth - kCanvasWidth * v.scale) / 2.f;
    v.offsetY = (v.outputHeight - kCanvasHeight * v.scale) / 2.f;
    return v;
}

void Viewport::ToCanvas(float px, float py, float& cx, float& cy) const {
    cx = (px - offsetX) / scale - kCanvasWidth / 2.f;
    cy = kCanvasHeight / 2.f - (py - offsetY) / scale;
}

void Viewport::ToOutput(float cx, float cy, float& px, float& py) const {
    px = offsetX + (cx + kCanvasWidth / 2.f) * scale;
    py = offsetY + (kCanvasHeight / 2.f - cy) * scale;
}

bool Viewport::InsideCanvas(float px, float py) const {
    return px >= offsetX && py >= offsetY && px < offsetX + kCanvasWidth * scale &&
           py < offsetY + kCanvasHeight * scale;
}

Renderer2D::Renderer2D(SDL_Renderer* renderer, FontLibrary& fonts, const PainterRegistry* painters)
    : renderer_(renderer), fonts_(fonts), text_(fonts), art_(painters ? *painters : PainterRegistry::Plain()) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

Renderer2D::~Renderer2D() {
    for (auto& [k, t] : sprites_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (SDL_Texture* t : transient_) SDL_DestroyTexture(t);
}

void Renderer2D::SetViewport(const Viewport& v) {
    if (v.scale != viewport_.scale) {
        // Everything was rasterised for the old scale.
        for (auto& [k, t] : sprites_) SDL_DestroyTexture(t.texture);
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        sprites_.clear();
        texts_.clear();
    }
    viewport_ = v;
}

void Renderer2D::SetTextCaching(bool on) {
    textCaching_ = on;
    if (!on) {
        for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
        texts_.clear();
    }
}

Renderer2D::CachedTexture Renderer2D::MakeTexture(SDL_Surface* surface) {
    CachedTexture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.texture) throw std::runtime_error(std::string("cannot make a texture: ") + SDL_GetError());
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
    t.lastFrame = frame_;
    return t;
}

Renderer2D::CachedTexture* Renderer2D::SpriteTexture(const std::string& name, int pw, int ph) {
    const bool painted = art_.Has(name);
    const std::string key = painted ? name + "@" + std::to_string(pw) + "x" + std::to_string(ph) : name;
    if (auto it = sprites_.find(key); it != sprites_.end()) {
        it->second.lastFrame = frame_;
        return &it->second;
    }
    if (painted) {
        if (auto kept = painted_.find(key); kept != painted_.end()) {
            kept->second.lastFrame = frame_;
            auto [it, ok] = sprites_.emplace(key, MakeTexture(kept->second.surface.get()));
            return &it->second;
        }
    }
    SurfacePtr surface;
    if (painted) {
        surface = art_.Paint(name, pw, ph, &text_);
    } else {
        const std::string file = name + ".png";
        if (!engine::Resources::Exists(file))
            throw std::runtime_error("missing picture: " + (engine::Resources::Root() / file).string());
        const auto path = engine::Resources::PathOf(file);
        surface.reset(IMG_Load(path.string().c_str()));
        if (!surface) throw std::runtime_error("cannot read picture " + path.string() + ": " + IMG_GetError());
    }
    ++stats_.spritesPainted;
    auto [it, ok] = sprites_.emplace(key, MakeTexture(surface.get()));
    if (painted) KeepPainted(key, std::move(surface));
    return &it->second;
}

void Renderer2D::KeepPainted(const std::string& key, SurfacePtr surface) {
    const std::size_t bytes = static_cast<std::size_t>(surface->pitch) * static_cast<std::size_t>(surface->h);
    if (bytes > kPaintedBytes) return;
    while (paintedBytes_ + bytes > kPaintedBytes && !painted_.empty()) {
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

void Renderer2D::DrawImage(const DrawItem& item) {
    const Viewport& vp = viewport_;
    const Placement place = PlacementOf(item, vp);
    SDL_Texture* texture = nullptr;
    if (!item.sprite.empty()) {
        const int pw = Quantise(item.width * vp.scale), ph = Quantise(item.height * vp.scale);
        texture = SpriteTexture(item.sprite, pw, ph)->texture;
    }
    const SDL_Color tint = ToColor(item.color, item.alpha);
    if (tint.a == 0) return;
    if (!item.filled && item.scaleX != 0 && item.scaleY != 0) {
        // Plain quads go through copies: the software renderer blits them far faster
        // than it rasterises triangles (pictures are painted at their shown size).
        const float w = item.width * std::fabs(item.scaleX) * vp.scale;
        const float h = item.height * std::fabs(item.scaleY) * vp.scale;
        float px, py;
        vp.ToOutput(item.x, item.y, px, py);
        const float pivotX = (item.scaleX < 0 ? 1 - item.pivotX : item.pivotX) * w;
        const float pivotY = (1 - (item.scaleY < 0 ? 1 - item.pivotY : item.pivotY)) * h;
        const SDL_FRect dst{px - pivotX, py - pivotY, w, h};
        if (!texture) {
            if (item.rotation == 0) {
                SDL_SetRenderDrawColor(renderer_, tint.r, tint.g, tint.b, tint.a);
                SDL_RenderFillRectF(renderer_, &dst);
                return;
            }
        } else {
            SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(texture, tint.a);
            const int flip = (item.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (item.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
            if (item.rotation == 0 && flip == 0) {
                SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
            } else {
                const SDL_FPoint centre{pivotX, pivotY};
                SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -item.rotation, &centre,
                                  static_cast<SDL_RendererFlip>(flip));
            }
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
            return;
        }
    }
    std::vector<FillPoint> tris;
    if (item.filled) tris = FillTriangles(item.fill);
    else tris = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
    if (tris.empty()) return;
    const SDL_Color color = tint;
    std::vector<SDL_Vertex> verts;
    verts.reserve(tris.size());
    for (const FillPoint& p : tris) {
        SDL_Vertex v;
        v.position = place((p.x - item.pivotX) * item.width, (p.y - item.pivotY) * item.height);
        v.color = color;
        v.tex_coord = {p.x, 1.f - p.y};
        verts.push_back(v);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

Renderer2D::CachedTexture* Renderer2D::TextTexture(const DrawItem& item, int& pixelSize, TextStyle& style) {
    style.pixelSize = pixelSize;
    style.bold = item.bold;
    style.rightToLeft = item.rightToLeft;
    style.richText = item.richText;
    style.color = item.color;
    style.align = item.align;
    style.wrapWidth = item.wrap ? std::max(1, static_cast<int>(item.width * viewport_.scale)) : 0;
    style.lineSpacing = item.lineSpacing;
    style.persianFace = item.persianFace;
    const std::string key = style.Key() + '\x1f' + item.text;
    if (textCaching_) {
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.lastFrame = frame_;
            ++stats_.textCacheHits;
            return &it->second;
        }
    }
    RenderedText r = text_.Render(item.text, style);
    ++stats_.textRasterised;
    if (!r.surface) return nullptr;
    CachedTexture t = MakeTexture(r.surface.get());
    t.colorBaked = r.colorBaked;
    t.inkCentred = r.inkCentred;
    if (!textCaching_) {
        transient_.push_back(t.texture);
        scratch_ = t;
        return &scratch_;
    }
    auto [it, ok] = texts_.emplace(key, t);
    return &it->second;
}

void Renderer2D::DrawText(const DrawItem& item) {
    if (item.text.empty()) return;
    const Viewport& vp = viewport_;
    int px = std::max(1, static_cast<int>(std::lround(item.fontSize * vp.scale)));
    TextStyle style;
    CachedTexture* t = TextTexture(item, px, style);
    if (!t) return;
    float tw = t->width / vp.scale, th = t->height / vp.scale;
    // Rect edges relative to the pivot.
    const float left = -item.pivotX * item.width, right = left + item.width;
    const float bottom = -item.pivotY * item.height, top = bottom + item.height;
    float x0 = left, y1 = top;
    if (t->inkCentred) {
        // A lone glyph keeps the game's margin inside its rect: wide ones shrink to the box.
        const float box = art_.loneGlyphBox();
        const float fit = std::min({1.f, item.width * box / tw, item.height * box / th});
        tw *= fit;
        th *= fit;
        x0 = (left + right - tw) / 2;
        y1 = (top + bottom + th) / 2;
    } else {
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
    const float x1 = x0 + tw, y0 = y1 - th;
    const SDL_Color color = t->colorBaked ? ToColor(Rgba{255, 255, 255, 255}, item.alpha) : ToColor(item.color, item.alpha);
    if (color.a == 0) return;
    if (item.rotation == 0 && item.scaleX > 0 && item.scaleY > 0) {
        float px, py;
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
    const float u[4] = {0, 1, 1, 0}, w[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        v[i].position = place(lx[i], ly[i]);
        v[i].color = color;
        v[i].tex_coord = {u[i], w[i]};
    }
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, idx, 6);
}

void Renderer2D::Evict() {
    for (auto* cache : {&sprites_, &texts_})
        for (auto it = cache->begin(); it != cache->end();) {
            if (frame_ - it->second.lastFrame > kEvictAfterFrames) {
                SDL_DestroyTexture(it->second.texture);
                it = cache->erase(it);
            } else {
                ++it;
            }
        }
}

void Renderer2D::Draw(const DrawList& list) {
    ++frame_;
    for (SDL_Texture* t : transient_) SDL_DestroyTexture(t);
    transient_.clear();
    SDL_SetRenderDrawColor(renderer_, 18, 10, 8, 255);
    SDL_RenderClear(renderer_);
    // Keep drawing inside the canvas; the bars stay dark.
    SDL_Rect clip{static_cast<int>(std::floor(viewport_.offsetX)), static_cast<int>(std::floor(viewport_.offsetY)),
                  static_cast<int>(std::ceil(kCanvasWidth * viewport_.scale)),
                  static_cast<int>(std::ceil(kCanvasHeight * viewport_.scale))};
    SDL_RenderSetClipRect(renderer_, &clip);
    for (const DrawItem& item : list) {
        if (item.alpha <= 0.f) continue;
        if (item.kind == DrawItem::Kind::Image) DrawImage(item);
        else DrawText(item);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (frame_ % 60 == 0) Evict();
    stats_.textTextures = texts_.size();
    stats_.spriteTextures = sprites_.size();
}

}  // namespace engine::sdl
