#include "autoplay/Autoplay.h"
#include "autoplay/MenuRoute.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <nlohmann/json.hpp>

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/AnalyticsEventLog.h"
#include "ads_analytics/FirebaseManager.h"
#include "ads_analytics/HouseAdPlayer.h"
#include "autoplay/AutoplayPlanner.h"
#include "autoplay/LevelView.h"
#include "economy/CoinManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "online/RemoteConfig.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/ChallengeItem.h"
#include "progression/ChallengeLevelManager.h"
#include "progression/ChallengeRun.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameWindows.h"
#include "puzzle/catalogue/DishGeometry.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "scenes/MainScene.h"

namespace {

// A level number the catalogue does not have; the message names it.
struct LevelOutsideTheGame : std::out_of_range {
    using std::out_of_range::out_of_range;
};

// The bot's stand-in for the first menu's challenge list (not "FirstMenu": the app's
// first menu opens a level of its own).
constexpr const char* kChallengeListScene = "AutoplayChallengeList";

float Wrap180(float a) {
    float r = std::fmod(a + 180.f, 360.f);
    if (r < 0) r += 360.f;
    return r - 180.f;
}

// Season (from 1) of the level numbered `level` across all seasons; 0 when the
// catalogue has no such level.
int SeasonOf(int level) {
    int first = 1;
    for (int s = 0;; ++s) {
        const int count = StepClass::GetLevelCount(s);
        if (count == 0) return 0;
        if (level >= first && level < first + count) return s + 1;
        first += count;
    }
}

std::vector<float> SegmentTravel(const Step& step) {
    std::vector<float> out;
    for (const auto& c : step.RotateCurves) {
        float maxTime = 0;
        for (const auto& k : c.animationCurve.keys) maxTime = std::max(maxTime, k.time);
        out.push_back(maxTime * 360.f * EulerRotateCurve::SignOf(c.rotationDir));
    }
    return out;
}

// The aim: a tap now lands a tile at `rimAngle` of the dish when the dish's angle is
// within half of this frame's turn (at least a quarter degree) of the angle that
// brings that rim point under the landing point. A dish that did not turn is not aimed at.
bool Due(const LevelView& v, float turn, float rimAngle) {
    if (turn == 0.f) return false;
    const float error = Wrap180(v.dishAngle - (v.landingAngle - rimAngle));
    return std::fabs(error) <= std::max(std::fabs(turn) * 0.5f, 0.25f);
}

// Follows the dish from frame to frame: its turn since the last look.
class DishWatch {
public:
    float Turn(const LevelView& v) {
        const float turn = have_ && v.level == level_ ? Wrap180(v.dishAngle - last_) : 0.f;
        last_ = v.dishAngle;
        level_ = v.level;
        have_ = true;
        return turn;
    }

private:
    float last_ = 0;
    std::shared_ptr<const bool> level_;
    bool have_ = false;
};

class Bot;
// The plan's steps, each once: its name and the bot's move for it.
struct StepEntry {
    const char* name;
    bool (Bot::*run)();
};
const std::vector<StepEntry>& Steps();

// Plays a plan on one driver. Every wait is bounded by the run's frame budget. It
// decides from LevelView alone and acts only by pressing.
class Bot {
public:
    Bot(engine::HeadlessDriver& driver, const AutoplayOptions& options)
        : driver_(driver), framesLeft_(static_cast<long>(options.maxSeconds / options.frameSeconds)) {
        listener_ = GameWindows::AddListener([this](const WindowRequest& r) {
            if (r.window != "RateUsWindowManager") windows_.push_back(r);
        });
    }
    ~Bot() { GameWindows::RemoveListener(listener_); }

    int taps = 0;
    const std::vector<WindowRequest>& windows() const { return windows_; }

    bool RunStep(const std::string& step) {
        if (!Sync()) return false;
        for (const StepEntry& e : Steps())
            if (step == e.name) return e.run && (this->*e.run)();
        return false;
    }

    // Lets flying coins, the win window's sequence and pending commits finish.
    void Settle() {
        StepWhile([] { return LevelView::Look().settling; }, 60 * 30);
        Frames(2);
    }

    // A lesson that shows its tile while the level stands still cannot be aimed: the
    // tile is tapped where the dish stands and the rest is planned around it.
    static bool LessonHoldsATile(const LevelView& v) { return v.lesson.tile && !v.playing; }
    bool LessonTileTap() {
        const LevelView v = LevelView::Look();
        if (!LessonHoldsATile(v)) return false;
        const TileView* tile = nullptr;
        for (const TileView& t : v.grid)
            if (t.id == v.lesson.tile) tile = &t;
        if (!tile) return false;
        const void* id = tile->id;
        TapTile(*tile);
        StepWhile(
            [id] {
                const LevelView now = LevelView::Look();
                return !now.OnDish(id) || now.TilesMoving();
            },
            60 * 5);
        // Everything on the rim now stands where it is.
        const LevelView after = LevelView::Look();
        presets_.clear();
        for (const TileView& t : after.dish) {
            if (t.place < 0) continue;
            presets_.push_back({t.rimAngle, t.place});
            if (static_cast<size_t>(t.place) < placedBy_.size()) placedBy_[static_cast<size_t>(t.place)] = t.id;
        }
        const float touch = static_cast<float>(DishGeometry::MinSeparationDegrees());
        const int letters = static_cast<int>(answer_.size());
        const RimArc reach = AutoplayPlanner::Reachable(SegmentTravel(*after.record), after.landingAngle, 2.f);
        plan_ = AutoplayPlanner::Plan(letters, presets_, empties_, touch, reach);
        if (!plan_) plan_ = AutoplayPlanner::Plan(letters, presets_, empties_, touch);
        return plan_.has_value();
    }

    bool Win() {
        const size_t mark = WindowCount();
        // Within a challenge run only the run's last level opens a window; the
        // others go on to the run's next level by themselves.
        const bool goesOn = InRun() && !ChallengeItem::CurrentActiveChallenge->IsLastLevel();
        auto won = [&] { return goesOn && (LevelGone() || LevelView::Look().status == "Win"); };
        while (!WindowSince(mark) && !won()) {
            if (LessonTileTap()) continue;
            if (!WaitPlayable()) break;
            if (won()) break;
            if (!LandNext()) break;
        }
        if (goesOn) {
            if (!won()) return false;
            ++runWins;
            return NextLevelOfRun();
        }
        if (!WaitForWindow({"WinnerWindowManager", "ChallengeWinnerWindowManager"}, mark, 60 * 5)) return false;
        Settle();
        return true;
    }

    bool Idle() {
        if (!WaitPlayable()) return false;
        const size_t mark = WindowCount();
        if (!LandForChance()) return false;
        if (!LevelView::Look().timerStarted && !LandNext()) return false;
        Frames(1);
        if (!LevelView::Look().timerStarted) return false;  // an untimed level never runs out
        if (InRun()) return LossInRun(mark);
        return WaitForWindow({"ChanceWindowManager", "LossWindowManager", "MDBWindowManager"}, mark, framesLeft_);
    }

    bool Collide() {
        if (!WaitPlayable()) return false;
        const size_t mark = WindowCount();
        if (!LandForChance(1)) return false;
        if (Occupied().empty() && (!WaitPlayable() || !LandNext())) return false;
        if (Unplaced() == 0 || !WaitPlayable()) return false;
        const int broken = LevelView::Look().brokenTiles;
        if (!Aim(
                Occupied(), [](const LevelView& v, size_t) { return v.ReadyTile(); }, 60L * 120))
            return false;
        if (LevelView::Look().brokenTiles == broken) return false;
        if (InRun()) return LossInRun(mark);
        return WaitForWindow({"ChanceWindowManager", "LossWindowManager", "MDBWindowManager"}, mark, 60 * 5);
    }

    bool Help() {
        if (!WaitPlayable()) return false;
        const int before = LevelView::Look().badges;
        if (!Press("", "HelpWordButton")) return false;
        StepWhile([&] { return LevelView::Look().badges == before && !LevelView::WindowOpen("StoreWindow"); }, 30);
        if (CloseStoreIfOpen()) return false;
        return LevelView::Look().badges > before;
    }

    bool Undo() {
        if (!WaitPlayable()) return false;
        auto undoable = [] {
            const LevelView v = LevelView::Look();
            return !v.dish.empty() && !v.dish.back().preset;
        };
        if (!undoable() && (Unplaced() < 2 || !LandNext() || !WaitPlayable())) return false;
        if (!undoable()) return false;
        const void* tile = LevelView::Look().dish.back().id;
        if (!Press("", "UndoButton")) return false;
        if (CloseStoreIfOpen()) return false;
        StepWhile(
            [&] {
                const LevelView v = LevelView::Look();
                return !v.OnGrid(tile) || !v.playing;
            },
            60 * 3);
        return LevelView::Look().OnGrid(tile);
    }

    bool Reset() {
        if (!WaitPlayable()) return false;
        if (!LevelView::Look().timerStarted && (Unplaced() < 2 || !LandNext() || !WaitPlayable())) return false;
        if (!LevelView::Look().timerStarted) return false;
        const int coins = LevelView::Look().coins;
        if (!Press("", "ResetTimerButton")) return false;
        if (CloseStoreIfOpen()) return false;
        const LevelView after = LevelView::Look();
        const bool charged = GameWindows::IsHelpEnabeled() || after.coins == coins - GameData::ResetTimerCoin;
        return charged && after.stars == 3;
    }

    bool Shuffle() {
        if (!WaitPlayable()) return false;
        const std::vector<TileView> before = LevelView::Look().grid;
        if (before.size() < 2) return false;
        if (!Press("", "ReshuffleButton")) return false;
        if (!WaitPlayable()) return false;
        const LevelView after = LevelView::Look();
        return std::any_of(before.begin(), before.end(), [&](const TileView& t) {
            for (const TileView& now : after.grid)
                if (now.id == t.id) return now.at.x != t.at.x || now.at.y != t.at.y;
            return false;
        });
    }

    bool ChancePay() { return Chance("Resume"); }
    bool ChanceAd() { return Chance("Video"); }
    bool ChanceDecline() { return Chance("Close"); }
    bool AdWatch() { return Advertisement(true); }
    bool AdClose() { return Advertisement(false); }
    bool Retry() { return Leave(true); }
    bool Next() { return Leave(false); }

    int runWins = 0;    // levels of a run won without a window
    int runLosses = 0;  // losses that reopened the run

    // Opens the challenge that holds `levelName` from the challenge list of its
    // season (a list of the bot's own scene, as the season wheel would open it):
    // scrolls the list by dragging until the row is on screen, then presses it.
    bool OpenChallenge(int season, const std::string& levelName) {
        ChallengeLevelManager* list = ChallengeLevelManager::instance;
        if (!list) return false;
        list->ShowLevelWindow(season, false);
        if (!StepWhile([list] { return !list->IsOpen(); }, 60 * 5)) return false;
        Frames(60);
        int id = 0;
        for (const auto& [n, item] : ChallengeLevelManager::ChallengeItems)
            if (std::find(item->levels.begin(), item->levels.end(), levelName) != item->levels.end()) id = n;
        if (id == 0) return false;
        const std::string row = "Window/Panel/Rows/Content/Row" + std::to_string(id);
        for (int drags = 0; drags < 40; ++drags) {
            const ButtonView b = LevelView::Button("ChallengeLevelWindow", row);
            if (!b.object) return false;
            const float dy = b.at.y < -700.f ? 400.f : b.at.y > 560.f ? -400.f : 0.f;
            if (dy == 0.f) break;
            driver_.PointerDown({0, 0});
            Frames(1);
            for (int k = 1; k <= 8; ++k) {
                driver_.PointerMove({0, dy * static_cast<float>(k) / 8});
                Frames(1);
            }
            driver_.PointerUp({0, dy});
            Frames(2);
        }
        if (!Press("ChallengeLevelWindow", row)) return false;
        return StepWhile(
            [] {
                const LevelView v = LevelView::Look();
                return !v.open || !v.playing;
            },
            60 * 10);
    }

private:
    // ---- frames ----
    bool Frame() {
        if (framesLeft_ <= 0) return false;
        --framesLeft_;
        // A lesson step waiting for a press (its next-step button or its element) gets
        // it; the rate window is answered "later".
        const LessonView lesson = LevelView::Look().lesson;
        const ButtonView later =
            LevelView::WindowOpen("RateWindow") ? LevelView::Button("RateWindow", "Panel/Later") : ButtonView{};
        if (later.pressable)
            TapAt(driver_, later.at);
        else if (lesson.waitsForPress)
            TapAt(driver_, lesson.pressAt);
        else
            driver_.Step(1);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps while `busy` holds, at most maxFrames; true when it stopped holding.
    template <class F>
    bool StepWhile(F busy, long maxFrames) {
        for (long f = 0; f < maxFrames; ++f) {
            if (!busy()) return true;
            if (!Frame()) return false;
        }
        return !busy();
    }
    void TapTile(const TileView& tile) {
        ++taps;
        --framesLeft_;
        TapAt(driver_, tile.at);
    }
    // Presses a button once it can be pressed; true when the click reached it.
    bool Press(std::string_view window, std::string_view name, long maxFrames = 60 * 5) {
        if (!StepWhile([&] { return !LevelView::Button(window, name).pressable; }, maxFrames)) return false;
        const ButtonView button = LevelView::Button(window, name);
        engine::ObjectRef<engine::GameObject> ref(button.object);
        --framesLeft_;
        TapAt(driver_, button.at);
        const auto& click = engine::EventSystem::lastClick();
        if (click.frame != engine::Time::frameCount() || !click.interactable) return false;
        engine::GameObject* handler = click.object.get();
        engine::GameObject* pressed = ref.get();
        // The press may have replaced the scene (retry, next level): it reached the button.
        if (!pressed || !handler) return true;
        return pressed->IsChildOf(handler) || handler->IsChildOf(pressed);
    }

    // ---- challenge runs ----
    static bool InRun() {
        return ChallengeItem::CurrentActiveChallenge && GameManager::instance &&
               GameManager::instance->IsChallengeMode();
    }
    // The level on screen goes and the run's next (or reopened first) level plays.
    bool NextLevelOfRun() {
        const bool loaded = StepWhile(
            [&] {
                const LevelView v = LevelView::Look();
                return !v.open || !LevelGone() || !v.playing;
            },
            60 * 10);
        return loaded && Sync();
    }
    // A loss in a run: the second-chance window when the run offers one, else the
    // run reopens at its first level.
    bool LossInRun(size_t mark) {
        bool offered = false;
        const bool done = StepWhile(
            [&] {
                for (size_t k = mark; k < windows_.size(); ++k)
                    if (windows_[k].window == "ChanceWindowManager") offered = true;
                if (offered) return false;
                const LevelView v = LevelView::Look();
                return !(LevelGone() && v.open && v.playing);
            },
            framesLeft_);
        if (!done) return false;
        if (offered) return true;
        ++runLosses;
        return Sync();
    }

    // ---- the level on screen ----
    // Follows the level on screen (a retry or the next level starts afresh).
    bool Sync() {
        if (!StepWhile([] { return !LevelView::Look().dishReady; }, 60 * 10)) return false;
        const LevelView v = LevelView::Look();
        // A new scene's session may sit where the old one was: compare by identity.
        if (level_ && v.level == level_ && *level_) return true;
        level_ = v.level;
        const Step& step = *v.record;
        answer_ = Utf8Text::ToCodePoints(step.SecondWord);
        presets_.clear();
        for (const auto& p : step.SettedMiniDishPosition) presets_.push_back({static_cast<float>(p.angle), p.index});
        empties_.clear();
        for (int a : step.EmptyMiniDishPosition) empties_.push_back(static_cast<float>(a));
        placedBy_.assign(answer_.size(), nullptr);
        const float touch = static_cast<float>(DishGeometry::MinSeparationDegrees());
        const int letters = static_cast<int>(answer_.size());
        const RimArc reach = AutoplayPlanner::Reachable(SegmentTravel(step), v.landingAngle, 2.f);
        plan_ = AutoplayPlanner::Plan(letters, presets_, empties_, touch, reach);
        if (!plan_) plan_ = AutoplayPlanner::Plan(letters, presets_, empties_, touch);
        return plan_.has_value();
    }
    bool LevelGone() const { return !level_ || !*level_; }
    bool Preset(size_t i) const {
        return std::any_of(presets_.begin(), presets_.end(),
                           [&](const AutoplayPreset& p) { return static_cast<size_t>(p.index) == i; });
    }
    bool Placed(size_t i, const LevelView& v) const { return Preset(i) || v.OnDish(placedBy_[i]); }
    int Unplaced() const {
        const LevelView v = LevelView::Look();
        int n = 0;
        for (size_t i = 0; i < answer_.size(); ++i) n += Placed(i, v) ? 0 : 1;
        return n;
    }
    // Rim angles (dish frame) of what sits on the rim: placed letters, presets, empty tiles.
    std::vector<float> Occupied() const {
        const LevelView v = LevelView::Look();
        std::vector<float> out = empties_;
        for (size_t i = 0; i < answer_.size(); ++i)
            if (Placed(i, v)) out.push_back(plan_->slots[i]);
        return out;
    }
    size_t WindowCount() const { return windows_.size(); }
    bool WindowSince(size_t mark) const { return windows_.size() > mark; }

    // Waits until tiles may be tapped (false when a window came or play never resumed).
    bool WaitPlayable(long maxFrames = 60 * 10) {
        const size_t mark = WindowCount();
        return StepWhile(
                   [&] {
                       if (WindowSince(mark) || LevelGone()) return !WindowSince(mark);
                       const LevelView v = LevelView::Look();
                       if (LessonHoldsATile(v)) return false;
                       return !v.open || v.level != level_ || !v.playing || v.TilesMoving();
                   },
                   maxFrames) &&
               !WindowSince(mark);
    }

    // Steps until the dish brings one of `targets` under the landing point while play is
    // possible, then taps the tile `pick` chooses for that target (nullptr: not this one).
    template <class Pick>
    bool Aim(const std::vector<float>& targets, Pick pick, long maxFrames) {
        const size_t mark = WindowCount();
        DishWatch watch;
        for (long f = 0; f < maxFrames; ++f) {
            if (WindowSince(mark) || LevelGone()) return false;
            const LevelView v = LevelView::Look();
            if (LessonHoldsATile(v)) return true;  // the lesson's tile comes first
            const float turn = watch.Turn(v);
            if (v.playing && !v.grid.empty()) {
                for (size_t t = 0; t < targets.size(); ++t) {
                    if (!Due(v, turn, targets[t])) continue;
                    if (const TileView* tile = pick(v, t)) {
                        TapTile(*tile);
                        Frames(2);
                        return true;
                    }
                }
            }
            if (!Frame()) return false;
        }
        return false;
    }

    // Lands the next answer letter on its planned place.
    bool LandNext() {
        const LevelView now = LevelView::Look();
        std::vector<float> targets;
        std::vector<size_t> positions;
        for (size_t i = 0; i < answer_.size(); ++i)
            if (!Placed(i, now)) {
                targets.push_back(plan_->slots[i]);
                positions.push_back(i);
            }
        if (targets.empty()) return false;
        return Aim(
            targets,
            [&](const LevelView& v, size_t t) -> const TileView* {
                const size_t i = positions[t];
                const TileView* tile = v.ReadyTile(answer_[i]);
                // In a lesson only the highlighted tile answers; the rest lie under the dimming.
                if (tile && v.lesson.running && tile->id != v.lesson.tile) {
                    tile = nullptr;
                    for (const TileView& t : v.grid)
                        if (t.ready && t.id == v.lesson.tile && t.letter == answer_[i]) tile = &t;
                }
                if (tile) placedBy_[i] = tile->id;
                return tile;
            },
            60L * 120);
    }

    bool WaitForWindow(std::initializer_list<const char*> names, size_t mark, long maxFrames) {
        return StepWhile(
            [&] {
                for (size_t k = mark; k < windows_.size(); ++k)
                    for (const char* n : names)
                        if (windows_[k].window == n) return false;
                return true;
            },
            maxFrames);
    }

    // The store window opened by a charge that could not be paid: close it (the
    // charge is then refused) and report the aid as missed.
    bool CloseStoreIfOpen() {
        if (!LevelView::WindowOpen("StoreWindow")) return false;
        Press("StoreWindow", "Close");
        StepWhile([] { return LevelView::WindowOpen("StoreWindow"); }, 60 * 3);
        return true;
    }

    // Answers the message box on screen: cancel for a try-again box, else OK, else no.
    bool AnswerMessageBox() {
        if (!StepWhile([] { return !LevelView::WindowOpen("MessageBox"); }, 60 * 3)) return false;
        const char* answer = nullptr;
        StepWhile(
            [&] {
                for (const char* name : {"Cancel", "OK", "No"})
                    if (LevelView::Button("MessageBox", name).pressable) {
                        answer = name;
                        return false;
                    }
                return true;
            },
            60 * 3);
        if (!answer || !Press("MessageBox", answer, 60 * 3)) return false;
        return StepWhile([] { return LevelView::WindowOpen("MessageBox"); }, 60 * 3);
    }

    // Lands tiles until a loss now would be offered a second chance (more than half
    // the answer and one on the dish, counting `extra` tiles still to come), when
    // the answer is long enough for one and a tile is left to lose with.
    bool LandForChance(int extra = 0) {
        const int letters = static_cast<int>(answer_.size());
        if (letters < 4) return true;
        auto more = [&] {
            const LevelView v = LevelView::Look();
            return static_cast<int>(v.dish.size()) + extra <= letters / 2 + 1 && Unplaced() >= 2 && v.grid.size() >= 2;
        };
        while (more())
            if (!WaitPlayable() || !LandNext()) return false;
        return true;
    }

    // After a chance decision: back in play (true) or the level went on to another window.
    bool Resumed(size_t mark) {
        StepWhile(
            [&] {
                if (WindowSince(mark)) return false;
                if (LevelView::WindowOpen("MessageBox")) AnswerMessageBox();
                return !LevelView::Look().playing;
            },
            60 * 10);
        return !WindowSince(mark) && LevelView::Look().playing;
    }

    // Presses one of the chance window's buttons and follows what it opens: play again,
    // a message box, the store (closed: the chance is refused) or the loss window.
    bool Chance(const char* button) {
        StepWhile([] { return !LevelView::WindowOpen("ChanceWindow"); }, 60 * 5);
        if (!LevelView::WindowOpen("ChanceWindow")) return false;
        const size_t mark = WindowCount();
        if (!Press("ChanceWindow", button)) return false;
        if (std::string_view(button) == "Close") return WaitForWindow({"LossWindowManager"}, mark, 60 * 5);
        if (std::string_view(button) == "Resume") {
            Frames(1);
            if (CloseStoreIfOpen()) {
                WaitForWindow({"LossWindowManager"}, mark, 60 * 3);
                return false;
            }
            return Resumed(mark);
        }
        // Watched: play goes on; otherwise the message box, then the loss.
        if (Resumed(mark)) return true;
        return WaitForWindow({"LossWindowManager"}, mark, 60 * 5);
    }

    // The rewarded advertisement on offer (the win window's or the second chance's):
    // press the offer, then watch the house advertisement to its end and close it, or
    // close it a moment after it opens. Aim: the advertisement played and its result
    // reached the game.
    bool Advertisement(bool toEnd) {
        const char* window = nullptr;
        const char* button = nullptr;
        StepWhile(
            [&] {
                window = nullptr;
                if (LevelView::Button("WinnerWindow", "PlayAD").pressable)
                    window = "WinnerWindow", button = "PlayAD";
                else if (LevelView::Button("ChanceWindow", "Video").pressable)
                    window = "ChanceWindow", button = "Video";
                return window == nullptr;
            },
            60 * 5);
        if (!window) return false;
        // The simulated clock outruns the network: give the loads ahead real time to
        // land, as a player's seconds would (at most 5 s of real time).
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        StepWhile(
            [&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                return !AdvertiseManager::admobAdManager.IsRewardedReady() &&
                       !AdvertiseManager::tapsellAdManager.IsRewardedReady() &&
                       std::chrono::steady_clock::now() < until;
            },
            60 * 60);
        if (!Press(window, button)) return false;
        // The broker may first fetch one (its retry lasts at most about 20 s).
        StepWhile(
            [] {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                return !HouseAdPlayer::IsPlaying() && AdvertiseManager::IsRewardedRequestRunning();
            },
            60 * 25);
        if (!HouseAdPlayer::IsPlaying()) return false;
        if (toEnd) {
            if (!StepWhile([] { return HouseAdPlayer::IsPlaying() && !HouseAdPlayer::instance->Finished(); },
                           60L * 125))
                return false;
        } else {
            Frames(30);
        }
        engine::GameObject* close = engine::FindObject("HouseAdPlayer/Panel/Close");
        if (!close) return false;
        ++taps;
        TapAt(driver_, close->rect().worldCenter());
        return StepWhile([] { return AdvertiseManager::IsRewardedRequestRunning(); }, 60 * 3);
    }

    // Try again or next level on the open result window; then the new level's play.
    bool Leave(bool retry) {
        const char* window = nullptr;
        const char* button = retry ? "TryAgain" : "NextLevel";
        StepWhile(
            [&] {
                window = nullptr;
                for (const char* w : {"WinnerWindow", "ChallengeWinnerWindow", "LossWindow", "MDBWindow"}) {
                    if (!LevelView::WindowOpen(w)) continue;
                    if (!retry && std::string_view(w) == "MDBWindow") continue;
                    window = w;
                    break;
                }
                if (window && !retry && std::string_view(window) == "ChallengeWinnerWindow") button = "NextChallange";
                return !(window && LevelView::Button(window, button).pressable);
            },
            60 * 10);
        if (!window) return false;
        if (!Press(window, button)) return false;
        const bool loaded = StepWhile(
            [&] {
                const LevelView v = LevelView::Look();
                return !v.open || !LevelGone() || !v.playing;
            },
            60 * 10);
        return loaded && Sync();
    }

    engine::HeadlessDriver& driver_;
    long framesLeft_;
    int listener_ = 0;
    std::vector<WindowRequest> windows_;

    std::shared_ptr<const bool> level_;  // the level the plan was made for
    std::u32string answer_;
    std::vector<AutoplayPreset> presets_;
    std::vector<float> empties_;
    std::vector<const void*> placedBy_;
    std::optional<AutoplayPlan> plan_;
};

const std::vector<StepEntry>& Steps() {
    static const std::vector<StepEntry> steps = {
        {"win", &Bot::Win},
        {"idle", &Bot::Idle},
        {"collide", &Bot::Collide},
        {"help", &Bot::Help},
        {"undo", &Bot::Undo},
        {"reset", &Bot::Reset},
        {"shuffle", &Bot::Shuffle},
        {"chance-pay", &Bot::ChancePay},
        {"chance-ad", &Bot::ChanceAd},
        {"chance-decline", &Bot::ChanceDecline},
        {"ad-watch", &Bot::AdWatch},
        {"ad-close", &Bot::AdClose},
        {"retry", &Bot::Retry},
        {"next", &Bot::Next},
        // Only as the first step (Play opens the run); never run as a step itself.
        {"challenge", nullptr},
    };
    return steps;
}

std::uintmax_t FileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

std::vector<std::string> EventsSince(const std::filesystem::path& path, std::uintmax_t offset) {
    std::vector<std::string> out;
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    if (FileSize(path) < offset) offset = 0;  // rotated meanwhile
    in.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event") && j["event"].is_string()) out.push_back(j["event"]);
    }
    return out;
}

}  // namespace

bool Autoplay::TapAtRimAngle(engine::HeadlessDriver& driver, char32_t letter, float rimAngle, int maxFrames) {
    DishWatch watch;
    for (int frame = 0; frame < maxFrames; ++frame) {
        const LevelView v = LevelView::Look();
        if (v.open) {
            const float turn = watch.Turn(v);
            const TileView* tile = v.ReadyTile(letter);
            if (tile && v.playing && Due(v, turn, rimAngle)) {
                TapAt(driver, tile->at);
                return true;
            }
        }
        driver.Step(1);
    }
    return false;
}

bool Autoplay::TapNow(engine::HeadlessDriver& driver, char32_t letter, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        const LevelView v = LevelView::Look();
        const TileView* tile = v.ReadyTile(letter);
        if (tile && v.playing) {
            TapAt(driver, tile->at);
            return true;
        }
        driver.Step(1);
    }
    return false;
}

const std::vector<std::string>& Autoplay::StepNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const StepEntry& e : Steps()) out.push_back(e.name);
        return out;
    }();
    return names;
}

std::vector<std::string> Autoplay::ParsePlan(const std::string& plan) {
    std::vector<std::string> steps;
    std::stringstream in(plan);
    std::string step;
    while (std::getline(in, step, ',')) {
        const auto& names = StepNames();
        if (std::find(names.begin(), names.end(), step) == names.end())
            throw std::invalid_argument("unknown autoplay step \"" + step + "\"");
        steps.push_back(step);
    }
    if (std::find(steps.begin() + (steps.empty() ? 0 : 1), steps.end(), "challenge") != steps.end())
        throw std::invalid_argument("the step \"challenge\" opens the run and comes first");
    if (steps.empty() || (!plan.empty() && plan.back() == ','))
        throw std::invalid_argument("an autoplay plan needs at least one step and no empty one");
    return steps;
}

bool Autoplay::IsMode(const std::string& plan) {
    try {
        ParsePlan(plan);
        return true;
    } catch (const std::invalid_argument&) {
        return false;
    }
}

std::string AutoplayResult::ToJson() const {
    nlohmann::ordered_json j;
    j["level"] = level;
    j["season"] = season;
    j["mode"] = mode;
    j["result"] = result;
    j["status"] = status;
    j["stars"] = stars;
    j["coins"] = coins;
    j["seconds"] = std::round(seconds * 1000.0) / 1000.0;
    j["taps"] = taps;
    j["brokenTiles"] = brokenTiles;
    j["badges"] = badges;
    j["window"] = window;
    j["events"] = events;
    j["failedStep"] = failedStep;
    j["aimReached"] = aimReached;
    if (challenge) {
        j["challenge"] = challengeID;
        j["runIndex"] = runIndex;
        j["runWins"] = runWins;
        j["runLosses"] = runLosses;
    }
    return j.dump();
}

AutoplayResult Autoplay::Play(const AutoplayOptions& options) {
    const std::vector<std::string> steps = ParsePlan(options.mode);

    StepClass::DBDataset();  // a missing or damaged database fails here, with its reader's error
    const int season = SeasonOf(options.level);
    if (season == 0) {
        int count = 0;
        for (int s = 0; StepClass::GetLevelCount(s) > 0; ++s) count += StepClass::GetLevelCount(s);
        throw LevelOutsideTheGame("level " + std::to_string(options.level) + " is not in the game: levels are 1 to " +
                                  std::to_string(count));
    }
    StepClass::GetStep(season, options.level);

    AutoplayResult result;
    result.mode = options.mode;

    // The bot skips the preloader, so it starts the analytics service as start-up
    // does (the service is the local event log in the data folder).
    FirebaseManager::FirebaseManagerInitialized = true;
    const std::filesystem::path eventLog = AnalyticsEventLog::Path();
    const std::uintmax_t eventOffset = FileSize(eventLog);

    engine::HeadlessDriver driver(options.frameSeconds);
    engine::Random::InitState(options.seed);
    // As start-up does: the ad broker loads ahead (when the run has ad networks).
    AdvertiseManager::StartBroker();
    MainScene::Register();
    GameWindows::ClearRequests();
    Bot bot(driver, options);

    // Open the level as the level map does (a locked level too: this is a developer's tool).
    const std::string name = LevelProfile::LevelName(options.level);
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level) throw std::runtime_error("the level profile has no \"" + name + "\"");
    LevelProfileStore::SetLoadSceneHook(
        [&driver](const LevelProfileLevel& l) { driver.LoadScene(l.scene.empty() ? "MainScene" : l.scene); });
    std::vector<std::string> plan = steps;
    const bool challenge = plan.front() == "challenge";
    bool ok = true;
    std::string routeError;
    if (challenge) {
        // Challenge mode, as the remote switch GamePlayBaseType = ChallangeBase sets it,
        // and the run that holds the level, opened from its season's challenge list.
        plan.erase(plan.begin());
        if (!RemoteConfig::loadedData) RemoteConfig::ForceToUseOldData();
        RemoteConfig::loadedData->GamePlayBaseType = GamePlayType::ChallangeBase;
        ChallengeRun::Install();
        ChallengeLevelManager::InitData();
        if (!engine::SceneManager::IsRegistered(kChallengeListScene))
            engine::SceneManager::Register(kChallengeListScene, [](engine::Scene& scene) {
                engine::GameObject* canvas = scene.CreateGameObject("Canvas");
                canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
                canvas->AddComponent<engine::Canvas>();
                ChallengeLevelManager::Build(canvas);
            });
        driver.LoadScene(kChallengeListScene);
        driver.Step(2);
        if (level->locked)
            throw std::runtime_error("the challenge that holds level " + std::to_string(options.level) + " is locked");
        if (!bot.OpenChallenge(season, name))
            throw std::runtime_error("the challenge list did not open the run that holds level " +
                                     std::to_string(options.level));
    } else if (options.fromStart) {
        if (!MenuRoute::ToLevel(driver, options.level, routeError)) {
            ok = false;
            result.failedStep = "menu: " + routeError;
        }
    } else {
        GameManager::OpenLevel(*level);
    }
    if (options.beforePlay) options.beforePlay(driver);
    const double startTime = driver.time();

    for (const std::string& step : plan) {
        if (!ok) break;
        if (bot.RunStep(step)) continue;
        ok = false;
        result.failedStep = step;
        break;
    }
    bot.Settle();

    result.taps = bot.taps;
    result.seconds = driver.time() - startTime;
    if (const LevelView v = LevelView::Look(); v.open) {
        result.status = v.status;
        result.stars = v.stars;
        result.brokenTiles = v.brokenTiles;
        result.badges = v.badges;
        const LevelProfileLevel* shown = LevelProfileStore::FindLevel(v.levelName);
        result.level = shown ? std::stoi(shown->argument) : options.level;
        result.season = v.season;
    } else {
        result.level = options.level;
        result.season = season;
    }
    if (!bot.windows().empty()) {
        const WindowRequest& last = bot.windows().back();
        result.window = last.window;
        if (last.window == "WinnerWindowManager" || last.window == "ChallengeWinnerWindowManager")
            result.result = "Win";
        else
            result.result = last.lossType == LossType::BrokingMD ? "MiniDishBroke" : "TimeOut";
    } else {
        result.result = result.status;
    }
    if (challenge) {
        result.challenge = true;
        if (const ChallengeItem* run = ChallengeItem::CurrentActiveChallenge.get()) {
            result.challengeID = run->ChallengeID;
            result.runIndex = run->LastOpendLevelIndex;
        }
        result.runWins = bot.runWins;
        result.runLosses = bot.runLosses;
        // A run's level won without a window is a win too.
        if (bot.windows().empty() && bot.runWins > 0 && result.failedStep.empty()) result.result = "Win";
    }
    result.coins =
        CoinManager::instance ? CoinManager::instance->Coin() : SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, 0);
    if (ok && options.fromStart && !MenuRoute::BackToMenu(driver, routeError)) {
        ok = false;
        result.failedStep = "menu: " + routeError;
    }
    result.aimReached = ok;
    SecurePlayerPrefs::Save();
    result.events = EventsSince(eventLog, eventOffset);
    if (options.afterOutcome) options.afterOutcome(driver);
    return result;
}

int Autoplay::Run(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    try {
        ParsePlan(options.mode);
    } catch (const std::invalid_argument& e) {
        err << "zerafin: --autoplay: " << e.what() << "; steps are";
        for (const auto& s : StepNames()) err << " " << s;
        err << "\n";
        return 2;
    }
    try {
        const AutoplayResult r = Play(options);
        out << r.ToJson() << "\n";
        return r.aimReached ? 0 : 1;
    } catch (const LevelOutsideTheGame& e) {
        err << "zerafin: " << e.what() << "\n";  // it names the level
        return 1;
    } catch (const std::exception& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        err << "zerafin: level " << options.level << ": " << message << "\n";
        return 1;
    }
}

int Autoplay::RunLevels(const AutoplayOptions& options, int first, int last, std::ostream& out, std::ostream& err) {
    int status = 0;
    for (int level = first; level <= last; ++level) {
        AutoplayOptions one = options;
        one.level = level;
        const int s = Run(one, out, err);
        if (s == 2) return 2;
        status = std::max(status, s);
    }
    return status;
}
