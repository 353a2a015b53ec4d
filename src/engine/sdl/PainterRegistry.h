#pragma once
// Named pictures a game paints instead of loading: each name maps to a painter that
// draws into a canvas at the size the picture is shown. Names may carry numbers
// ("piece_3_1"), matched by a pattern. A renderer given a registry paints what it
// knows and loads every other name from <assets>/<name>.png.
//
// The registry also holds how a game wants a few pictures shown: a tint rule per
// name, particle sprites drawn as several coloured pieces, and how much of its rect
// a lone glyph may fill.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/PaintCanvas.h"

namespace engine::sdl {

class PainterRegistry {
public:
    using Painter = std::function<void(PaintCanvas&, TextRenderer*)>;
    // `numbers` holds the name's numbers in order.
    using NumberedPainter = std::function<void(PaintCanvas&, TextRenderer*, const int* numbers)>;
    using TintRule = std::function<Rgba(Rgba)>;

    // Throws std::logic_error when the name is already taken: two painters for one
    // name would make the picture depend on the order of registration.
    void Add(std::string name, Painter painter);
    // Names made of `prefix`, `count` (1 or 2) '_'-separated numbers 0..99, then
    // exactly `suffix`; `example` is one such name (listed by Names()). Patterns are
    // tried in the order added, after every exact name.
    void AddNumbered(std::string prefix, std::string suffix, int count, NumberedPainter painter, std::string example);
    // The scene's tint of `name` passes through `rule` before drawing.
    void SetTint(std::string name, TintRule rule);
    // A particle system with this sprite draws each particle as one of
    // "<name>_0" .. "<name>_<count-1>", keeping one piece per particle.
    void SetPieces(std::string name, int count);
    // A picture turned about its centre drawn as layers: `still` and `top` keep their
    // angle (light and shadow), only `turned` (the pattern) turns. Each is a painter of
    // its own (`top` may be empty); drawn one over the other unturned they make the
    // picture.
    struct TurnLayers {
        std::string still, turned, top;
    };
    void SetTurnLayers(std::string name, TurnLayers layers);
    const TurnLayers* Layers(std::string_view name) const;
    // The picture looks the same turned about its centre by `degrees` (a pattern of
    // eight like parts: 45), or at any angle when `degrees` is 0 (a ring). The software
    // renderer keeps a few turned copies of the first kind instead of turning it every
    // frame, and turns only the fill cut of the second.
    void SetTurnSymmetry(std::string name, float degrees);
    // The degrees given for `name`; negative when none.
    float TurnSymmetry(std::string_view name) const;
    // A text of one glyph shrinks to fit this share of its rect (1: the whole rect).
    void SetLoneGlyphBox(float share) { loneGlyphBox_ = share; }

    bool Has(std::string_view name) const;
    // Null when the name has no painter. width and height in pixels (at least 1).
    // Safe to call from several threads once registration is over.
    SurfacePtr Paint(std::string_view name, int width, int height, TextRenderer* text) const;
    // Every exact name and one example per pattern.
    std::vector<std::string> Names() const;
    Rgba Tint(std::string_view name, Rgba tint) const;
    int Pieces(std::string_view name) const;
    float loneGlyphBox() const { return loneGlyphBox_; }

    // The registry an engine scene draws with when the game gives none: only the
    // plain shapes ("circle", the dot of a particle system with no sprite).
    static const PainterRegistry& Plain();

private:
    struct Pattern {
        std::string prefix, suffix;
        int count = 1;
        NumberedPainter paint;
        std::string example;
    };
    const Painter* FindExact(std::string_view name) const;
    const Pattern* FindPattern(std::string_view name, int* numbers) const;

    std::map<std::string, Painter, std::less<>> exact_;
    std::vector<Pattern> patterns_;
    std::map<std::string, TintRule, std::less<>> tints_;
    std::map<std::string, int, std::less<>> pieces_;
    std::map<std::string, TurnLayers, std::less<>> layers_;
    std::map<std::string, float, std::less<>> symmetry_;
    float loneGlyphBox_ = 1.f;
};

// Adds the plain shapes every registry can rely on: "circle" (a white disc).
void AddPlainShapes(PainterRegistry& registry);

}  // namespace engine::sdl
