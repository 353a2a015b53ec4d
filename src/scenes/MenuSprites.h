#pragma once
// Picture names of "PreLoader" and "FirstMenu" (the renderer paints each name).
//
//   name                     what it shows                                   size (canvas units)
//   -----------------------  ----------------------------------------------  -------------------
//   preloader_bg             the logo screen behind the emblem               1080 x 1920
//   logo_emblem              the game's emblem: a dish with a letter tile    620 x 620
//   menu_bg                  the first menu's sky                            1080 x 1920
//   menu_title               the name plaque of the first menu               760 x 260
//   button_play              the start button                                460 x 170
//   button_menu_round_store  round store button                              100 x 100 (x 1.8)
//   button_menu_round_free   round free-coin button                          100 x 100 (x 1.8)
//   button_settings          the settings gear                               120 x 120
//   wheel_ring               the wheel's ring and spokes                     1000 x 1000
//   season_S                 the picture of season S (0..3)                  300 x 300
//   season_locked            a season's medallion behind its closed door     300 x 300
//   season_door              the open door framing an open season            330 x 330
//   season_glow              the glow behind the season to play              380 x 380
//   season_katibe            the plaque with a season's name                 280 x 90
//   button_enter             the enter button's face                         300 x 130
//   button_enter_lock        its lock face                                   300 x 130
//   button_arrow_left/right  turn the wheel / the map's pages                 110 x 110
//   cover_S                  the full-screen season cover of season S        1080 x 1920
//   map_panel                the level map's panel                           1000 x 1560
//   map_bg_S                 the map's background for season S               940 x 1180
//   map_title                the plaque of the season's title                520 x 120
//   level_button             an open level                                   190 x 190
//   level_locked             a locked level                                  190 x 190
//   level_star               a best star under a level's number              54 x 54
//   page_dot / page_dot_on   the dots under the pages                        36 x 36
//   settings_panel           the settings window's panel                     900 x 1240
//   toggle_on / toggle_off   a switch of the settings window                 170 x 86
//   rate_panel               the rate window's panel                         860 x 900
//   help_avatar              the tutorial's guide (a coffee pot with a face)  220 x 220
//   help_bubble              the guide's speech bubble                       700 x 260
//   help_hand                the pointing hand                               150 x 150
//   help_next                the tutorial's next-step button                 300 x 110
//   mark_tick / mark_cross   the judgement marks over the dish               160 x 160
//   menu_button_green/blue/grey  the windows' glazed buttons (caption on top)  any
//   help_dim                 the lesson's dimming (a dark sheet; opacity from its layer) 1080 x 1920
#include <string>

namespace MenuSprites {

inline constexpr const char* PreloaderBg = "preloader_bg";
inline constexpr const char* LogoEmblem = "logo_emblem";
inline constexpr const char* MenuBg = "menu_bg";
inline constexpr const char* MenuTitle = "menu_title";
inline constexpr const char* ButtonPlay = "button_play";
inline constexpr const char* RoundStore = "button_menu_round_store";
inline constexpr const char* RoundFree = "button_menu_round_free";
inline constexpr const char* ButtonSettings = "button_settings";
inline constexpr const char* WheelRing = "wheel_ring";
inline std::string Season(int s) { return "season_" + std::to_string(s); }
inline constexpr const char* SeasonLocked = "season_locked";
inline constexpr const char* SeasonDoor = "season_door";
inline constexpr const char* SeasonGlow = "season_glow";
inline constexpr const char* SeasonKatibe = "season_katibe";
inline constexpr const char* ButtonEnter = "button_enter";
inline constexpr const char* ButtonEnterLock = "button_enter_lock";
inline constexpr const char* ArrowLeft = "button_arrow_left";
inline constexpr const char* ArrowRight = "button_arrow_right";
inline std::string Cover(int s) { return "cover_" + std::to_string(s); }
inline constexpr const char* MapPanel = "map_panel";
inline std::string MapBg(int s) { return "map_bg_" + std::to_string(s); }
inline constexpr const char* MapTitle = "map_title";
inline constexpr const char* LevelButton = "level_button";
inline constexpr const char* LevelLocked = "level_locked";
inline constexpr const char* LevelStar = "level_star";
inline constexpr const char* PageDot = "page_dot";
inline constexpr const char* PageDotOn = "page_dot_on";
inline constexpr const char* SettingsPanel = "settings_panel";
inline constexpr const char* ToggleOn = "toggle_on";
inline constexpr const char* ToggleOff = "toggle_off";
inline constexpr const char* RatePanel = "rate_panel";
inline constexpr const char* HelpAvatar = "help_avatar";
inline constexpr const char* HelpBubble = "help_bubble";
inline constexpr const char* HelpHand = "help_hand";
inline constexpr const char* HelpNext = "help_next";
inline constexpr const char* HelpDim = "help_dim";
inline constexpr const char* MarkTick = "mark_tick";
inline constexpr const char* ButtonGreen = "menu_button_green";
inline constexpr const char* ButtonBlue = "menu_button_blue";
inline constexpr const char* ButtonGrey = "menu_button_grey";
inline constexpr const char* MarkCross = "mark_cross";
inline constexpr int kSeasons = 4;

}  // namespace MenuSprites
