/*
 * Works out which part of the unit square a partial fill shows, once as triangles and once as a
 * point test. Both routes clamp the amount, wrap the origin into 0..3 and treat straight fills as
 * a cut along one axis. Radial fills share one description, a pivot with a start angle, direction
 * and sweep, which is either fanned into triangles or reduced to two edge vectors. A change to the
 * angle tables therefore moves both results together, but the straight cuts are written out twice
 * and must be kept in step.
 */
#include "engine/sdl/FillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float kPi = 3.14159265358979f;

// Two counter-clockwise triangles that share the diagonal from (x0, y0) to (x1, y1).
void Quad(std::vector<FillPoint>& out, float x0, float y0, float x1, float y1) {
    out.insert(out.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

// Where a ray from p (inside or on the unit square) leaves the square.
FillPoint Exit(FillPoint p, float angleDeg) {
    const float a = angleDeg * kPi / 180.f;
    const float dx = std::cos(a), dy = std::sin(a);
    // Each side the ray heads towards offers a distance, and the smallest wins. From (0.5, 0.5) at
    // -90 degrees only the bottom counts: t = 0.5, giving (0.5, 0).
    float t = 1e9f;
    // The cosine of 90 degrees comes out as a tiny non-zero number in float. Without this margin,
    // a pivot on the left side would get t = 0 and the ray would end where it began.
    constexpr float eps = 1e-6f;
    if (dx > eps) t = std::min(t, (1.f - p.x) / dx);
    if (dx < -eps) t = std::min(t, (0.f - p.x) / dx);
    if (dy > eps) t = std::min(t, (1.f - p.y) / dy);
    if (dy < -eps) t = std::min(t, (0.f - p.y) / dy);
    FillPoint q{p.x + dx * t, p.y + dy * t};
    q.x = std::clamp(q.x, 0.f, 1.f);
    q.y = std::clamp(q.y, 0.f, 1.f);
    return q;
}

// Builds a fan round the pivot: the rim runs from the start ray's exit, through the corners swept
// past, to the end ray's exit. Clockwise from -90 degrees by 90 about the centre, the rim is (0.5,
// 0), (0, 0), (0, 0.5): two triangles, area 0.25.
void Sector(std::vector<FillPoint>& out, FillPoint pivot, float start, float sign, float sweep) {
    struct Corner {
        float off;
        FillPoint p;
    };
    std::vector<Corner> corners;
    const FillPoint all[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const FillPoint& c : all) {
        const float dx = c.x - pivot.x, dy = c.y - pivot.y;
        // A corner that is itself the pivot, as in Radial90, has no direction to measure.
        if (std::fabs(dx) < 1e-6f && std::fabs(dy) < 1e-6f) continue;
        const float ang = std::atan2(dy, dx) * 180.f / kPi;
        // Degrees travelled from start in the sweep's direction, brought into 0..360. In the
        // example above, corner (0, 0) lies at -135, so off = 45 and it is kept; (1, 0) gives -45,
        // hence 315, and is left out.
        float off = std::fmod(sign * (ang - start), 360.f);
        if (off < 0) off += 360.f;
        // Corners lying on either edge are dropped because Exit already supplies those points.
        if (off > 1e-4f && off < sweep - 1e-4f) corners.push_back({off, c});
    }
    std::sort(corners.begin(), corners.end(), [](const Corner& a, const Corner& b) { return a.off < b.off; });
    std::vector<FillPoint> rim;
    rim.push_back(Exit(pivot, start));
    for (const Corner& c : corners) rim.push_back(c.p);
    rim.push_back(Exit(pivot, start + sign * sweep));
    for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
        out.push_back(pivot);
        out.push_back(rim[i]);
        out.push_back(rim[i + 1]);
    }
}

// A radial fill as a sweep: from `start` degrees round `pivot`, `sweep` degrees in the
// direction of `sign` (+1 counter-clockwise).
struct Sweep {
    FillPoint pivot;
    float start = 0, sign = 1, sweep = 0;
};

Sweep SweepOf(const FillSpec& fill) {
    const float a = std::clamp(fill.amount, 0.f, 1.f);
    // The second modulo keeps negative origins in range: -1 becomes 3, and 5 becomes 1.
    const int o = ((fill.origin % 4) + 4) % 4;
    FillPoint pivot;
    float low = 0, span = 0;  // the sector the sweep may cover, counter-clockwise from low
    switch (fill.kind) {
        case FillKind::Radial90: {
            static const FillPoint pivots[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static const float lows[4] = {0, -90, 180, 90};
            pivot = pivots[o];
            low = lows[o];
            span = 90;
            break;
        }
        case FillKind::Radial180: {
            static const FillPoint pivots[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static const float lows[4] = {0, -90, 180, 90};
            pivot = pivots[o];
            low = lows[o];
            span = 180;
            break;
        }
        default: {
            static const float starts[4] = {-90, 0, 90, 180};
            return {{0.5f, 0.5f}, starts[o], fill.clockwise ? -1.f : 1.f, 360.f * a};
        }
    }
    // Clockwise sweeps start at the counter-clockwise end of the sector.
    if (fill.clockwise) return {pivot, low + span, -1.f, span * a};
    return {pivot, low, 1.f, span * a};
}

}  // namespace

std::vector<FillPoint> FillTriangles(const FillSpec& fill) {
    std::vector<FillPoint> out;
    const float a = std::clamp(fill.amount, 0.f, 1.f);
    if (!(a > 0.f)) return out;
    const int o = ((fill.origin % 4) + 4) % 4;
    switch (fill.kind) {
        case FillKind::Horizontal:
            if (o % 2 == 0)
                Quad(out, 0, 0, a, 1);
            else
                Quad(out, 1 - a, 0, 1, 1);
            return out;
        case FillKind::Vertical:
            if (o % 2 == 0)
                Quad(out, 0, 0, 1, a);
            else
                Quad(out, 0, 1 - a, 1, 1);
            return out;
        default: break;
    }
    // At a full turn the start and end rays coincide, so the whole square is given directly.
    if (a >= 1.f) {
        Quad(out, 0, 0, 1, 1);
        return out;
    }
    const Sweep sw = SweepOf(fill);
    Sector(out, sw.pivot, sw.start, sw.sign, sw.sweep);
    return out;
}

FillRegion::FillRegion(const FillSpec& fill) {
    const float a = std::clamp(fill.amount, 0.f, 1.f);
    // Returning early leaves shape_ at None, which covers nothing.
    if (!(a > 0.f)) return;
    const int o = ((fill.origin % 4) + 4) % 4;
    switch (fill.kind) {
        case FillKind::Horizontal:
        case FillKind::Vertical:
            vertical_ = fill.kind == FillKind::Vertical;
            shape_ = o % 2 == 0 ? Shape::Below : Shape::Above;
            edge_ = o % 2 == 0 ? a : 1 - a;
            return;
        default: break;
    }
    if (a >= 1.f) {
        shape_ = Shape::All;
        return;
    }
    const Sweep sw = SweepOf(fill);
    shape_ = Shape::Sector;
    pivot_ = sw.pivot;
    sign_ = sw.sign;
    // Past half a turn the two edge tests in Covers must be combined differently.
    wide_ = sw.sweep > 180.f;
    const float s0 = sw.start * kPi / 180.f, s1 = (sw.start + sw.sign * sw.sweep) * kPi / 180.f;
    start_ = {std::cos(s0), std::sin(s0)};
    end_ = {std::cos(s1), std::sin(s1)};
}

bool FillRegion::Covers(FillPoint p) const {
    switch (shape_) {
        case Shape::None: return false;
        case Shape::All: return true;
        case Shape::Below: return (vertical_ ? p.y : p.x) <= edge_;
        case Shape::Above: return (vertical_ ? p.y : p.x) >= edge_;
        case Shape::Sector: break;
    }
    const float dx = p.x - pivot_.x, dy = p.y - pivot_.y;
    // Ahead of the start edge, and the end edge still ahead of the point, in the
    // sweep's direction.
    const float c1 = sign_ * (start_.x * dy - start_.y * dx);
    const float c2 = sign_ * (dx * end_.y - dy * end_.x);
    // Up to half a turn, a point must pass both edge tests. Beyond that the uncovered wedge is the
    // narrow one, so only a point failing both is outside. The pivot gives 0 for both and is
    // covered.
    return wide_ ? !(c1 < 0 && c2 < 0) : (c1 >= 0 && c2 >= 0);
}

// Repeats the setup and its trigonometry on each call; to test many points, keep one FillRegion.
bool FillCovers(const FillSpec& fill, FillPoint p) { return FillRegion(fill).Covers(p); }

float TriangleArea(const std::vector<FillPoint>& t) {
    float area = 0;
    // The absolute value is taken per triangle because clockwise sweeps wind the other way.
    // Overlapping triangles would be counted twice.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3)
        area +=
            std::fabs((t[i + 1].x - t[i].x) * (t[i + 2].y - t[i].y) - (t[i + 2].x - t[i].x) * (t[i + 1].y - t[i].y)) *
            0.5f;
    return area;
}

bool TrianglesContain(const std::vector<FillPoint>& t, FillPoint p) {
    auto cross = [](FillPoint a, FillPoint b, FillPoint c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    };
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        const float d1 = cross(t[i], t[i + 1], p), d2 = cross(t[i + 1], t[i + 2], p), d3 = cross(t[i + 2], t[i], p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        // Mixed signs mean the point is outside. Accepting all-negative as well as all-positive
        // allows either winding, and zeros count points on an edge as inside.
        if (!(neg && pos)) return true;
    }
    return false;
}

}  // namespace engine::sdl
