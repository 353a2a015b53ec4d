#pragma once
// What a player sees of the level on screen, read in one place and never written:
// the dish's angle and the landing point, the letter tiles on the grid and on the
// dish and where they stand, the stars, badges and broken tiles shown, the coin
// balance on the bar, the windows on screen and the buttons with their state. The bot
// decides from this alone and acts only by pressing (Press, Tap).
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "puzzle/catalogue/Step.h"

namespace engine {
class GameObject;
class HeadlessDriver;
}  // namespace engine

struct TileView {
    const void* id = nullptr;  // the same tile from look to look
    char32_t letter = 0;
    engine::Vec2 at;      // on screen (canvas units)
    bool ready = false;   // standing still on its grid point, answering a tap
    bool moving = false;  // flying between grid points, to the dish or back
    bool preset = false;  // placed by the level, not by the player
    int place = -1;       // its place in the answer (from 0); -1 for an empty tile
    float rimAngle = 0;   // on the dish: its angle in the dish's own frame
};

// A lesson on screen (the first levels): what it highlights and what it waits for.
struct LessonView {
    bool running = false;
    const void* tile = nullptr;  // the tile a tile step highlights (only it answers a tap)
    bool waitsForPress = false;  // the next-step button, or the element of a step with its own
    engine::Vec2 pressAt;
};

struct ButtonView {
    engine::GameObject* object = nullptr;  // nullptr: no such button on screen
    engine::Vec2 at;
    bool pressable = false;  // shown, enabled, on top where it is drawn, its window settled
};

class LevelView {
public:
    // The level on screen now; `open` is false while none stands (between scenes).
    static LevelView Look();

    bool open = false;
    // The level on screen: the same handle until a retry or the next level starts; it
    // reads false once that level is gone.
    std::shared_ptr<const bool> level;
    bool dishReady = false;  // the level has laid out its tiles
    // The level being played (its answer, presets, empties); valid while it stands.
    const Step* record = nullptr;

    std::string levelName;      // the level profile's name of the level on screen
    int season = 0;             // from 1
    std::string status;         // the session state, by name, for reports
    bool playing = false;       // in play: taps are answered and the timer may run
    bool timerStarted = false;  // the thermometer has begun to fall
    int stars = 0;
    int badges = 0;  // word-help badges showing on tiles
    int brokenTiles = 0;
    int coins = 0;          // the balance the coin bar shows
    bool settling = false;  // coins fly, the win window's sequence or the counter runs

    float dishAngle = 0;         // the turning tray's angle
    float landingAngle = 270;    // rim angle of the landing point, screen frame
    std::vector<TileView> grid;  // on the grid, moving ones too
    std::vector<TileView> dish;  // on the dish, in arrival order
    LessonView lesson;

    // A tile on the grid showing `letter` (any when 0) that answers a tap now.
    const TileView* ReadyTile(char32_t letter = 0) const;
    bool OnDish(const void* tile) const;
    bool OnGrid(const void* tile) const;
    bool TilesMoving() const;

    // The window object of that name ("ChanceWindow", "StoreWindow", "MessageBox") is
    // open on screen.
    static bool WindowOpen(std::string_view window);
    // A button by object name, inside the named window ("" for the level's own bar).
    static ButtonView Button(std::string_view window, std::string_view name);
};

// The player's finger: a press and release at a point, then one frame.
void TapAt(engine::HeadlessDriver& driver, engine::Vec2 at);
