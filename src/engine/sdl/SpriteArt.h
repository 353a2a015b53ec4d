#pragma once
// The game's pictures, painted at load at the size they are shown (so corners and
// rims stay crisp in any window). A name without a painter falls back to
// assets/<name>.png. Names a scene can use:
//   tiles:    tile_saucer, tile_broken, tile_chocolate, tile_gift
//   dish:     dish_tray, plaque, badge_synonym, badge_antonym
//   timer:    thermo_pot, thermo_tube, thermo_fill, steam
//   aids:     button_round, badge_price, icon_undo, icon_hint, icon_time, icon_close
//   economy:  coin, coin_bar
//   results:  star, star_empty, ring_countdown
//   feedback: arc, arc_win, ring_wrong
//   windows:  window_dim, window_panel (store), window_panel_win / _loss / _chance /
//             _mdb, msgbox_panel, countdown_ring_back, countdown_ring, confetti
//             (confetti_0..3), broken_word_0/1, star_on, star_off, gift_icon,
//             button_next_level, button_try_again, button_play_ad(_chance),
//             button_pay_chance, button_close(_small), panel_dark, button_green,
//             button_red, button_blue, button_orange, button_grey
//   coin bar: coinbar_bg, coin_icon, coin_particle, price_badge
//   plain:    circle, rounded_rect, background_game
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/TextRenderer.h"

namespace engine::sdl {

class SpriteArt {
public:
    explicit SpriteArt(TextRenderer* text = nullptr) : text_(text) {}

    bool Has(std::string_view name) const;
    // Null when the name has no painter. width and height in pixels (at least 1).
    SurfacePtr Paint(std::string_view name, int width, int height) const;
    static std::vector<std::string> Names();

    // The tint a scene sets on a picture, brought into the theme's palette: the
    // gauge and the arcs take the scene's hue but never its full-strength primary
    // (pure red, orange, green); every other picture keeps its tint as given.
    static Rgba ThemeTint(std::string_view name, Rgba tint);

private:
    TextRenderer* text_;
};

}  // namespace engine::sdl
