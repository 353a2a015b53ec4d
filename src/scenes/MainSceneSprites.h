#pragma once
// Picture names used by "MainScene". The scene only names its pictures; the renderer
// paints each name (procedurally or from a small PNG of the same name).
//
//   name                          what it shows                                  size (canvas units)
//   ----------------------------  ---------------------------------------------  -------------------
//   bg_main                       the game background                            1080 x 1920
//   top_bar                       strip behind the gift slots                    1080 x 150
//   gift_slot                     an empty slot a collected gift flies into      96 x 96
//   dish                          the tray-like dish                             2 x (rim + tile)
//   dish_landing                  the landing mark on the rim                    tile
//   tile_saucer                   a letter tile (a saucer; the letter is text)   tile
//   tile_broken_S_I               broken saucer I (0..3) of season S (0..3)      tile
//   tile_chocolate_I              empty tile: chocolate I (0..3)                 tile
//   tile_chocolate_broken_I       broken chocolate I (0..3)                      tile
//   tile_badge_I                  position badge of letter I (0..10): "I+1"      tile / 3
//   gift_I                        a gift on the rim (0..2)                       0.8 x tile
//   gift_I_glow                   a soft glow turning behind gift I              1.2 x gift
//   gift_I_shadow                 gift I's shadow                                gift x 0.3 gift
//   arc_ring                      a ring drawn with a radial fill (correct run)  2 x rim
//   arc_ring_wrong                the same ring in red (wrong word)              2 x rim
//   katibe                        the inscription plaque                         760 x 220
//   badge_motaradef               "synonym" badge on the plaque                  180 x 70
//   badge_motazad                 "antonym" badge on the plaque                  180 x 70
//   thermometer_body              the coffee-pot thermometer                     120 x 520
//   thermometer_fill              its fill (vertical fill, bottom origin)        60 x 420
//   thermometer_icon_S            season icon S (0..3) on the thermometer        90 x 90
//   steam_particle                a puff of steam                                32 x 32
//   button_reset_timer            timer-reset aid                                150 x 150
//   button_undo                   undo aid                                       150 x 150
//   button_help_word              word-help aid                                  150 x 150
//   button_reshuffle              reshuffle aid                                  150 x 150
//   button_back                   back to the menu                               110 x 110
//
// The coin bar, the aids' price badges ("price_badge"), the result windows and the
// store window are added by BuildResultWindows; their picture names are listed in
// the trees of their own headers (economy/CoinBar.h, economy/SetCoinBarNumber.h,
// economy/StoreWindows.h, progression/*WindowManager.h).
#include <string>

namespace MainSceneSprites {

inline constexpr const char* Background = "bg_main";
inline constexpr const char* TopBar = "top_bar";
inline constexpr const char* GiftSlot = "gift_slot";
inline constexpr const char* Dish = "dish";
inline constexpr const char* DishLanding = "dish_landing";
inline constexpr const char* Tile = "tile_saucer";
inline constexpr const char* ArcRing = "arc_ring";
inline constexpr const char* ArcRingWrong = "arc_ring_wrong";
inline constexpr const char* Katibe = "katibe";
inline constexpr const char* BadgeMotaradef = "badge_motaradef";
inline constexpr const char* BadgeMotazad = "badge_motazad";
inline constexpr const char* ThermometerBody = "thermometer_body";
inline constexpr const char* ThermometerFill = "thermometer_fill";
inline constexpr const char* Steam = "steam_particle";
inline constexpr const char* ButtonResetTimer = "button_reset_timer";
inline constexpr const char* ButtonUndo = "button_undo";
inline constexpr const char* ButtonHelpWord = "button_help_word";
inline constexpr const char* ButtonReshuffle = "button_reshuffle";
inline constexpr const char* ButtonBack = "button_back";

inline constexpr int kSeasonPictureSets = 4;
inline constexpr int kBrokenTilesPerSeason = 4;
inline constexpr int kChocolates = 4;
inline constexpr int kBadges = 11;
inline constexpr int kGifts = 3;

inline std::string BrokenTile(int season, int index) {
    return "tile_broken_" + std::to_string(season) + "_" + std::to_string(index);
}
inline std::string Chocolate(int index) { return "tile_chocolate_" + std::to_string(index); }
inline std::string BrokenChocolate(int index) { return "tile_chocolate_broken_" + std::to_string(index); }
inline std::string Badge(int index) { return "tile_badge_" + std::to_string(index); }
inline std::string Gift(int index) { return "gift_" + std::to_string(index); }
inline std::string ThermometerIcon(int season) { return "thermometer_icon_" + std::to_string(season); }

}  // namespace MainSceneSprites
