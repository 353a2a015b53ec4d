#pragma once
// The autoplay bot: opens a level in "MainScene" on the headless engine and plays a
// plan, a comma-separated list of steps, through real pointer presses on the tiles,
// the aid buttons, the result windows and the message box, timing each tile press
// from the angle the dish shows. Steps:
//   win             lands the remaining tiles in the answer's circular order (the
//                   win window follows and its coins are counted in);
//   idle            makes sure the timer runs (one tile if needed), then waits for
//                   the time-out's window;
//   collide         lands enough tiles for a second-chance offer when the answer
//                   allows it, then a tile on another tile (or an empty tile);
//   help, undo, reset, shuffle
//                   press the word-help, undo, timer-reset and reshuffle buttons
//                   (undo and reset first land a tile when they need one);
//   chance-pay, chance-ad, chance-decline
//                   press the chance window's pay, video or close button and follow
//                   what it opens (a message box is answered with its first button);
//   ad-watch, ad-close
//                   press the rewarded advertisement on offer (win window or second
//                   chance) and watch it to the end, or close it soon after it opens;
//   retry, next     press try again or next level (next challenge) on the open result window;
//   challenge       (first step only) challenge mode: opens the run that holds the level
//                   from its season's challenge list; "win" then goes on to the run's
//                   next level, a loss reopens the run at its first level.
// It decides from LevelView alone (what a player sees: the dish angle, the letters
// and places of the tiles, the windows and buttons on screen, and the level record
// for the answer) and never changes game state except by pressing.
//
// A single step is a plan of its own ("win", "idle", "collide").
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class HeadlessDriver;
}

struct AutoplayOptions {
    int level = 1;             // counted from 1 across all seasons
    std::string mode = "win";  // the plan
    std::uint32_t seed = 1;
    double maxSeconds = 900;  // game time before giving up
    double frameSeconds = 1.0 / 60.0;
    // Start at the preloader and reach the level through the wheel and the map (real
    // presses and drags); after the outcome go back to the first menu.
    bool fromStart = false;
    // Called once the run has ended, while the scene still stands (screenshots of
    // the window the level opened).
    std::function<void(engine::HeadlessDriver&)> afterOutcome;
    // Called once the level is open, before the first step (frame hooks of a benchmark).
    std::function<void(engine::HeadlessDriver&)> beforePlay;
};

struct AutoplayResult {
    int level = 0;  // the level being played at the end
    int season = 0;
    std::string mode;
    std::string result;  // Win, TimeOut, MiniDishBroke (last result window), else the state
    std::string status;  // the session state at the end
    int stars = 0;
    int coins = 0;       // the committed balance at the end
    double seconds = 0;  // game time from the scene's start to the end
    int taps = 0;        // tile presses
    int brokenTiles = 0;
    int badges = 0;                   // word-help badges showing at the end
    std::string window;               // the last result window shown ("" when none)
    std::vector<std::string> events;  // analytics event names, in order
    std::string failedStep;           // the first step that missed its aim ("" when none)
    bool aimReached = false;          // every step reached its aim
    // A plan that starts with "challenge" (reported only then):
    bool challenge = false;
    int challengeID = 0;  // the run going at the end (0: none)
    int runIndex = 0;     // its level being played, from 0
    int runWins = 0;      // levels of the run won without a window
    int runLosses = 0;    // losses that reopened the run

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

    // The steps of a plan; throws std::invalid_argument naming the first unknown step.
    static std::vector<std::string> ParsePlan(const std::string& plan);
    static bool IsMode(const std::string& plan);
    static const std::vector<std::string>& StepNames();

    // Plays the plan. Throws std::exception with a one-line message for a level
    // outside the catalogue (the catalogue's own error) or an unreadable database.
    static AutoplayResult Play(const AutoplayOptions& options);
    // The app's entry point: prints the JSON line on `out` (or one error line on
    // `err`) and returns the exit status: 0 when every step reached its aim, 1 if
    // not, 2 for a bad plan.
    static int Run(const AutoplayOptions& options, std::ostream& out, std::ostream& err);
    // Plays the plan on levels first to last, one after another in this process and
    // on the same data folder, as separate runs would: one JSON line (or one error
    // line) per level. The status is 2 for a bad plan, else 1 when a level missed.
    static int RunLevels(const AutoplayOptions& options, int first, int last, std::ostream& out, std::ostream& err);
};
