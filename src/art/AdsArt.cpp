// The advertisement screens: the countdown disc of a house advertisement.
#include "art/GameArt.h"
#include "art/Palette.h"

namespace art {

using namespace sdf;

void RegisterAdsArt(PainterRegistry& r) {
    r.Add("ad_countdown_disc", [](PaintCanvas& c, TextRenderer*) {
        const Box b = BoxOf(c);
        const float rr = b.r * 0.9f;
        c.Shadow(Circle(b.cx, b.cy + rr * 0.06f, rr), kShadow, rr * 0.12f);
        c.Fill(Circle(b.cx, b.cy, rr), WithAlpha(kCobalt, 235));
        c.Fill(Ring(b.cx, b.cy, rr * 0.9f, rr * 0.1f), kGoldLight);
    });
}

}  // namespace art
