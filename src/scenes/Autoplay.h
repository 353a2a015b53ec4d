#pragma once
// The autoplay bot: opens a level in "MainScene" on the headless engine and plays it
// through real pointer presses on the tiles, timing each press from the angle the
// dish shows. Modes:
//   win      every tile lands in the answer's circular order, touching nothing;
//   idle     one tile is tapped (which starts the timer), then nothing more;
//   collide  a tile is landed on another tile (or on an empty tile).
// It reads what a player sees (the dish angle, the letters and places of the tiles,
// the state of the session) and the level record for the answer; it never changes
// game state except by tapping.
//
// The run ends when the level asks for a result window (win, chance, loss or
// broken-tile window), or after `maxSeconds` of game time.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace engine {
class HeadlessDriver;
}

struct AutoplayOptions {
    int level = 1;            // counted from 1 across all seasons
    std::string mode = "win";
    std::uint32_t seed = 1;
    double maxSeconds = 900;  // game time before giving up
    double frameSeconds = 1.0 / 60.0;
    // Called once the run has ended, while the scene still stands (screenshots of
    // the window the level opened).
    std::function<void(engine::HeadlessDriver&)> afterOutcome;
};

struct AutoplayResult {
    int level = 0;
    int season = 0;
    std::string mode;
    std::string result;   // Win, TimeOut, GameOver, MiniDishBroke, or the state reached
    std::string status;   // the session state at the end
    int stars = 0;
    int coins = 0;
    double seconds = 0;   // game time from the scene's start to the outcome
    int taps = 0;
    int brokenTiles = 0;
    bool aimReached = false;

    std::string ToJson() const;
};

class Autoplay {
public:
    // One aimed tap: steps until play is possible and the dish brings `rimAngle` (in
    // the dish's own frame) under the landing point, then presses a grid tile showing
    // `letter` (any grid tile when letter is 0). False when that did not happen within
    // maxFrames.
    static bool TapAtRimAngle(engine::HeadlessDriver& driver, char32_t letter, float rimAngle, int maxFrames = 3600);
    // Presses a grid tile showing `letter` (any when 0) as soon as play allows.
    static bool TapNow(engine::HeadlessDriver& driver, char32_t letter = 0, int maxFrames = 600);

    static bool IsMode(const std::string& mode);
    // Plays the level. Throws std::exception with a one-line message for a level
    // outside the catalogue (the catalogue's own error) or an unreadable database.
    static AutoplayResult Play(const AutoplayOptions& options);
    // The app's entry point: prints the JSON line on `out` (or one error line on
    // `err`) and returns the exit status: 0 when the mode's aim was reached, 1 if
    // not, 2 for a bad mode.
    static int Run(const AutoplayOptions& options, std::ostream& out, std::ostream& err);
};
