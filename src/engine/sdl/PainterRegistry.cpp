/*
 * Finds the painter for a picture name and runs it on a fresh canvas of the requested size. An
 * exact name wins over patterns, and patterns are tried in the order they were added. Tints,
 * pieces, layers and symmetries sit in maps of their own, so they can be set for names without a
 * painter. Nothing here locks, so all registration must be over before other threads look names
 * up.
 */
#include "engine/sdl/PainterRegistry.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace engine::sdl {

namespace {

// "prefix" followed by '_'-separated numbers and then exactly `suffix`.
bool Match(std::string_view name, std::string_view prefix, std::string_view suffix, int count, int* out) {
    // The length check comes first so that prefix and suffix cannot share characters. With prefix
    // "piece_", no suffix and count 2, "piece_3_1" leaves "3_1", read as 3 and 1.
    if (name.size() < prefix.size() + suffix.size() || name.substr(0, prefix.size()) != prefix ||
        name.substr(name.size() - suffix.size()) != suffix)
        return false;
    std::string_view rest = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    for (int k = 0; k < count; ++k) {
        if (k > 0) {
            if (rest.empty() || rest.front() != '_') return false;
            rest.remove_prefix(1);
        }
        int v = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
        // from_chars accepts a minus sign, hence the test for negatives. Leading zeros pass, so
        // "03" reads as 3. After a failed match, out may already hold some numbers.
        if (ec != std::errc() || end == rest.data() || v < 0 || v > 99) return false;
        out[k] = v;
        rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    }
    return rest.empty();
}

}  // namespace

void PainterRegistry::Add(std::string name, Painter painter) {
    if (name.empty() || !painter) throw std::logic_error("a painter needs a name and a body");
    if (exact_.contains(name)) throw std::logic_error("two painters for the picture \"" + name + "\"");
    exact_.emplace(std::move(name), std::move(painter));
}

void PainterRegistry::AddNumbered(std::string prefix, std::string suffix, int count, NumberedPainter painter,
                                  std::string example) {
    // Two is also the size of the number buffers here, in Has and in Paint; a higher limit needs
    // all three enlarged.
    if (count < 1 || count > 2 || !painter) throw std::logic_error("a numbered painter takes one or two numbers");
    int probe[2];
    // Checking the example now means every name listed by Names() can be painted.
    if (!Match(example, prefix, suffix, count, probe))
        throw std::logic_error("\"" + example + "\" does not match its own pattern");
    patterns_.push_back({std::move(prefix), std::move(suffix), count, std::move(painter), std::move(example)});
}

void PainterRegistry::SetTint(std::string name, TintRule rule) { tints_[std::move(name)] = std::move(rule); }

void PainterRegistry::SetTurnLayers(std::string name, TurnLayers layers) {
    layers_[std::move(name)] = std::move(layers);
}

const PainterRegistry::TurnLayers* PainterRegistry::Layers(std::string_view name) const {
    auto it = layers_.find(name);
    return it == layers_.end() ? nullptr : &it->second;
}

void PainterRegistry::SetTurnSymmetry(std::string name, float degrees) {
    // Written as a negated range so that NaN is refused too.
    if (!(degrees >= 0.f && degrees <= 360.f)) throw std::logic_error("a turn symmetry is 0 to 360 degrees");
    symmetry_[std::move(name)] = degrees;
}

float PainterRegistry::TurnSymmetry(std::string_view name) const {
    auto it = symmetry_.find(name);
    // Zero already means "any angle", so a missing entry needs a negative value.
    return it == symmetry_.end() ? -1.f : it->second;
}

// A later call replaces the earlier count, and a negative count becomes 0, which Pieces also
// returns for unknown names.
void PainterRegistry::SetPieces(std::string name, int count) { pieces_[std::move(name)] = std::max(0, count); }

const PainterRegistry::Painter* PainterRegistry::FindExact(std::string_view name) const {
    auto it = exact_.find(name);
    return it == exact_.end() ? nullptr : &it->second;
}

const PainterRegistry::Pattern* PainterRegistry::FindPattern(std::string_view name, int* numbers) const {
    for (const Pattern& p : patterns_)
        if (Match(name, p.prefix, p.suffix, p.count, numbers)) return &p;
    return nullptr;
}

bool PainterRegistry::Has(std::string_view name) const {
    int n[2];
    return FindExact(name) || FindPattern(name, n);
}

SurfacePtr PainterRegistry::Paint(std::string_view name, int width, int height, TextRenderer* text) const {
    int n[2] = {0, 0};
    const Painter* exact = FindExact(name);
    // Patterns are searched only when no exact name fits; a match leaves the numbers for the
    // painter in n.
    const Pattern* pattern = exact ? nullptr : FindPattern(name, n);
    if (!exact && !pattern) return nullptr;
    PaintCanvas canvas(std::max(1, width), std::max(1, height));
    if (exact)
        (*exact)(canvas, text);
    else
        pattern->paint(canvas, text, n);
    return canvas.Take();
}

std::vector<std::string> PainterRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, painter] : exact_) names.push_back(name);
    for (const Pattern& p : patterns_) names.push_back(p.example);
    return names;
}

Rgba PainterRegistry::Tint(std::string_view name, Rgba tint) const {
    auto it = tints_.find(name);
    return it == tints_.end() ? tint : it->second(tint);
}

int PainterRegistry::Pieces(std::string_view name) const {
    auto it = pieces_.find(name);
    return it == pieces_.end() ? 0 : it->second;
}

void AddPlainShapes(PainterRegistry& registry) {
    registry.Add("circle", [](PaintCanvas& c, TextRenderer*) {
        const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
        // The radius stops one pixel short so the soft edge is not cut off: a 16 by 16 canvas gets
        // radius 7 around (8, 8).
        c.Fill(sdf::Circle(w / 2, h / 2, std::min(w, h) / 2 - 1), Rgba{255, 255, 255, 255});
    });
}

const PainterRegistry& PainterRegistry::Plain() {
    // Built on first use, once even if several threads arrive together, and constant from then on.
    static const PainterRegistry plain = [] {
        PainterRegistry r;
        AddPlainShapes(r);
        return r;
    }();
    return plain;
}

}  // namespace engine::sdl
