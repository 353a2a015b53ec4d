/*
 * Flattens the loaded scenes into a list of drawable items in draw order. Visit walks each tree
 * depth first, and each object copies its parent's Context, adjusts it and hands it to its
 * children, so siblings can't affect one another. A final sort by sortingOrder keeps the tree
 * order among equals. Items point at live components and objects, so the list must not outlive
 * them.
 */
#include "engine/ui/RenderList.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"

namespace engine {

// Null for particle items, as ParticleSystem is not a Graphic.
const Graphic* RenderItem::graphic() const {
    if (image) return image;
    if (text) return text;
    return nullptr;
}

namespace {

// State inherited down the tree. parentRect is in the parent's local space, while clip is in
// canvas space and counts only when clipped is set.
struct Context {
    Affine2 world;
    Rect parentRect;
    float rotation;
    Vec2 scale;
    float alpha;
    int sortingOrder;
    bool blocks;
    bool hiddenToo;  // inactive objects and disabled components as well
    bool clipped = false;
    Rect clip;
};

// The canvas-space bounding box of a local rectangle.
Rect Bounds(const Affine2& world, const Rect& local) {
    // All four corners are needed, since under rotation any of them can be the outermost.
    const Vec2 corners[] = {world.Apply(local.min()), world.Apply({local.xMax(), local.yMin()}),
                            world.Apply({local.xMin(), local.yMax()}), world.Apply(local.max())};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Overlap(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that don't meet give a size of zero, never a negative one: 0..10 and 20..30 yield
    // width 0.
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Local rect and matrix from the parent's rect, without walking up the tree again.
void Place(const RectTransform& rt, const Rect& pr, Rect& local, Affine2& matrix) {
    // With equal anchors the size is just sizeDelta. Anchors 0 and 1 in a parent 1000 wide with
    // sizeDelta -40 give 960.
    const Vec2 size = rt.sizeDelta() + Vec2::Scale(rt.anchorMax() - rt.anchorMin(), pr.size());
    const Vec2 pivot = rt.pivot();
    // The pivot is the local origin: width 100 with pivot 0.5 spans -50..50.
    local = Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    const Vec2 lo = pr.min() + Vec2::Scale(rt.anchorMin(), pr.size());
    const Vec2 hi = pr.min() + Vec2::Scale(rt.anchorMax(), pr.size());
    // The point between the two anchors at the pivot's fraction; anchoredPosition is an offset
    // from it.
    const Vec2 ref{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
    matrix = Affine2::TRS(ref + rt.anchoredPosition(), rt.localRotation(), rt.localScale().xy());
}

void Visit(const GameObject* go, const Context& parent, std::vector<RenderItem>& out) {
    // Returning here skips the whole subtree.
    if (!go->activeInHierarchy() && !parent.hiddenToo) return;
    const RectTransform& rt = go->rect();
    Context ctx = parent;
    Rect local;
    Affine2 m;
    Place(rt, parent.parentRect, local, m);
    ctx.world = parent.world * m;
    ctx.parentRect = local;
    ctx.rotation = parent.rotation + rt.localRotation();
    ctx.scale = Vec2::Scale(parent.scale, rt.localScale().xy());

    // Group, canvas and mask settings are gathered in a pass of their own, so they apply to this
    // object's graphics whatever the component order.
    for (const auto& c : go->components()) {
        // Disabled settings are ignored even with hiddenToo, unlike disabled graphics in the
        // second pass.
        if (!c->enabled() || c->isDestroying()) continue;
        if (auto* cg = dynamic_cast<const CanvasGroup*>(c.get())) {
            // Alphas multiply: 0.5 inside 0.5 draws at 0.25. Blocking can only be switched off on
            // the way down, never back on.
            ctx.alpha *= cg->alpha;
            if (!cg->blocksRaycasts) ctx.blocks = false;
        } else if (auto* canvas = dynamic_cast<const Canvas*>(c.get())) {
            // Replaces the inherited order instead of adding to it.
            ctx.sortingOrder = canvas->sortingOrder;
        } else if (dynamic_cast<const RectMask*>(c.get())) {
            const Rect own = Bounds(ctx.world, local);
            ctx.clip = ctx.clipped ? Overlap(ctx.clip, own) : own;
            ctx.clipped = true;
        }
    }
    for (const auto& c : go->components()) {
        if ((!c->enabled() && !ctx.hiddenToo) || c->isDestroying()) continue;
        RenderItem item;
        if (auto* img = dynamic_cast<const Image*>(c.get())) {
            item.kind = RenderItem::Kind::Image;
            item.image = img;
            item.raycastable = img->raycastTarget && ctx.blocks;
        } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
            item.kind = RenderItem::Kind::Text;
            item.text = txt;
            item.raycastable = txt->raycastTarget && ctx.blocks;
        } else if (auto* ps = dynamic_cast<const ParticleSystem*>(c.get())) {
            item.kind = RenderItem::Kind::Particles;
            item.particles = ps;
        } else {
            continue;
        }
        item.object = go;
        item.world = ctx.world;
        item.rect = local;
        item.pivot = rt.pivot();
        item.rotation = ctx.rotation;
        item.scale = ctx.scale;
        item.alpha = ctx.alpha;
        item.sortingOrder = ctx.sortingOrder;
        item.clipped = ctx.clipped;
        item.clip = ctx.clip;
        out.push_back(item);
    }
    // Children come after their parent's items, so at equal sortingOrder they draw on top.
    for (const GameObject* child : go->children()) Visit(child, ctx, out);
}

}  // namespace

void CollectRenderItems(std::vector<RenderItem>& out, bool hiddenToo) {
    // Clearing keeps the vector's capacity, so a caller that reuses it saves allocations.
    out.clear();
    // The root rectangle is the canvas centred on the origin, which anchors of root objects refer
    // to.
    Context root{Affine2{}, Rect{-kCanvasWidth / 2, -kCanvasHeight / 2, kCanvasWidth, kCanvasHeight},
                 0.f,       Vec2{1, 1},
                 1.f,       0,
                 true,      hiddenToo,
                 false,     Rect{}};
    for (Scene* scene : SceneManager::LoadedScenes())
        for (const GameObject* r : scene->GetRootGameObjects()) Visit(r, root, out);
    // The sort must be stable: std::sort could shuffle items of equal order and lose the tree's
    // draw order.
    std::stable_sort(out.begin(), out.end(),
                     [](const RenderItem& a, const RenderItem& b) { return a.sortingOrder < b.sortingOrder; });
}

std::vector<RenderItem> CollectRenderItems() {
    std::vector<RenderItem> out;
    CollectRenderItems(out);
    return out;
}

}  // namespace engine
