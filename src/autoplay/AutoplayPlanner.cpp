/*
 * Works out one rim angle for each answer position. Plan runs PlanCcw on the rim as given and
 * again on its mirror image for the clockwise reading, then keeps the result whose smallest gap is
 * wider. PlanCcw cuts the rim at the tiles already there, PiecesOf trims each stretch to the
 * reachable arc, and Distribute shares the missing letters among the pieces. Reachable derives
 * such an arc from the dish's motion. No state is kept between calls.
 */
#include "autoplay/AutoplayPlanner.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

// A stretch of rim where tiles may go. An end is "free" when it is only the edge of
// the reachable part of the rim (a tile may sit right on it), and "blocked" when a
// tile or an empty tile sits there.
struct Piece {
    float start = 0;
    float length = 0;
    bool startFree = false;
    bool endFree = false;
    int count = 0;

    // Blocked ends give m + 1 equal gaps, and each free end takes one away because a tile can sit
    // on it. Two tiles in 90 degrees stand at 30 and 60 between blocked ends (three gaps), but at
    // 0 and 90 between free ends (one gap).
    int Gaps(int m) const { return m + 1 - (startFree ? 1 : 0) - (endFree ? 1 : 0); }
    float Spacing(int m) const {
        const int g = Gaps(m);
        // One tile between two free ends has no gap to measure, so its spacing counts as infinite;
        // Place then puts it in the middle.
        return g <= 0 ? kInf : length / static_cast<float>(g);
    }
    std::vector<float> Place() const {
        std::vector<float> out;
        if (count == 0) return out;
        const int g = Gaps(count);
        if (g <= 0) {
            out.push_back(start + length * 0.5f);
            return out;
        }
        const float step = length / static_cast<float>(g);
        const float first = start + (startFree ? 0.f : step);
        for (int q = 0; q < count; ++q) out.push_back(first + step * static_cast<float>(q));
        return out;
    }
};

// Splits [start, start + length] (both ends blocked) at the blockers inside it and
// keeps only what the reachable arc covers.
std::vector<Piece> PiecesOf(float start, float length, const std::vector<float>& blockers, const RimArc& reachable) {
    std::vector<float> cuts{0.f};
    for (float b : blockers) {
        // A blocker at start has offset 0 and one beyond the stretch has an offset past length, so
        // both are dropped.
        const float off = AutoplayPlanner::CcwDistance(start, b);
        if (off > 1e-3f && off < length - 1e-3f) cuts.push_back(off);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.push_back(length);

    std::vector<Piece> out;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const float a = cuts[i], b = cuts[i + 1];
        if (reachable.Full()) {
            out.push_back({start + a, b - a, false, false, 0});
            continue;
        }
        // Reachable offsets relative to `start`, as up to three intervals.
        const float o = AutoplayPlanner::CcwDistance(start, reachable.from);
        // The arc may run past start, so it is also tried a whole turn lower. With start 0, length
        // 360 and an arc from 300 spanning 120, shift 0 covers 300 to 360 and shift -360 covers 0
        // to 60.
        for (float shift : {-360.f, 0.f, 360.f}) {
            const float ra = o + shift, rb = o + shift + reachable.span;
            const float lo = std::max(a, ra), hi = std::min(b, rb);
            if (hi - lo <= 1e-3f) continue;
            out.push_back({start + lo, hi - lo, lo > a + 1e-3f, hi < b - 1e-3f, 0});
        }
    }
    std::sort(out.begin(), out.end(), [](const Piece& x, const Piece& y) { return x.start < y.start; });
    return out;
}

// Spreads `count` tiles over the pieces so that the tightest spacing is as wide as
// it can be, then returns their angles in counter-clockwise order.
std::optional<std::vector<float>> Distribute(std::vector<Piece> pieces, int count) {
    if (count == 0) return std::vector<float>{};
    if (pieces.empty()) return std::nullopt;
    // Each tile goes where the spacing stays widest after adding it, and a tie goes to the earlier
    // piece. With three tiles and blocked pieces of 90 and 60 degrees, 45 beats 30, then 30 ties
    // with 30, then 30 beats 22.5, so the pieces get two and one.
    for (int t = 0; t < count; ++t) {
        size_t best = 0;
        float bestSpacing = -1;
        for (size_t j = 0; j < pieces.size(); ++j) {
            const float s = pieces[j].Spacing(pieces[j].count + 1);
            if (s > bestSpacing) {
                bestSpacing = s;
                best = j;
            }
        }
        ++pieces[best].count;
    }
    std::vector<float> out;
    for (const Piece& p : pieces) {
        auto placed = p.Place();
        out.insert(out.end(), placed.begin(), placed.end());
    }
    return out;
}

float AngularDistance(float a, float b) {
    const float d = AutoplayPlanner::CcwDistance(a, b);
    return std::min(d, 360.f - d);
}

// Counter-clockwise plan: answer positions rise counter-clockwise.
std::optional<std::vector<float>> PlanCcw(int n, std::vector<AutoplayPreset> presets, const std::vector<float>& empties,
                                          const RimArc& reachable) {
    std::vector<float> slots(static_cast<size_t>(n), 0.f);
    std::sort(presets.begin(), presets.end(),
              [](const AutoplayPreset& a, const AutoplayPreset& b) { return a.index < b.index; });

    if (presets.empty()) {
        std::vector<float> angles;
        if (empties.empty()) {
            if (reachable.Full()) {
                for (int i = 0; i < n; ++i) angles.push_back(360.f * static_cast<float>(i) / static_cast<float>(n));
            } else {
                Piece whole{reachable.from, reachable.span, true, true, 0};
                auto placed = Distribute({whole}, n);
                if (!placed) return std::nullopt;
                angles = *placed;
            }
        } else {
            // With no preset to start from, the first empty tile serves as the cut: the 360 degree
            // stretch begins and ends at it, so both ends are blocked.
            const float cut = empties.front();
            auto placed = Distribute(PiecesOf(cut, 360.f, empties, reachable), n);
            if (!placed) return std::nullopt;
            angles = *placed;
        }
        for (int i = 0; i < n; ++i)
            slots[static_cast<size_t>(i)] = AutoplayPlanner::Wrap360(angles[static_cast<size_t>(i)]);
        return slots;
    }

    // Going counter-clockwise from the first preset, the others must come in the
    // order of their answer positions.
    float last = -1;
    for (const auto& p : presets) {
        const float off = AutoplayPlanner::CcwDistance(presets.front().angle, p.angle);
        // Presets 0, 2 and 4 at 0, 200 and 100 degrees give offsets 0, 200 and 100, and fail here.
        if (&p != &presets.front() && off <= last) return std::nullopt;
        last = off;
    }
    for (size_t k = 0; k < presets.size(); ++k) {
        const auto& from = presets[k];
        const auto& to = presets[(k + 1) % presets.size()];
        // The last run wraps round to the first preset, so that index is raised by n. With n = 6
        // and presets at 1 and 4, the run ends at 7 and holds two letters, positions 5 and 0.
        const int toIndex = (k + 1 == presets.size()) ? to.index + n : to.index;
        const int count = toIndex - from.index - 1;
        float length = AutoplayPlanner::CcwDistance(from.angle, to.angle);
        // A lone preset bounds the whole rim on both sides, but its distance to itself comes out
        // as 0.
        if (presets.size() == 1) length = 360.f;
        auto placed = Distribute(PiecesOf(from.angle, length, empties, reachable), count);
        if (!placed) return std::nullopt;
        for (int q = 0; q < count; ++q) {
            const int index = (from.index + 1 + q) % n;
            slots[static_cast<size_t>(index)] = AutoplayPlanner::Wrap360((*placed)[static_cast<size_t>(q)]);
        }
        slots[static_cast<size_t>(from.index)] = AutoplayPlanner::Wrap360(from.angle);
    }
    return slots;
}

// Pairs of presets are left out, since the planner cannot move them. With nothing to compare the
// result is infinity, which passes the separation test in Plan.
float MinGap(const std::vector<float>& slots, const std::vector<AutoplayPreset>& presets,
             const std::vector<float>& empties) {
    std::vector<bool> preset(slots.size(), false);
    for (const auto& p : presets) preset[static_cast<size_t>(p.index)] = true;
    float gap = kInf;
    for (size_t i = 0; i < slots.size(); ++i) {
        if (preset[i]) continue;
        for (size_t j = 0; j < slots.size(); ++j)
            if (j != i) gap = std::min(gap, AngularDistance(slots[i], slots[j]));
        for (float e : empties) gap = std::min(gap, AngularDistance(slots[i], e));
    }
    return gap;
}

}  // namespace

float AutoplayPlanner::Wrap360(float a) {
    float r = std::fmod(a, 360.f);
    if (r < 0) r += 360.f;
    // A tiny negative remainder plus 360 can round to exactly 360 in float, which would fall
    // outside [0, 360).
    if (r >= 360.f) r -= 360.f;
    return r;
}

// Follows the dish angle through one cycle and notes its extremes. Travel of +120 then -120 with
// landing angle 270 and margin 10 swings the dish from 0 to 120, so the span is 100 and the arc
// runs from 160 to 260. A cycle that ends within 1 degree of its start counts as a swing, not a
// drift.
RimArc AutoplayPlanner::Reachable(const std::vector<float>& segmentTravel, float landingAngle, float margin) {
    float angle = 0, lo = 0, hi = 0;
    for (float t : segmentTravel) {
        angle += t;
        lo = std::min(lo, angle);
        hi = std::max(hi, angle);
    }
    // Any drift per cycle adds up, so sooner or later the dish comes round to every angle.
    if (std::fabs(angle) > 1.f || hi - lo >= 360.f) return {};
    const float span = hi - lo - 2 * margin;
    if (span <= 0) return {Wrap360(landingAngle - (lo + hi) * 0.5f), 0.f};
    // A tile lands at landingAngle - dishAngle in the dish frame.
    return {Wrap360(landingAngle - hi + margin), span};
}

float AutoplayPlanner::CcwDistance(float a, float b) { return Wrap360(b - a); }

std::optional<AutoplayPlan> AutoplayPlanner::Plan(int letterCount, const std::vector<AutoplayPreset>& presets,
                                                  const std::vector<float>& empties, float minSeparation,
                                                  const RimArc& reachable) {
    if (letterCount <= 0) return std::nullopt;
    // PlanCcw and MinGap index their arrays by these positions, so one out of range ends the plan
    // here.
    for (const auto& p : presets)
        if (p.index < 0 || p.index >= letterCount) return std::nullopt;

    std::optional<AutoplayPlan> best;
    for (bool ccw : {true, false}) {
        // Clockwise is solved as counter-clockwise on the mirrored rim.
        auto mirror = [&](float a) { return ccw ? a : Wrap360(360.f - a); };
        std::vector<AutoplayPreset> p = presets;
        for (auto& x : p) x.angle = mirror(x.angle);
        std::vector<float> e = empties;
        for (auto& x : e) x = mirror(x);
        RimArc r = reachable;
        // Mirroring swaps the arc's ends, so the old end becomes the new start: 160 to 260 turns
        // into 100 to 200.
        if (!ccw && !r.Full()) r.from = Wrap360(360.f - (reachable.from + reachable.span));

        auto slots = PlanCcw(letterCount, p, e, r);
        if (!slots) continue;
        // The mirror is its own inverse, so the same call brings the slots back to the real rim,
        // where MinGap compares them with the unmirrored presets and empties.
        for (auto& s : *slots) s = mirror(s);
        AutoplayPlan plan{*slots, ccw, MinGap(*slots, presets, empties)};
        if (!best || plan.minGap > best->minGap) best = plan;
    }
    if (!best || best->minGap < minSeparation) return std::nullopt;
    return best;
}
