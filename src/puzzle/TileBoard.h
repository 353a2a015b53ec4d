#pragma once
// The level's tiles and its play state, in one place.
//
// Every tile of the scene's pool is in exactly one place at a time: the idle pool,
// waiting for the grid, on the grid, on the dish, on the rim as an empty tile, or
// flying back from the dish (after an undo). The board moves tiles between those
// places only through the named operations below, and each operation makes the one
// state change that goes with it, so no caller edits a list or the state by hand.
//
// The board never looks inside a tile: it is a plain value over tile pointers, so
// its rules are checked without a scene (Tile is any type; the game uses
// MiniDishScript).
//
// The list names are those the rest of the game reads: AllMiniDishs (idle pool),
// MiniDishsOnGridInFuture, MiniDishsOnGrid, MiniDishsOnDish (arrival order, preset
// tiles first), AllActiveMiniDishsOnGame (every answer tile put in play; never
// shrinks), PoochMiniDishes, BrokenMiniDishes (the last collision), MiniDishOnWay.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class GameStatus : std::int32_t {
    Stoped = 0,
    Starting = 1,
    Curently = 2,
    ReplacingLocation = 3,
    MiniDishBroke = 4,
    MiniDishIsGoingToDish = 5,
    MinidishIsGoingBackFromDish = 6,
    FinishMiniDishes = 7,
    WaitForReturnToGame = 8,
    GameOver = 9,
    Win = 10,
    Pause = 11,
    TimeOut = 12,
};
std::string_view ToString(GameStatus status);

template <class Tile>
class BasicTileBoard {
public:
    using List = std::vector<Tile*>;

    // ---- read-only views ----
    const List& AllMiniDishs() const { return pool_; }
    const List& MiniDishsOnGridInFuture() const { return future_; }
    const List& MiniDishsOnGrid() const { return grid_; }
    const List& MiniDishsOnDish() const { return dish_; }
    const List& AllActiveMiniDishsOnGame() const { return active_; }
    const List& PoochMiniDishes() const { return pooch_; }
    const List& BrokenMiniDishes() const { return broken_; }
    Tile* const& MiniDishOnWay() const { return onWay_; }
    const GameStatus& Status() const { return status_; }

    bool IsPreset(const Tile* tile) const { return Has(presets_, tile); }
    // Answer tiles that go to the grid in this level (placed there or still waiting).
    std::size_t GridTileCount() const { return queued_; }

    // ---- set-up ----
    // The scene's tile pool, before the level is built.
    void Fill(List tiles) { pool_ = std::move(tiles); }
    // The session object exists.
    void Begin() { status_ = GameStatus::Starting; }
    // An idle tile becomes an empty tile on the rim. False when it is not idle.
    bool PlaceEmpty(Tile* tile) {
        if (!Take(pool_, tile)) return false;
        pooch_.push_back(tile);
        return true;
    }
    // An idle tile goes straight onto the dish as a preset letter.
    bool PlacePreset(Tile* tile) {
        if (!Take(pool_, tile)) return false;
        presets_.push_back(tile);
        dish_.push_back(tile);
        active_.push_back(tile);
        return true;
    }
    // An idle tile waits to be flown to the grid.
    bool QueueForGrid(Tile* tile) {
        if (!Take(pool_, tile)) return false;
        future_.push_back(tile);
        ++queued_;
        return true;
    }
    // The first waiting tile starts its flight to the grid; nullptr when none waits.
    Tile* SendToGrid() {
        if (future_.empty()) return nullptr;
        Tile* tile = future_.front();
        future_.erase(future_.begin());
        grid_.push_back(tile);
        active_.push_back(tile);
        return tile;
    }
    // A tile reached its grid point. Play opens once every grid tile stands still
    // (`anyMoving` tells whether one still flies).
    bool ArrivedOnGrid(bool anyMoving) {
        if (!future_.empty() || grid_.size() != queued_ || anyMoving) return false;
        if (status_ != GameStatus::Starting) return false;
        status_ = GameStatus::Curently;
        return true;
    }

    // ---- play ----
    // A grid tile is tapped: it leaves the grid and is on its way to the dish.
    // False (nothing changes) unless the tile is on the grid. The tap checks that
    // play is open before it starts the clock; the clock's start (a lesson opening)
    // does not take the tap back.
    bool Tapped(Tile* tile) {
        if (!Take(grid_, tile)) return false;
        status_ = GameStatus::MiniDishIsGoingToDish;
        onWay_ = tile;
        return true;
    }
    // The tapped tile is on the dish now (last in arrival order). A grid tile put on
    // the dish directly (without a tap) leaves the grid here.
    bool Landed(Tile* tile) {
        if (Has(dish_, tile)) return false;
        if (onWay_ != tile && !Take(grid_, tile)) return false;
        dish_.push_back(tile);
        return true;
    }
    // The judgement of the landed tile found no complete word: play goes on.
    // Ignored when the level was frozen meanwhile (a time-out in the same frame).
    bool Judged() {
        if (status_ != GameStatus::MiniDishIsGoingToDish) return false;
        onWay_ = nullptr;
        status_ = GameStatus::Curently;
        return true;
    }
    // The landed tile touched others: `hit` broke with it (it is put last).
    void Broken(const List& hit, Tile* tile) {
        broken_ = hit;
        broken_.push_back(tile);
        status_ = GameStatus::MiniDishBroke;
    }
    // The broken tiles are whole again.
    void Repaired() { broken_.clear(); }
    // Undo: the newest tile on the dish leaves it and flies back. nullptr (nothing
    // changes) when the dish is empty or its newest tile is a preset one.
    Tile* StartUndo() {
        if (dish_.empty() || IsPreset(dish_.back())) return nullptr;
        Tile* tile = dish_.back();
        dish_.pop_back();
        onWay_ = tile;
        status_ = GameStatus::MinidishIsGoingBackFromDish;
        return tile;
    }
    // The undone tile is back on its grid point, first in the grid list.
    bool Returned(Tile* tile) {
        if (Has(grid_, tile) || Has(dish_, tile)) return false;
        grid_.insert(grid_.begin(), tile);
        if (onWay_ == tile) onWay_ = nullptr;
        status_ = GameStatus::Curently;
        return true;
    }
    // The reshuffle runs / ended.
    bool StartReshuffle() {
        if (status_ != GameStatus::Curently) return false;
        status_ = GameStatus::ReplacingLocation;
        return true;
    }
    bool ReshuffleDone() {
        if (status_ != GameStatus::ReplacingLocation) return false;
        status_ = GameStatus::Curently;
        return true;
    }

    // ---- the session's own states ----
    void Paused() { status_ = GameStatus::Pause; }
    void Resumed() { status_ = GameStatus::Curently; }
    void Won() { status_ = GameStatus::Win; }
    void TimedOut() { status_ = GameStatus::TimeOut; }
    void Lost() { status_ = GameStatus::GameOver; }

    // Empty when every tile is in exactly one place; otherwise what is wrong.
    std::string CheckPlaces() const {
        List all;
        for (const List* l : {&pool_, &future_, &grid_, &dish_, &pooch_}) all.insert(all.end(), l->begin(), l->end());
        if (onWay_ && !Has(dish_, onWay_) && !Has(grid_, onWay_)) all.push_back(onWay_);
        List sorted = all;
        std::sort(sorted.begin(), sorted.end());
        if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return "a tile is in two places";
        for (Tile* t : grid_)
            if (!Has(active_, t)) return "a grid tile is not in play";
        for (Tile* t : dish_)
            if (!Has(active_, t)) return "a dish tile is not in play";
        for (Tile* t : broken_)
            if (!Has(dish_, t) && !Has(pooch_, t)) return "a broken tile is neither on the dish nor an empty tile";
        return {};
    }

private:
    static bool Has(const List& list, const Tile* tile) {
        return std::find(list.begin(), list.end(), tile) != list.end();
    }
    static bool Take(List& list, Tile* tile) {
        auto it = std::find(list.begin(), list.end(), tile);
        if (it == list.end()) return false;
        list.erase(it);
        return true;
    }

    List pool_, future_, grid_, dish_, active_, pooch_, broken_, presets_;
    Tile* onWay_ = nullptr;
    std::size_t queued_ = 0;
    GameStatus status_ = GameStatus::Stoped;
};

class MiniDishScript;
using TileBoard = BasicTileBoard<MiniDishScript>;
