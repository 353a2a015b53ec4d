/*
 * Parses hex colours and builds and inverts 2D affine transforms. FromHex wraps TryFromHex,
 * turning its empty result into an exception, and Inverse reports a collapsed matrix as empty.
 */
#include "engine/core/Math.h"

#include <stdexcept>
#include <string>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Color> Color::TryFromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    int v[8];
    // Stopping at 8 keeps writes inside v; longer text is then rejected by the size switch.
    for (size_t i = 0; i < hex.size() && i < 8; ++i) {
        v[i] = HexDigit(hex[i]);
        if (v[i] < 0) return std::nullopt;
    }
    auto pair = [&](int i) { return static_cast<float>(v[i] * 16 + v[i + 1]) / 255.f; };
    // Multiplying by 17 repeats the digit: 'A' gives 10 * 17 = 170, the same as "AA".
    auto single = [&](int i) { return static_cast<float>(v[i] * 17) / 255.f; };
    switch (hex.size()) {
        case 3: return Color{single(0), single(1), single(2), 1.f};
        case 4: return Color{single(0), single(1), single(2), single(3)};
        case 6: return Color{pair(0), pair(2), pair(4), 1.f};
        case 8: return Color{pair(0), pair(2), pair(4), pair(6)};
        default: return std::nullopt;
    }
}

Color Color::FromHex(std::string_view hex) {
    if (auto c = TryFromHex(hex)) return *c;
    throw std::invalid_argument("not a hex colour: \"" + std::string(hex) + "\"");
}

std::optional<Affine2> Affine2::Inverse() const {
    const float det = Determinant();
    // Determinants this close to zero count as collapsed, which also keeps the division below
    // finite.
    if (std::fabs(det) < 1e-12f) return std::nullopt;
    const float id = 1.f / det;
    Affine2 r;
    r.a = d * id;
    r.b = -b * id;
    r.c = -c * id;
    r.d = a * id;
    // Uses the already inverted r.a to r.d, so those must be set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

Affine2 Affine2::TRS(Vec2 translation, float degrees, Vec2 scale) {
    float cs = 1, sn = 0;
    // Skipping the trigonometry at zero degrees keeps an unrotated matrix exact.
    if (degrees != 0) {
        const double rad = static_cast<double>(degrees) * 3.14159265358979323846 / 180.0;
        cs = static_cast<float>(std::cos(rad));
        sn = static_cast<float>(std::sin(rad));
    }
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, translation.x, translation.y};
}

}  // namespace engine
