/*
 * Plays levels without a player, by queuing pointer events on a headless driver and reading the
 * game's own objects between frames. Play parses the plan, opens the level, runs the steps through
 * a Bot until one fails, and then collects the outcome from the session, the recorded window
 * requests, the wallet and the event log. The Bot plans a rim angle for each letter, waits for the
 * turning dish to bring that place under the landing point, and taps. Windows opened by the game
 * are recorded by a listener, and steps compare the length of that record with an earlier mark to
 * learn what happened since. Run wraps all this for the command line with JSON output and exit
 * codes.
 */
#include "scenes/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads_analytics/AnalyticsEventLog.h"
#include "ads_analytics/FirebaseManager.h"
#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "economy/StoreWindows.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "persistence/Enums.h"
#include "persistence/GameData.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "progression/ChanceWindowManager.h"
#include "progression/LossWindowManager.h"
#include "progression/MDBWindowManager.h"
#include "progression/WinnerWindowManager.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameWindows.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/catalogue/DishGeometry.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "scenes/AutoplayPlanner.h"
#include "scenes/MainScene.h"
#include "shell/MessageBox.h"

namespace {

using engine::GameObject;

// Brings an angle into -180 up to, but not including, 180, so that differences across the 0/360
// seam come out small: 270 gives -90 and -190 gives 170. fmod keeps the sign of its input, hence
// the correction for negative results.
float Wrap180(float a) {
    float r = std::fmod(a + 180.f, 360.f);
    if (r < 0) r += 360.f;
    return r - 180.f;
}

// Season (from 1) of the level numbered `level` across all seasons; 0 when the
// catalogue has no such level.
int SeasonOf(int level) {
    // Walks the seasons while keeping the number of the first level in each. With 30 levels in
    // each season, level 31 fails 1..30 and falls into 31..60, season 2. The walk ends at the
    // first season without levels, which also ends it for level 0 or below.
    int first = 1;
    for (int s = 0;; ++s) {
        const int count = StepClass::GetLevelCount(s);
        if (count == 0) return 0;
        if (level >= first && level < first + count) return s + 1;
        first += count;
    }
}

// The signed turn of each segment in degrees. Key times are in dish turns, so a segment whose last
// key is at 1.5 travels 540 degrees, with the sign of its direction.
std::vector<float> SegmentTravel(const Step& step) {
    std::vector<float> out;
    for (const auto& c : step.RotateCurves) {
        float maxTime = 0;
        for (const auto& k : c.animationCurve.keys) maxTime = std::max(maxTime, k.time);
        out.push_back(maxTime * 360.f * EulerRotateCurve::SignOf(c.rotationDir));
    }
    return out;
}

// What the bot sees of the level.
struct View {
    GameManager* session = nullptr;
    float dishAngle = 0;      // the turning container's angle
    float landingAngle = 270;  // rim angle of the landing point
    std::vector<MiniDishScript*> gridTiles;  // standing on the grid, ready
};

// A snapshot for the current frame, to be taken again after each step. It holds raw pointers, and
// tiles move or go away as the game runs.
View Look() {
    View v;
    v.session = GameManager::instance;
    // A session being destroyed is treated as none; the other fields then keep their defaults, and
    // callers test `session` first.
    if (!v.session || v.session->isDestroying()) {
        v.session = nullptr;
        return v;
    }
    DishScript* dish = v.session->dishScript;
    v.dishAngle = dish->MiniDishsSettedPool->rect().localRotation();
    // The landing point is measured as a direction from the dish centre, so the result is a rim
    // angle that does not depend on where the dish stands on screen.
    const engine::Vec2 d = dish->MiniDishTargetTransform->position().xy() - dish->Center();
    v.landingAngle = AutoplayPlanner::Wrap360(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
    for (GameObject* child : v.session->MDObjectPool->children()) {
        auto* md = child->GetComponent<MiniDishScript>();
        // Tiles in flight or not yet ready are left out.
        if (md && child->activeInHierarchy() && md->IsReadyToTap && !md->IsMoving()) v.gridTiles.push_back(md);
    }
    return v;
}

void Tap(engine::HeadlessDriver& driver, MiniDishScript* tile) {
    const engine::Vec2 at = tile->rect()->worldCenter();
    // Both events are queued at the same point before the single step, so a tap costs one frame.
    // Callers that keep a frame budget must count it.
    engine::EventSystem::QueuePointerDown(at);
    engine::EventSystem::QueuePointerUp(at);
    driver.Step(1);
}

MiniDishScript* GridTile(const View& v, char32_t letter) {
    // A letter of 0 accepts the first tile. When the answer repeats a letter, any of its equal
    // tiles will do, so the first match is taken.
    for (MiniDishScript* md : v.gridTiles)
        if (letter == 0 || md->Char() == letter) return md;
    return nullptr;
}

WindowManger* WindowOf(GameObject* go) {
    // The search starts at the object itself and goes up, so the nearest enclosing window wins.
    for (GameObject* g = go; g; g = g->parent())
        if (auto* w = g->GetComponent<WindowManger>()) return w;
    return nullptr;
}

// A player could press it now: shown, on top where it is drawn, its window settled.
bool Pressable(GameObject* button) {
    if (!button || !button->activeInHierarchy()) return false;
    // A button outside any window passes this test; one inside must wait until its window reports
    // itself shown.
    if (WindowManger* w = WindowOf(button); w && !w->IsShown()) return false;
    if (auto* b = button->GetComponent<engine::Button>(); b && !b->interactable) return false;
    // The ray goes through the centre, where Press will click. It may hit a label inside the
    // button or an object the button belongs to, so kinship in either direction counts, while an
    // unrelated object on top blocks the press.
    GameObject* hit = engine::EventSystem::Raycast(button->rect().worldCenter());
    return hit && (hit->IsChildOf(button) || button->IsChildOf(hit));
}

// Together with the overload below, this lets callers write ObjectOf for a field whether it is a
// component or a GameObject. A null component gives a null object, which Pressable refuses.
template <class T>
GameObject* ObjectOf(T* component) {
    return component ? component->gameObject() : nullptr;
}
GameObject* ObjectOf(GameObject* object) { return object; }

bool IsOpen(WindowManger* w) { return w && !w->isDestroying() && w->IsOpened; }

// The accepted plan words. ParsePlan checks against this list and RunStep has a branch for each,
// so a new step has to be added in both places.
const std::vector<std::string> kSteps = {"win",        "idle",      "collide",        "help",  "undo",
                                         "reset",      "shuffle",   "chance-pay",     "chance-ad",
                                         "chance-decline", "retry", "next"};

// Plays a plan on one driver. Every wait is bounded by the run's frame budget.
class Bot {
public:
    // The time limit becomes a count of frames: 600 seconds at 1/60 second is about 36000. The
    // waits draw on this one count, so a long step leaves less for those after it.
    Bot(engine::HeadlessDriver& driver, const AutoplayOptions& options)
        : driver_(driver), framesLeft_(static_cast<long>(options.maxSeconds / options.frameSeconds)) {
        listener_ = GameWindows::AddListener([this](const WindowRequest& r) {
            // The rating prompt is left out because it does not tell how a level ended; recorded,
            // it would look to the steps like a window that interrupts play.
            if (r.window != "RateUsWindowManager") windows_.push_back(r);
        });
    }
    // The listener captures `this`, so it has to be removed before the bot goes away.
    ~Bot() { GameWindows::RemoveListener(listener_); }

    int taps = 0;
    const std::vector<WindowRequest>& windows() const { return windows_; }

    bool RunStep(const std::string& step) {
        // A previous step may have led to a new scene, so the bot first makes sure its plan
        // belongs to the session on screen.
        if (!Sync()) return false;
        if (step == "win") return Win();
        if (step == "idle") return Idle();
        if (step == "collide") return Collide();
        if (step == "help") return Help();
        if (step == "undo") return Undo();
        if (step == "reset") return Reset();
        if (step == "shuffle") return Shuffle();
        if (step == "chance-pay") return ChancePay();
        if (step == "chance-ad") return ChanceAd();
        if (step == "chance-decline") return ChanceDecline();
        if (step == "retry") return Leave(true);
        if (step == "next") return Leave(false);
        return false;
    }

    // Lets flying coins, the win window's sequence and pending commits finish.
    void Settle() {
        // Three things are waited for in turn: the win window's sequence, coins in flight, and a
        // wallet whose available and stored amounts differ or that holds an uncommitted grant.
        // Reading the coins earlier could give a figure that is about to change. The wait is
        // capped at 1800 frames and its result is ignored.
        StepWhile(
            [] {
                if (IsOpen(WinnerWindowManager::instance) && !WinnerWindowManager::instance->IsSequenceDone())
                    return true;
                if (!CoinSymbolManager::IsStopd) return true;
                CoinManager* wallet = CoinManager::instance;
                return wallet && (wallet->UncommittedGrantCoin() != 0 || wallet->AvailableCoin() != wallet->Coin());
            },
            60 * 30);
        Frames(2);
    }

private:
    // ---- frames ----
    bool Frame() {
        // The one place where waiting uses up the budget. Once it is spent, no more frames are run
        // here and the waits return false.
        if (framesLeft_ <= 0) return false;
        --framesLeft_;
        driver_.Step(1);
        return true;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Steps while `busy` holds, at most maxFrames; true when it stopped holding.
    template <class F>
    bool StepWhile(F busy, long maxFrames) {
        // `busy` is tested before each frame, so a condition that has already cleared costs none,
        // and once more after the last one. False means either that maxFrames ran out or that the
        // whole budget did.
        for (long f = 0; f < maxFrames; ++f) {
            if (!busy()) return true;
            if (!Frame()) return false;
        }
        return !busy();
    }
    void TapTile(MiniDishScript* tile) {
        ++taps;
        // The tap steps the driver itself, so its frame is charged here rather than through Frame.
        --framesLeft_;
        Tap(driver_, tile);
    }
    // Presses a button once it can be pressed; true when the click reached it.
    bool Press(GameObject* button, long maxFrames = 60 * 5) {
        if (!StepWhile([&] { return !Pressable(button); }, maxFrames)) return false;
        // The click may destroy the button, so it is followed through a reference that can be
        // queried afterwards, not through the raw pointer.
        engine::ObjectRef<GameObject> ref(button);
        const engine::Vec2 centre = button->rect().worldCenter();
        engine::EventSystem::QueuePointerDown(centre);
        engine::EventSystem::QueuePointerUp(centre);
        --framesLeft_;
        driver_.Step(1);
        const auto& click = engine::EventSystem::lastClick();
        // The record of the last click outlives its frame. Without the comparison with the current
        // frame, an earlier click could pass for this one when the press hit nothing.
        if (click.frame != engine::Time::frameCount() || !click.interactable) return false;
        GameObject* handler = click.object.get();
        GameObject* pressed = ref.get();
        // The press may have replaced the scene (retry, next level): it reached the button.
        if (!pressed || !handler) return true;
        // The handler may be a part of the button or an object around it, so either direction of
        // kinship proves the hit.
        return pressed->IsChildOf(handler) || handler->IsChildOf(pressed);
    }

    // ---- the level on screen ----
    GameManager* Session() const {
        GameManager* gm = GameManager::instance;
        return gm && !gm->isDestroying() ? gm : nullptr;
    }
    // Follows the level on screen (a retry or the next level starts afresh).
    bool Sync() {
        // Ready means a living session whose step has an answer and whose dish reports itself
        // ready. The tests run in that order because the later ones read through the session
        // pointer.
        const bool ready = StepWhile(
            [] {
                GameManager* gm = GameManager::instance;
                return !gm || gm->isDestroying() || gm->CurentStep.SecondWord.empty() ||
                       !gm->dishScript->IsDishReady;
            },
            60 * 10);
        if (!ready) return false;
        GameManager* gm = Session();
        // A new scene's session may sit where the old one was: compare by identity.
        if (gm == sessionRef_.get()) return true;
        // From here down, all that was known about the former level is replaced, including which
        // tile stands for which letter.
        session_ = gm;
        sessionRef_ = engine::ObjectRef<GameManager>(gm);
        step_ = gm->CurentStep;
        answer_ = Utf8Text::ToCodePoints(step_.SecondWord);
        presets_.clear();
        for (const auto& p : step_.SettedMiniDishPosition)
            presets_.push_back({static_cast<float>(p.angle), p.index});
        empties_.clear();
        for (int a : step_.EmptyMiniDishPosition) empties_.push_back(static_cast<float>(a));
        // One entry per answer letter, null until the bot lands a tile for it.
        placedBy_.assign(answer_.size(), nullptr);
        const View v = Look();
        const float touch = static_cast<float>(DishGeometry::MinSeparationDegrees());
        const int letters = static_cast<int>(answer_.size());
        // The signed travel of the segments tells which part of the rim passes the landing point,
        // starting from its present angle.
        const RimArc reach = AutoplayPlanner::Reachable(SegmentTravel(step_), v.landingAngle, 2.f);
        plan_ = AutoplayPlanner::Plan(letters, presets_, empties_, touch, reach);
        // The first plan keeps to the reachable arc. If that gives none, the letters are planned
        // over the whole rim; only if this fails too does the step fail.
        if (!plan_) plan_ = AutoplayPlanner::Plan(letters, presets_, empties_, touch);
        return plan_.has_value();
    }
    bool Preset(size_t i) const {
        return std::any_of(presets_.begin(), presets_.end(),
                           [&](const AutoplayPreset& p) { return static_cast<size_t>(p.index) == i; });
    }
    bool Placed(size_t i) const {
        // Presets stand on the rim from the start and have no entry in placedBy_, so they are
        // settled before that list is looked at.
        if (Preset(i)) return true;
        MiniDishScript* md = placedBy_[i];
        const auto& dish = session_->MiniDishsOnDish;
        // A remembered tile counts only while the session still lists it on the dish. A tile taken
        // back by undo therefore becomes unplaced again without any bookkeeping here.
        return md && std::find(dish.begin(), dish.end(), md) != dish.end();
    }
    int Unplaced() const {
        int n = 0;
        for (size_t i = 0; i < answer_.size(); ++i) n += Placed(i) ? 0 : 1;
        return n;
    }
    // Rim angles (dish frame) of what sits on the rim: placed letters, presets, empty tiles.
    std::vector<float> Occupied() const {
        // Starts from the empty tiles and adds the planned slot of each placed letter. The angles
        // come from the plan, not from the tiles' positions on screen, and are in the same frame
        // as the targets of Aim.
        std::vector<float> out = empties_;
        for (size_t i = 0; i < answer_.size(); ++i)
            if (Placed(i)) out.push_back(plan_->slots[i]);
        return out;
    }
    // Steps take this count as a mark before they act, and anything recorded beyond the mark came
    // from what they did. This holds because the bot only appends to the record.
    size_t WindowCount() const { return windows_.size(); }
    bool WindowSince(size_t mark) const { return windows_.size() > mark; }

    // Waits until tiles may be tapped (false when a window came or play never resumed).
    bool WaitPlayable(long maxFrames = 60 * 10) {
        // The wait ends on a new window as well as on resumed play, so the mark is tested again in
        // the result to tell the two apart.
        const size_t mark = WindowCount();
        return StepWhile(
                   [&] {
                       if (WindowSince(mark)) return false;
                       GameManager* gm = Session();
                       if (!gm || !sessionRef_.get() || gm->GameStatus() != GameStatus::Curently) return true;
                       // Even with the session in play, a tile still moving on the grid delays the
                       // next tap.
                       for (MiniDishScript* md : gm->MiniDishsOnGrid)
                           if (md->IsMoving()) return true;
                       return false;
                   },
                   maxFrames) &&
               !WindowSince(mark);
    }

    // Steps until the dish brings one of `targets` under the landing point while play is
    // possible, then taps the tile `pick` chooses for that target (nullptr: not this one).
    template <class Pick>
    bool Aim(const std::vector<float>& targets, Pick pick, long maxFrames) {
        // A window raised while aiming ends the attempt, because it interrupts play.
        const size_t mark = WindowCount();
        float last = 0;
        bool haveLast = false;
        for (long f = 0; f < maxFrames; ++f) {
            if (WindowSince(mark) || !sessionRef_.get()) return false;
            const View v = Look();
            // The dish's turn since the last look, wrapped so that passing 360 does not look like
            // a jump. It is 0 on the first look, and no tap is made without a measured movement.
            const float delta = haveLast ? Wrap180(v.dishAngle - last) : 0.f;
            last = v.dishAngle;
            haveLast = true;
            if (delta != 0.f && v.session->GameStatus() == GameStatus::Curently && !v.gridTiles.empty()) {
                for (size_t t = 0; t < targets.size(); ++t) {
                    // A place on the rim is under the landing point when the dish angle plus its
                    // own angle equals the landing angle. With the landing point at 270 and a
                    // target at 90, the tap is due at a dish angle of 180.
                    const float error = Wrap180(v.dishAngle - (v.landingAngle - targets[t]));
                    // The window is half of one frame's turn to each side, so a dish moving 3
                    // degrees a frame is caught within 1.5 degrees and no place slips through
                    // between two frames. The floor of 0.25 degrees serves a slowly turning dish.
                    if (std::fabs(error) > std::max(std::fabs(delta) * 0.5f, 0.25f)) continue;
                    // `pick` is asked only when its target is due, so what it records, as LandNext
                    // does, belongs to a tap that follows at once.
                    if (MiniDishScript* tile = pick(v, t)) {
                        TapTile(tile);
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
        // All the letters still missing are targets together, so the one whose place comes round
        // first is landed. That saves turns and means tiles do not land in the order of the
        // answer.
        std::vector<float> targets;
        std::vector<size_t> positions;
        for (size_t i = 0; i < answer_.size(); ++i)
            if (!Placed(i)) {
                targets.push_back(plan_->slots[i]);
                positions.push_back(i);
            }
        // Nothing is left to land. Callers take this as a failure to land, and Win goes on to wait
        // for its window.
        if (targets.empty()) return false;
        return Aim(
            targets,
            [&](const View& v, size_t t) -> MiniDishScript* {
                const size_t i = positions[t];
                MiniDishScript* tile = GridTile(v, answer_[i]);
                // Remembers which tile was sent for this letter; Placed counts it once the session
                // lists it on the dish.
                if (tile) placedBy_[i] = tile;
                return tile;
            },
            60L * 120);
    }

    bool WaitForWindow(std::initializer_list<const char*> names, size_t mark, long maxFrames) {
        // The search starts at `mark`, not at the present end, so a window that opened between the
        // action and this call is found at once.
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
        // Returns true when a store was open, which means that the price could not be paid;
        // callers treat the aid as not received.
        StoreWindows* store = StoreWindows::instance;
        if (!IsOpen(store)) return false;
        Press(ObjectOf(store->CloseButton));
        // Waits up to three seconds' worth of 60 frames each for the window to go, so the next
        // step does not find it still on top.
        StepWhile([&] { return IsOpen(StoreWindows::instance); }, 60 * 3);
        return true;
    }

    // Answers the message box on screen: OK, or cancel for a try-again box.
    bool AnswerMessageBox() {
        // Waits for the box to appear, presses, and waits for it to go. A try-again box is
        // cancelled, since trying again could bring back the same box, and boxes with other
        // choices are answered with No.
        if (!StepWhile([] { return !MessageBox::IsShowing(); }, 60 * 3)) return false;
        MessageBox* box = MessageBox::instance;
        if (!box) return false;
        GameObject* button = box->buttons == MessageBox::MsgButtons::TryCancel ? box->Cancel
                             : box->buttons == MessageBox::MsgButtons::OK       ? box->OK
                                                                                 : box->No;
        if (!Press(button, 60 * 3)) return false;
        return StepWhile([] { return MessageBox::IsShowing(); }, 60 * 3);
    }

    // ---- steps ----
    bool Win() {
        // Letters are landed one by one until any window opens. When that is a loss window, the
        // wait below does not find a winner's window and the step fails.
        const size_t mark = WindowCount();
        while (!WindowSince(mark)) {
            if (!WaitPlayable()) break;
            if (!LandNext()) break;
        }
        if (!WaitForWindow({"WinnerWindowManager", "ChallengeWinnerWindowManager"}, mark, 60 * 5)) return false;
        // Lets the win sequence and the coin grant finish, so that a following step or the result
        // sees their final state.
        Settle();
        return true;
    }

    bool Idle() {
        if (!WaitPlayable()) return false;
        // Marked before any tile is landed, so a window raised on the way counts as well.
        const size_t mark = WindowCount();
        if (!LandForChance()) return false;
        // If the landings for the chance did not start the timer, or none were needed, one more
        // tile is landed to get it going.
        if (!session_->IsTimerStarted && !LandNext()) return false;
        Frames(1);
        if (!session_->IsTimerStarted) return false;  // an untimed level never runs out
        // Running out of time can take as long as the level allows, so this wait may use all that
        // is left of the budget.
        return WaitForWindow({"ChanceWindowManager", "LossWindowManager", "MDBWindowManager"}, mark,
                             framesLeft_);
    }

    // Lands tiles until a loss now would be offered a second chance (more than half
    // the answer and one on the dish, counting `extra` tiles still to come), when
    // the answer is long enough for one and a tile is left to lose with.
    bool LandForChance(int extra = 0) {
        // For 6 letters the loop runs while the dish holds at most 6 / 2 + 1 = 4 tiles and so aims
        // for 5, or for 4 when `extra` is 1. Answers under 4 letters are left alone.
        const int letters = static_cast<int>(answer_.size());
        if (letters < 4) return true;
        // Two letters must remain unplaced before each landing, so this loop cannot complete the
        // answer and win by accident, and the grid keeps a tile for the loss.
        while (static_cast<int>(session_->MiniDishsOnDish.size()) + extra <= letters / 2 + 1 && Unplaced() >= 2 &&
               session_->MiniDishsOnGrid.size() >= 2)
            if (!WaitPlayable() || !LandNext()) return false;
        return true;
    }

    bool Collide() {
        if (!WaitPlayable()) return false;
        const size_t mark = WindowCount();
        // The 1 stands for the tile about to be thrown away on an occupied place.
        if (!LandForChance(1)) return false;
        // A collision needs something to hit. On a rim without empty tiles, presets or placed
        // letters, one letter is landed first.
        if (Occupied().empty() && (!WaitPlayable() || !LandNext())) return false;
        if (Unplaced() == 0 || !WaitPlayable()) return false;
        // Aims at taken places on purpose, so which letter is thrown makes no difference.
        if (!Aim(Occupied(), [](const View& v, size_t) { return v.gridTiles.front(); }, 60L * 120)) return false;
        // A broken tile proves that the collision took place; a tap that landed beside its target
        // fails the step here.
        if (session_->BrokenMiniDishes.empty()) return false;
        return WaitForWindow({"ChanceWindowManager", "LossWindowManager", "MDBWindowManager"}, mark, 60 * 5);
    }

    bool Help() {
        if (!WaitPlayable()) return false;
        const int before = session_->HelpCount;
        if (!Press(ObjectOf(session_->HelpWordButton))) return false;
        // Either the count goes up or the store opens because the help could not be paid for.
        // Whichever comes first ends this short wait, and the lines below tell them apart.
        StepWhile([&] { return session_->HelpCount == before && !IsOpen(StoreWindows::instance); }, 30);
        if (CloseStoreIfOpen()) return false;
        return session_->HelpCount == before + 1;
    }

    bool Undo() {
        if (!WaitPlayable()) return false;
        // Only the last tile on the dish matters here, and a preset at that position cannot be
        // taken back.
        auto undoable = [&] {
            const auto& dish = session_->MiniDishsOnDish;
            return !dish.empty() && !dish.back()->IsPressetedMD;
        };
        // Lands a tile when there is none to undo, provided two letters are missing: landing the
        // only missing one would finish the level.
        if (!undoable() && (Unplaced() < 2 || !LandNext() || !WaitPlayable())) return false;
        if (!undoable()) return false;
        // Kept from before the press, since success is judged by this very tile returning to the
        // grid.
        MiniDishScript* tile = session_->MiniDishsOnDish.back();
        if (!Press(ObjectOf(session_->UndoButton))) return false;
        if (CloseStoreIfOpen()) return false;
        StepWhile(
            [&] {
                // The tile must be listed on the grid again and the session back in play, so that
                // the next step can tap.
                const auto& grid = session_->MiniDishsOnGrid;
                return std::find(grid.begin(), grid.end(), tile) == grid.end() ||
                       session_->GameStatus() != GameStatus::Curently;
            },
            60 * 3);
        // Looked up afresh, because the wait may also have ended on its frame limit.
        const auto& grid = session_->MiniDishsOnGrid;
        return std::find(grid.begin(), grid.end(), tile) != grid.end();
    }

    bool Reset() {
        if (!WaitPlayable()) return false;
        // There is nothing to reset before the timer runs, so a tile is landed first, again only
        // if this cannot complete the answer.
        if (!session_->IsTimerStarted && (Unplaced() < 2 || !LandNext() || !WaitPlayable())) return false;
        if (!session_->IsTimerStarted) return false;
        CoinManager* wallet = CoinManager::instance;
        const int coins = wallet ? wallet->AvailableCoin() : 0;
        if (!Press(ObjectOf(session_->ResetTimerButton))) return false;
        if (CloseStoreIfOpen()) return false;
        // The reset must either have been free or have cost exactly ResetTimerCoin. The available
        // amount is compared, as it can differ from the stored coins while a change is pending.
        const bool charged = GameWindows::IsHelpEnabeled() ||
                             (wallet && wallet->AvailableCoin() == coins - GameData::ResetTimerCoin);
        // A reset timer also shows in the star count, which has to be back at three.
        return charged && session_->starCountUntilNow == 3;
    }

    bool Shuffle() {
        if (!WaitPlayable()) return false;
        std::vector<std::pair<MiniDishScript*, int>> before;
        // Records where each tile stood, to compare after the shuffle. With fewer than two tiles
        // no exchange is possible, so the step fails before pressing.
        for (MiniDishScript* md : session_->MiniDishsOnGrid) before.push_back({md, md->gridPointIndex});
        if (before.size() < 2) return false;
        // The session is not asked for this button: it is looked up by name among the children of
        // the help button's parent.
        if (!Press(ObjectOf(session_->HelpWordButton->gameObject()->parent()->Find("ReshuffleButton")))) return false;
        if (!WaitPlayable()) return false;
        // One tile on another grid point is enough; a shuffle may leave others where they were.
        return std::any_of(before.begin(), before.end(),
                           [](const auto& p) { return p.first->gridPointIndex != p.second; });
    }

    ChanceWindowManager* ChanceWindow() {
        // The instance is read again after the wait, so a window that closed in the meantime comes
        // back as null.
        StepWhile([] { return !IsOpen(ChanceWindowManager::instance); }, 60 * 5);
        return IsOpen(ChanceWindowManager::instance) ? ChanceWindowManager::instance : nullptr;
    }

    // After a chance decision: back in play (true) or the level went on to another window.
    bool Resumed(size_t mark) {
        StepWhile(
            [&] {
                if (WindowSince(mark)) return false;
                // A box on screen would hold the game up for good, so it is answered from inside
                // the wait. The frames spent on that count against the budget but not against this
                // loop's limit.
                if (MessageBox::IsShowing()) AnswerMessageBox();
                return !(session_->GameStatus() == GameStatus::Curently && !session_->isStopGameTimer);
            },
            60 * 10);
        // All conditions are tested again, since the wait also ends on a window or on its limit.
        // The stopped timer matters too: the status alone can say in play while time stands still.
        return !WindowSince(mark) && session_->GameStatus() == GameStatus::Curently && !session_->isStopGameTimer;
    }

    bool ChancePay() {
        ChanceWindowManager* w = ChanceWindow();
        if (!w) return false;
        // Marked after the chance window itself was recorded, so only what follows the decision
        // counts.
        const size_t mark = WindowCount();
        if (!Press(ObjectOf(w->ResumeButton))) return false;
        Frames(1);
        if (CloseStoreIfOpen()) {
            // Waits for the loss that follows a refused payment, so the result reports it as the
            // last window. The step has failed either way.
            WaitForWindow({"LossWindowManager"}, mark, 60 * 3);
            return false;
        }
        return Resumed(mark);
    }

    bool ChanceAd() {
        ChanceWindowManager* w = ChanceWindow();
        if (!w) return false;
        const size_t mark = WindowCount();
        if (!Press(ObjectOf(w->VideoButton))) return false;
        // Watched: play goes on; otherwise the message box, then the loss.
        if (Resumed(mark)) return true;
        // Both outcomes complete the step. A loss window that already ended the wait in Resumed
        // lies behind the mark and is found here at once.
        return WaitForWindow({"LossWindowManager"}, mark, 60 * 5);
    }

    bool ChanceDecline() {
        ChanceWindowManager* w = ChanceWindow();
        if (!w) return false;
        const size_t mark = WindowCount();
        if (!Press(ObjectOf(w->CloseButton))) return false;
        return WaitForWindow({"LossWindowManager"}, mark, 60 * 5);
    }

    // Try again or next level on the open result window; then the new level's play.
    bool Leave(bool retry) {
        GameObject* button = nullptr;
        StepWhile(
            [&] {
                // Looked up anew on each frame, because the window may open only after several
                // frames and must not leave a button from an earlier look. The third window offers
                // a retry only, so for the next level it is passed over.
                button = nullptr;
                if (WinnerWindowManager* w = WinnerWindowManager::instance; IsOpen(w))
                    button = ObjectOf(retry ? w->TryAgain : w->NextLevel);
                else if (LossWindowManager* l = LossWindowManager::instance; IsOpen(l))
                    button = ObjectOf(retry ? l->TryAgainButton : l->NextLevelButton);
                else if (MDBWindowManager* m = MDBWindowManager::instance; retry && IsOpen(m))
                    button = ObjectOf(m->TryAgainButton);
                return !(button && Pressable(button));
            },
            60 * 10);
        if (!button) return false;
        if (!Press(button)) return false;
        // The old session has to be gone, seen by its reference turning null, and a new one has to
        // be in play. Without the first test, the session being left could satisfy the others.
        // Sync then plans for the new level.
        const bool loaded = StepWhile(
            [&] {
                GameManager* gm = GameManager::instance;
                return !gm || sessionRef_.get() || gm->GameStatus() != GameStatus::Curently;
            },
            60 * 10);
        return loaded && Sync();
    }

    engine::HeadlessDriver& driver_;
    // Shared by all steps of the run and not refilled between them.
    long framesLeft_;
    int listener_ = 0;
    // Only ever appended to, across retries and further levels, so marks stay valid and the last
    // entry is how the run ended.
    std::vector<WindowRequest> windows_;

    // Plain pointer for quick access, set together with the reference below. The reference is what
    // tells whether the session still exists.
    GameManager* session_ = nullptr;
    engine::ObjectRef<GameManager> sessionRef_;
    Step step_;
    std::u32string answer_;
    std::vector<AutoplayPreset> presets_;
    std::vector<float> empties_;
    // Indexed by position in the answer, like the slots of the plan. Entries are compared with the
    // dish's list before they count.
    std::vector<MiniDishScript*> placedBy_;
    std::optional<AutoplayPlan> plan_;
};

std::uintmax_t FileSize(const std::filesystem::path& path) {
    // A missing or unreadable file counts as size 0, so a log created during the run is read from
    // its beginning.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    return ec ? 0 : size;
}

std::vector<std::string> EventsSince(const std::filesystem::path& path, std::uintmax_t offset) {
    std::vector<std::string> out;
    // Binary mode keeps the byte offset exact on platforms that translate line ends.
    std::ifstream in(path, std::ios::binary);
    if (!in) return out;
    if (FileSize(path) < offset) offset = 0;  // rotated meanwhile
    in.seekg(static_cast<std::streamoff>(offset));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // Parsing without exceptions gives a discarded value for a damaged or half-written line.
        // It is not an object, so the line is skipped and the rest are still read.
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("event") && j["event"].is_string()) out.push_back(j["event"]);
    }
    return out;
}

}  // namespace

bool Autoplay::TapAtRimAngle(engine::HeadlessDriver& driver, char32_t letter, float rimAngle, int maxFrames) {
    // The same timing rule as the bot's Aim, for a caller's own angle and without a plan. It does
    // not watch for windows: while play is interrupted or the tile is missing, it keeps stepping
    // until maxFrames is used up.
    float last = 0;
    bool haveLast = false;
    for (int frame = 0; frame < maxFrames; ++frame) {
        View v = Look();
        if (v.session) {
            // Skipped on the first look, which has no earlier angle to measure the turn against.
            const float delta = haveLast ? Wrap180(v.dishAngle - last) : 0.f;
            last = v.dishAngle;
            haveLast = true;
            const float error = Wrap180(v.dishAngle - (v.landingAngle - rimAngle));
            const bool due = delta != 0.f && std::fabs(error) <= std::max(std::fabs(delta) * 0.5f, 0.25f);
            MiniDishScript* tile = GridTile(v, letter);
            if (due && tile && v.session->GameStatus() == GameStatus::Curently) {
                Tap(driver, tile);
                return true;
            }
        }
        driver.Step(1);
    }
    return false;
}

bool Autoplay::TapNow(engine::HeadlessDriver& driver, char32_t letter, int maxFrames) {
    // Taps as soon as play allows, wherever the dish stands; a letter of 0 takes any tile on the
    // grid. Each failed look costs one frame.
    for (int frame = 0; frame < maxFrames; ++frame) {
        View v = Look();
        MiniDishScript* tile = v.session ? GridTile(v, letter) : nullptr;
        if (tile && v.session->GameStatus() == GameStatus::Curently) {
            Tap(driver, tile);
            return true;
        }
        driver.Step(1);
    }
    return false;
}

const std::vector<std::string>& Autoplay::StepNames() { return kSteps; }

std::vector<std::string> Autoplay::ParsePlan(const std::string& plan) {
    std::vector<std::string> steps;
    std::stringstream in(plan);
    std::string step;
    // Names must match exactly, without blanks around the commas: the second part of "win, next"
    // is refused. An empty part in front or in the middle is refused as an unknown step.
    while (std::getline(in, step, ',')) {
        if (std::find(kSteps.begin(), kSteps.end(), step) == kSteps.end())
            throw std::invalid_argument("unknown autoplay step \"" + step + "\"");
        steps.push_back(step);
    }
    // getline yields no empty part after a final comma, so "win," would otherwise pass as "win".
    // An empty plan yields no steps at all.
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
    // The ordered variant writes the keys in the order they are set here, so the output keeps a
    // stable layout.
    nlohmann::ordered_json j;
    j["level"] = level;
    j["season"] = season;
    j["mode"] = mode;
    j["result"] = result;
    j["status"] = status;
    j["stars"] = stars;
    j["coins"] = coins;
    // Rounded to milliseconds: 12.34567 becomes 12.346.
    j["seconds"] = std::round(seconds * 1000.0) / 1000.0;
    j["taps"] = taps;
    j["brokenTiles"] = brokenTiles;
    j["badges"] = badges;
    j["window"] = window;
    j["events"] = events;
    j["failedStep"] = failedStep;
    j["aimReached"] = aimReached;
    return j.dump();
}

AutoplayResult Autoplay::Play(const AutoplayOptions& options) {
    // Parsed before anything is loaded, so a bad plan throws without touching the game.
    const std::vector<std::string> steps = ParsePlan(options.mode);

    StepClass::DBDataset();  // a missing or damaged database fails here, with its reader's error
    const int season = SeasonOf(options.level);
    // Outside the catalogue: the catalogue's own error.
    StepClass::GetStep(season == 0 ? 1 : season, options.level);

    AutoplayResult result;
    result.mode = options.mode;

    // The bot skips the preloader, so it starts the analytics service as start-up
    // does (the service is the local event log in the data folder).
    FirebaseManager::FirebaseManagerInitialized = true;
    const std::filesystem::path eventLog = AnalyticsEventLog::Path();
    // Taken before play starts; what the log holds beyond this size at the end are the events of
    // this run.
    const std::uintmax_t eventOffset = FileSize(eventLog);

    engine::HeadlessDriver driver(options.frameSeconds);
    // Seeded before the scene loads, so random choices made while the level is being set up follow
    // the seed too.
    engine::Random::InitState(options.seed);
    MainScene::Register();
    // Requests left from an earlier run are dropped before the bot starts to listen.
    GameWindows::ClearRequests();
    Bot bot(driver, options);

    // Open the level as the level map does (a locked level too: this is a developer's tool).
    const std::string name = LevelProfile::LevelName(options.level);
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level) throw std::runtime_error("the level profile has no \"" + name + "\"");
    // The hook sends scene changes to this run's driver, and it has to be in place before
    // OpenLevel. A level without a scene name gets the main scene.
    LevelProfileStore::SetLoadSceneHook(
        [&driver](const LevelProfileLevel& l) { driver.LoadScene(l.scene.empty() ? "MainScene" : l.scene); });
    GameManager::OpenLevel(*level);
    if (options.beforePlay) options.beforePlay(driver);
    // Read after `beforePlay`, so frames run by that callback are not counted in the reported
    // seconds.
    const double startTime = driver.time();

    bool ok = true;
    // Steps build on one another, so the first failure ends the plan. What follows still reports
    // the state reached.
    for (const std::string& step : steps) {
        if (bot.RunStep(step)) continue;
        ok = false;
        result.failedStep = step;
        break;
    }
    // Also needed after a failed step: coins in flight or pending commits would otherwise make the
    // reported amount depend on the frame in which the plan stopped.
    bot.Settle();

    result.taps = bot.taps;
    result.seconds = driver.time() - startTime;
    if (GameManager* session = GameManager::instance) {
        result.status = std::string(ToString(session->GameStatus()));
        result.stars = session->starCountUntilNow;
        result.brokenTiles = static_cast<int>(session->BrokenMiniDishes.size());
        // Counts the tiles whose help image is switched on at the end.
        for (MiniDishScript* md : session->AllActiveMiniDishsOnGame)
            if (md->HellpImage && md->HellpImage->gameObject()->activeSelf()) ++result.badges;
        // After a `next` step the session shows another level than the one asked for, so the
        // number comes from the session and the options are only the fallback.
        const LevelProfileLevel* shown = LevelProfileStore::FindLevel(session->currentLevelName);
        result.level = shown ? std::stoi(shown->argument) : options.level;
        result.season = session->SeasonNumber();
    } else {
        result.level = options.level;
        result.season = season;
    }
    if (!bot.windows().empty()) {
        // The last window decides, so a chance window followed by a win counts as a win. For any
        // window other than the two winners' the loss type gives the word, with TimeOut for
        // everything but a broken tile.
        const WindowRequest& last = bot.windows().back();
        result.window = last.window;
        if (last.window == "WinnerWindowManager" || last.window == "ChallengeWinnerWindowManager")
            result.result = "Win";
        else
            result.result = last.lossType == LossType::BrokingMD ? "MiniDishBroke" : "TimeOut";
    } else {
        // No window was recorded, so the level is still open and its status stands in; this is
        // empty when there is no session.
        result.result = result.status;
    }
    // Without a wallet in the scene the stored amount is read instead.
    result.coins = CoinManager::instance ? CoinManager::instance->Coin()
                                         : SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, 0);
    result.aimReached = ok;
    SecurePlayerPrefs::Save();
    result.events = EventsSince(eventLog, eventOffset);
    // Called while the driver and its scene are still alive, so the callback can look at the final
    // screen.
    if (options.afterOutcome) options.afterOutcome(driver);
    return result;
}

int Autoplay::Run(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    try {
        // Checked separately from Play, so that a mistyped plan gets its own exit code, 2, and the
        // list of valid steps. Failures while playing give 1.
        ParsePlan(options.mode);
    } catch (const std::invalid_argument& e) {
        err << "zerafin: --autoplay: " << e.what() << "; steps are";
        for (const auto& s : kSteps) err << " " << s;
        err << "\n";
        return 2;
    }
    try {
        const AutoplayResult r = Play(options);
        out << r.ToJson() << "\n";
        // A plan that was not completed still prints its JSON; the exit code alone turns to 1.
        return r.aimReached ? 0 : 1;
    } catch (const std::exception& e) {
        std::string message = e.what();
        // Keeps the error on a single line even when the message has several.
        std::replace(message.begin(), message.end(), '\n', ' ');
        err << "zerafin: level " << options.level << ": " << message << "\n";
        return 1;
    }
}
