/*
 * Builds a demonstration page as a flat list of pictures and labels at fixed positions. The origin
 * is the middle of a 1080 by 1920 page with y upwards, and items are added back to front, so the
 * order of the push_back calls decides what covers what. The Windows page first adds the whole
 * Play page, then a dimming layer, then its panels. Nothing is kept between calls: time enters
 * only as a parameter, so the same page and second give the same list.
 */
#include "engine/sdl/Showcase.h"

#include <cmath>

namespace engine::sdl {

namespace {

// Alpha, rotation, tint and fill keep DrawItem's defaults; callers change them on the returned
// item or through out.back().
DrawItem Image(std::string sprite, float x, float y, float w, float h) {
    DrawItem d;
    d.sprite = std::move(sprite);
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    return d;
}

DrawItem Label(std::string text, float x, float y, float w, float h, float size, Rgba color, bool bold = false) {
    DrawItem d;
    d.kind = DrawItem::Kind::Text;
    d.text = std::move(text);
    d.x = x;
    d.y = y;
    d.width = w;
    d.height = h;
    d.fontSize = size;
    d.color = color;
    d.bold = bold;
    return d;
}

constexpr Rgba kInk{74, 40, 22, 255};
constexpr Rgba kCream{255, 246, 226, 255};

void PlayPage(DrawList& out, double t) {
    out.push_back(Image("background_game", 0, 0, 1080, 1920));

    // Top bar: coffee-pot timer on the left, coins on the right.
    out.push_back(Image("steam", -400, 870, 120, 110));
    // Changes the steam just added: alpha swings between 0.3 and 0.9, once every 3.14 seconds or
    // so.
    out.back().alpha = 0.6f + 0.3f * static_cast<float>(std::sin(t * 2));
    out.push_back(Image("thermo_pot", -400, 700, 200, 260));
    DrawItem fill = Image("thermo_fill", -408, 672, 28, 88);
    fill.filled = true;
    // A fixed 0.65 keeps the fill partly cut, whatever the time.
    fill.fill = {FillKind::Vertical, 0, true, 0.65f};
    out.push_back(fill);
    out.push_back(Image("coin_bar", 330, 860, 320, 96));
    out.push_back(Image("coin", 220, 862, 84, 84));
    out.push_back(Label("۱۲۵۰", 360, 860, 200, 80, 52, kCream, true));

    // The inscription with its badge.
    out.push_back(Image("plaque", 0, 620, 780, 180));
    out.push_back(Label("شادمان", 0, 628, 700, 150, 84, kInk, true));
    out.push_back(Image("badge_synonym", 0, 520, 240, 76));
    out.push_back(Label("مترادف", 0, 522, 220, 70, 38, kCream, true));

    // The dish turns; tiles ride on it.
    const float spin = static_cast<float>(t * 24.0);
    DrawItem tray = Image("dish_tray", 0, 80, 840, 840);
    // At 24 degrees a second the dish completes a turn in 15 seconds.
    tray.rotation = spin;
    out.push_back(tray);
    DrawItem arc = Image("arc", 0, 80, 700, 700);
    arc.filled = true;
    arc.fill = {FillKind::Radial360, 2, true, 0.35f};
    out.push_back(arc);
    const char* letters[] = {"ش", "ا", "د", "م"};
    for (int i = 0; i < 6; ++i) {
        // Slot 0 starts at the top and each next one sits 60 degrees clockwise. At time 0 slot 1
        // is at 30 degrees, about (260, 230). Adding the tray's own angle makes the tiles travel
        // with it.
        const float a = (spin + 90 - i * 60) * 3.14159265f / 180.f;
        const float x = 300 * std::cos(a), y = 80 + 300 * std::sin(a);
        // Only the positions turn; tiles and letters get no rotation and stay upright. The first
        // four slots take the four letters, the last two the special tiles.
        if (i < 4) {
            out.push_back(Image("tile_saucer", x, y, 170, 170));
            out.push_back(Label(letters[i], x, y, 170, 170, 96, kInk, true));
        } else {
            out.push_back(Image(i == 4 ? "tile_chocolate" : "tile_gift", x, y, 150, 150));
        }
    }
    DrawItem wrong = Image("ring_wrong", 0, 80, 280, 280);
    wrong.alpha = 0.85f;
    out.push_back(wrong);
    out.push_back(Label("Level 12 — مرحله ۱۲", 0, 80, 260, 120, 30, kCream, true));

    // The grid of tiles still to send.
    const char* grid[] = {"ن", "ژ", "گ", "", "پ"};
    for (int i = 0; i < 5; ++i) {
        const float x = -360 + i * 180.f, y = -520;
        // Slot 3 has the broken tile and an empty string in `grid`, so it gets no label. The two
        // must stay at the same index.
        out.push_back(Image(i == 3 ? "tile_broken" : "tile_saucer", x, y, 160, 160));
        if (grid[i][0]) out.push_back(Label(grid[i], x, y, 160, 160, 92, kInk, true));
    }

    // Aids with their prices.
    const char* icons[] = {"icon_undo", "icon_hint", "icon_time"};
    const char* prices[] = {"۳۰", "۵۰", "۴۰"};
    for (int i = 0; i < 3; ++i) {
        const float x = -300 + i * 300.f, y = -780;
        out.push_back(Image("button_round", x, y, 180, 180));
        out.push_back(Image(icons[i], x, y, 110, 110));
        // The badge sits to the lower right of its button, at the same offset for all three aids.
        out.push_back(Image("badge_price", x + 60, y - 70, 120, 56));
        out.push_back(Label(prices[i], x + 60, y - 68, 110, 50, 32, kCream, true));
    }
}

void WindowsPage(DrawList& out, double t) {
    PlayPage(out, t);
    DrawItem dim = Image("", 0, 0, 1080, 1920);
    dim.color = {0, 0, 0, 255};
    // Black at 0.55 leaves the page below at 45 percent of its brightness. It has to come after
    // the play page and before the panels.
    dim.alpha = 0.55f;
    out.push_back(dim);

    // The win window: stars, countdown ring, rich text and buttons.
    out.push_back(Image("window_panel", 0, 380, 900, 860));
    out.push_back(Label("آفرین!", 0, 700, 800, 110, 72, kInk, true));
    for (int i = 0; i < 3; ++i) {
        // The stars stand at x -220, 0 and 220, the middle one 40 units higher. The outer two tilt
        // 10 degrees in opposite directions.
        DrawItem s = Image(i < 2 ? "star" : "star_empty", -220 + i * 220.f, 520 + (i == 1 ? 40.f : 0.f), 180, 180);
        s.rotation = i == 0 ? 10.f : i == 2 ? -10.f : 0.f;
        out.push_back(s);
    }
    DrawItem rich = Label("شما <color=#2e8b3c><b>۵۰ سکه</b></color> جایزه گرفتید (Bonus x2)", 0, 340, 780, 160, 44,
                          kInk);
    // Set only for this label, whose string carries colour and bold tags.
    rich.richText = true;
    out.push_back(rich);
    DrawItem ring = Image("ring_countdown", 0, 160, 150, 150);
    ring.color = {222, 170, 70, 255};
    ring.filled = true;
    // The third value is false here and true for the dish's arc, so the page shows both settings
    // of a radial fill.
    ring.fill = {FillKind::Radial360, 2, false, 0.7f};
    out.push_back(ring);
    out.push_back(Label("۷", 0, 160, 150, 150, 64, kInk, true));
    out.push_back(Image("button_green", 200, 30, 320, 110));
    out.push_back(Label("مرحله بعد", 200, 34, 300, 90, 44, kCream, true));
    out.push_back(Image("button_orange", -200, 30, 320, 110));
    out.push_back(Label("تماشای تبلیغ", -200, 34, 300, 90, 40, kCream, true));

    // The message box with its buttons.
    out.push_back(Image("msgbox_panel", 0, -560, 860, 480));
    DrawItem msg = Label("برای ادامه به اینترنت وصل شوید و دوباره تلاش کنید. کد خطا: 503", 0, -470, 740, 220, 42, kInk);
    out.push_back(msg);
    out.push_back(Image("button_green", -190, -700, 300, 100));
    out.push_back(Label("تلاش دوباره", -190, -696, 280, 80, 40, kCream, true));
    out.push_back(Image("button_red", 190, -700, 300, 100));
    out.push_back(Label("انصراف", 190, -696, 280, 80, 40, kCream, true));
}

}  // namespace

// `seconds` moves the steam and the dish on both pages, since the windows are laid over a live
// play page.
DrawList BuildShowcase(ShowcasePage page, double seconds) {
    DrawList out;
    if (page == ShowcasePage::Play) PlayPage(out, seconds);
    else WindowsPage(out, seconds);
    return out;
}

}  // namespace engine::sdl
