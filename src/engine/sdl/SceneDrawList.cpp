/*
 * Converts the engine's flat list of render items into draw items for the renderer.
 * AppendSceneItems walks the items in order and hands them to AddImage, AddText or AddParticles,
 * which place them through PlaceRect or Decompose and add colours and options. Items with zero
 * alpha are left out of the main list, as are those wholly outside their clip, save for particles.
 * SceneDrawList collects the scene for drawing, while SceneUpcomingList collects it for preparing
 * ahead and takes in faded and hidden pictures. A null registry is replaced by the plain one
 * before any item is converted.
 */
#include "engine/sdl/SceneDrawList.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Text.h"

namespace engine::sdl {

namespace {

constexpr float kRad2Deg = 57.29577951308232f;
// A held button darkens a little, so a press is seen before the click lands.
constexpr float kPressedShade = 0.82f;

std::uint8_t Channel(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

Rgba ToRgba(const engine::Color& c, float shade = 1.f) {
    return {Channel(c.r * shade), Channel(c.g * shade), Channel(c.b * shade), Channel(c.a)};
}

// Position, rotation and signed scale of an affine map without shear.
struct Placement {
    float x, y, rotation, scaleX, scaleY;
};

Placement Decompose(const engine::Affine2& m) {
    Placement p{m.tx, m.ty, 0, 1, 1};
    const float sx = std::hypot(m.a, m.b);
    if (sx > 1e-6f) {
        p.rotation = std::atan2(m.b, m.a) * kRad2Deg;
        p.scaleX = sx;
        // Dividing the determinant by the x scale keeps the sign of a mirrored map. A left-right
        // flip with a = -1, b = 0, c = 0, d = 1 comes out as a rotation of 180 degrees with scaleX
        // 1 and scaleY -1, which is the same map; scaleX itself is never negative.
        p.scaleY = m.Determinant() / sx;
    } else {
        // With the x axis collapsed there is no direction to take an angle from and nothing to
        // divide by, so rotation stays 0 and the y scale is a plain length.
        p.scaleX = 0;
        p.scaleY = std::hypot(m.c, m.d);
    }
    return p;
}

// Width and height stay unscaled, since the scale travels separately in the draw item. The pivot
// is a fraction of the box: rect.x = -25 with width 100 gives 0.25. An empty side has no such
// fraction, so the item's own pivot stands in and nothing is divided by zero.
void PlaceRect(const engine::RenderItem& item, DrawItem& d) {
    const Placement p = Decompose(item.world);
    d.x = p.x;
    d.y = p.y;
    d.rotation = p.rotation;
    d.scaleX = p.scaleX;
    d.scaleY = p.scaleY;
    d.width = item.rect.width;
    d.height = item.rect.height;
    // The rectangle is given relative to the pivot; its corner says where the pivot is.
    d.pivotX = item.rect.width > 0 ? -item.rect.x / item.rect.width : item.pivot.x;
    d.pivotY = item.rect.height > 0 ? -item.rect.y / item.rect.height : item.pivot.y;
    d.alpha = item.alpha;
    d.clipped = item.clipped;
    d.clipX = item.clip.x, d.clipY = item.clip.y, d.clipWidth = item.clip.width, d.clipHeight = item.clip.height;
}

// An item under a mask that lies wholly outside its clip draws nothing.
bool ClippedAway(const engine::RenderItem& item) {
    if (!item.clipped) return false;
    if (item.clip.width <= 0 || item.clip.height <= 0) return true;
    const engine::Rect& r = item.rect;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    // All four corners are needed because rotation can make any of them the extreme one. The test
    // uses their upright bounding box, so a turned item whose box overlaps the clip is kept even
    // if its shape misses it; touching an edge counts as outside.
    for (const engine::Vec2 c : {r.min(), engine::Vec2{r.xMax(), r.yMin()}, engine::Vec2{r.xMin(), r.yMax()}, r.max()}) {
        const engine::Vec2 p = item.world.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return x1 <= item.clip.xMin() || x0 >= item.clip.xMax() || y1 <= item.clip.yMin() || y0 >= item.clip.yMax();
}

FillKind KindOf(engine::Image::FillMethod m) {
    switch (m) {
        case engine::Image::FillMethod::Horizontal: return FillKind::Horizontal;
        case engine::Image::FillMethod::Vertical: return FillKind::Vertical;
        case engine::Image::FillMethod::Radial360: break;
    }
    return FillKind::Radial360;
}

bool Pressed(const engine::GameObject* object) {
    if (!object) return false;
    const auto* s = object->GetComponent<engine::Selectable>();
    return s && s->isPressed();
}

void AddImage(const engine::RenderItem& item, DrawList& out, const PainterRegistry& art) {
    const engine::Image& image = *item.image;
    DrawItem d;
    d.kind = DrawItem::Kind::Image;
    PlaceRect(item, d);
    // Shading comes before Tint, so the registry's tint rule receives the already darkened colour.
    d.color = ToRgba(image.color, Pressed(item.object) ? kPressedShade : 1.f);
    if (image.sprite) {
        d.sprite = image.sprite.name();
        d.color = art.Tint(d.sprite, d.color);
    }
    if (image.type == engine::Image::Type::Filled) {
        d.filled = true;
        d.fill.kind = KindOf(image.fillMethod);
        d.fill.origin = image.fillOrigin;
        d.fill.clockwise = image.fillClockwise;
        d.fill.amount = image.clampedFillAmount();
    }
    if (image.preserveAspect && image.sprite && image.sprite.width() > 0 && image.sprite.height() > 0 && d.width > 0 &&
        d.height > 0) {
        // Shrink to the picture's proportions, keeping the pivot where it was.
        const float aspect = image.sprite.width() / image.sprite.height();
        // A 200 by 100 box with a square picture gives w = min(200, 100) = 100 and h = min(100,
        // 200) = 100. With pivotX 0 the old centre is cx = 100 away from the pivot, and the steps
        // below scale and rotate that offset before adding it to the position. The offsets must be
        // taken before width and height are overwritten.
        const float w = std::min(d.width, d.height * aspect), h = std::min(d.height, d.width / aspect);
        const float cx = (0.5f - d.pivotX) * d.width, cy = (0.5f - d.pivotY) * d.height;
        d.width = w;
        d.height = h;
        const float rad = d.rotation / kRad2Deg;
        // Move the pivot to the centre of the shrunk box (placed at the old box's centre).
        const float ux = cx * d.scaleX, uy = cy * d.scaleY;
        d.x += ux * std::cos(rad) - uy * std::sin(rad);
        d.y += ux * std::sin(rad) + uy * std::cos(rad);
        d.pivotX = d.pivotY = 0.5f;
    }
    out.push_back(std::move(d));
}

bool NamesNaskh(const std::string& font) {
    std::string lower(font);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower.find("naskh") != std::string::npos;
}

void AddText(const engine::RenderItem& item, DrawList& out) {
    const engine::Text& text = *item.text;
    if (text.text().empty()) return;
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    PlaceRect(item, d);
    d.color = ToRgba(text.color);
    d.text = text.ShownText();
    d.fontSize = static_cast<float>(text.ShownFontSize());
    d.bold = text.bold();
    d.rightToLeft = text.rightToLeft();
    d.richText = text.richText();
    d.wrap = text.wrap();
    d.lineSpacing = text.lineSpacing();
    d.persianFace = NamesNaskh(text.font()) ? FontRole::ArabicNaskh : FontRole::ArabicSans;
    using A = engine::TextAnchor;
    switch (text.alignment()) {
        case A::UpperLeft:
        case A::MiddleLeft:
        case A::LowerLeft: d.align = HAlign::Left; break;
        case A::UpperCenter:
        case A::MiddleCenter:
        case A::LowerCenter: d.align = HAlign::Center; break;
        case A::UpperRight:
        case A::MiddleRight:
        case A::LowerRight: d.align = HAlign::Right; break;
    }
    switch (text.alignment()) {
        case A::UpperLeft:
        case A::UpperCenter:
        case A::UpperRight: d.valign = VAlign::Top; break;
        case A::MiddleLeft:
        case A::MiddleCenter:
        case A::MiddleRight: d.valign = VAlign::Middle; break;
        case A::LowerLeft:
        case A::LowerCenter:
        case A::LowerRight: d.valign = VAlign::Bottom; break;
    }
    out.push_back(std::move(d));
}

void AddParticles(const engine::RenderItem& item, DrawList& out, const PainterRegistry& art) {
    const engine::ParticleSystem& ps = *item.particles;
    const Placement p = Decompose(item.world);
    const std::string sprite = ps.sprite ? ps.sprite.name() : std::string(kParticleDot);
    const int pieces = art.Pieces(sprite);
    for (const engine::Particle& particle : ps.particles()) {
        if (particle.size <= 0) continue;
        DrawItem d;
        d.kind = DrawItem::Kind::Image;
        // Positions go through the whole matrix, so a mirrored system mirrors where its particles
        // are; the absolute y scale below keeps each picture from being flipped by it.
        const engine::Vec2 at = item.world.Apply(particle.position);
        d.x = at.x;
        d.y = at.y;
        d.width = d.height = particle.size;
        d.rotation = p.rotation + particle.rotation;
        d.scaleX = p.scaleX;
        d.scaleY = std::fabs(p.scaleY);
        d.sprite = sprite;
        if (pieces > 0) {
            // Each particle keeps one piece for its whole flight: picked from its launch
            // speed across, which gravity along y leaves alone.
            const long across = std::lround(particle.velocity.x - ps.gravity.x * particle.age);
            // Velocity grows by gravity times age, so 50 - 10 * 2 recovers a launch speed of 30.
            // Negative speeds wrap into the unsigned range, and the remainder keeps k between 0
            // and pieces - 1. With across = 1 and 4 pieces the shifted product is 20737779, which
            // leaves 3, so the name ends in "_3".
            const auto k =
                (static_cast<unsigned long>(across) * 2654435761ul >> 7) % static_cast<unsigned long>(pieces);
            d.sprite = sprite + "_" + std::to_string(k);
        }
        d.color = ToRgba(particle.color);
        d.alpha = item.alpha;
        d.clipped = item.clipped;
        d.clipX = item.clip.x, d.clipY = item.clip.y, d.clipWidth = item.clip.width, d.clipHeight = item.clip.height;
        out.push_back(std::move(d));
    }
}

}  // namespace

void AppendSceneItems(const std::vector<engine::RenderItem>& items, DrawList& out, const PainterRegistry* painters,
                      DrawList* fadedTexts) {
    const PainterRegistry& art = painters ? *painters : PainterRegistry::Plain();
    out.clear();
    out.reserve(items.size());
    if (fadedTexts) fadedTexts->clear();
    for (const engine::RenderItem& item : items) {
        if (item.alpha <= 0.f) {  // still catches the pointer, but shows nothing
            if (fadedTexts && item.kind == engine::RenderItem::Kind::Text && item.text && !ClippedAway(item))
                AddText(item, *fadedTexts);
            continue;
        }
        // Particles skip this test because they are placed by their own positions, not by the
        // item's rectangle; their clip still travels with each draw item.
        if (item.kind != engine::RenderItem::Kind::Particles && ClippedAway(item)) continue;
        switch (item.kind) {
            case engine::RenderItem::Kind::Image:
                if (item.image) AddImage(item, out, art);
                break;
            case engine::RenderItem::Kind::Text:
                if (item.text) AddText(item, out);
                break;
            case engine::RenderItem::Kind::Particles:
                if (item.particles) AddParticles(item, out, art);
                break;
        }
    }
}

DrawList SceneDrawList(const PainterRegistry* painters, DrawList* fadedTexts) {
    static thread_local std::vector<engine::RenderItem> items;
    engine::CollectRenderItems(items);
    DrawList out;
    AppendSceneItems(items, out, painters, fadedTexts);
    return out;
}

DrawList SceneUpcomingList(const PainterRegistry* painters, bool hiddenToo) {
    static thread_local std::vector<engine::RenderItem> items;
    const PainterRegistry& art = painters ? *painters : PainterRegistry::Plain();
    DrawList out, faded;
    // What shows now first, then what is there but faded out (a lesson's dim and guide
    // before they fade in: they show soonest, their texts too), then the pictures of
    // what is hidden. Particles come and go at many sizes.
    for (bool hidden : {false, true}) {
        if (hidden && !hiddenToo) break;
        engine::CollectRenderItems(items, hidden);
        for (const engine::RenderItem& item : items) {
            // Texts only where faded out: hidden windows' captions mostly change as they open.
            if (!hidden && item.alpha <= 0.f && item.kind == engine::RenderItem::Kind::Text && item.text &&
                !ClippedAway(item))
                AddText(item, faded);
            if (item.kind != engine::RenderItem::Kind::Image || !item.image || !item.image->sprite) continue;
            // In the hidden pass alpha is not looked at: pictures go straight to out, behind the
            // faded ones already there.
            AddImage(item, !hidden && item.alpha <= 0.f ? faded : out, art);
        }
        // Appended in the first pass only, or the faded items would be listed twice. They are
        // therefore part of the result even when hiddenToo is false.
        if (!hidden) out.insert(out.end(), faded.begin(), faded.end());
    }
    return out;
}

}  // namespace engine::sdl
