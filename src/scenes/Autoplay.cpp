#include "scenes/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "ads_analytics/FirebaseManager.h"
#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/ui/EventSystem.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameWindows.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/catalogue/DishGeometry.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "scenes/AutoplayPlanner.h"
#include "scenes/MainScene.h"

namespace {

using LPK = Enums::LevelPropertyKey;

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

// What the bot sees of the level.
struct View {
    GameManager* session = nullptr;
    float dishAngle = 0;      // the turning container's angle
    float landingAngle = 270;  // rim angle of the landing point
    std::vector<MiniDishScript*> gridTiles;  // standing on the grid, ready
};

View Look() {
    View v;
    v.session = GameManager::instance;
    if (!v.session) return v;
    DishScript* dish = v.session->dishScript;
    v.dishAngle = dish->MiniDishsSettedPool->rect().localRotation();
    const engine::Vec2 d = dish->MiniDishTargetTransform->position().xy() - dish->Center();
    v.landingAngle = AutoplayPlanner::Wrap360(std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg);
    for (engine::GameObject* child : v.session->MDObjectPool->children()) {
        auto* md = child->GetComponent<MiniDishScript>();
        if (md && child->activeInHierarchy() && md->IsReadyToTap && !md->IsMoving()) v.gridTiles.push_back(md);
    }
    return v;
}

void Tap(engine::HeadlessDriver& driver, MiniDishScript* tile) {
    const engine::Vec2 at = tile->rect()->worldCenter();
    engine::EventSystem::QueuePointerDown(at);
    engine::EventSystem::QueuePointerUp(at);
    driver.Step(1);
}

MiniDishScript* GridTile(const View& v, char32_t letter) {
    for (MiniDishScript* md : v.gridTiles)
        if (letter == 0 || md->Char() == letter) return md;
    return nullptr;
}

}  // namespace

bool Autoplay::TapAtRimAngle(engine::HeadlessDriver& driver, char32_t letter, float rimAngle, int maxFrames) {
    float last = 0;
    bool haveLast = false;
    for (int frame = 0; frame < maxFrames; ++frame) {
        View v = Look();
        if (v.session) {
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

bool Autoplay::IsMode(const std::string& mode) { return mode == "win" || mode == "idle" || mode == "collide"; }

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
    j["aimReached"] = aimReached;
    return j.dump();
}

AutoplayResult Autoplay::Play(const AutoplayOptions& options) {
    if (!IsMode(options.mode)) throw std::invalid_argument("unknown autoplay mode \"" + options.mode + "\"");

    StepClass::DBDataset();  // a missing or damaged database fails here, with its reader's error
    const int season = SeasonOf(options.level);
    // Outside the catalogue: the catalogue's own error.
    const Step step = StepClass::GetStep(season == 0 ? 1 : season, options.level);

    AutoplayResult result;
    result.level = options.level;
    result.season = season;
    result.mode = options.mode;

    // The bot skips the preloader, so it starts the analytics service as start-up
    // does (the service is the local event log in the data folder).
    FirebaseManager::FirebaseManagerInitialized = true;

    engine::HeadlessDriver driver(options.frameSeconds);
    engine::Random::InitState(options.seed);
    MainScene::Register();
    GameWindows::ClearRequests();
    std::optional<WindowRequest> outcome;
    const int listener = GameWindows::AddListener([&](const WindowRequest& r) {
        if (!outcome && r.window != "RateUsWindowManager") outcome = r;
    });

    // Open the level as the level map does (a locked level too: this is a developer's tool).
    const std::string name = LevelProfile::LevelName(options.level);
    const LevelProfileLevel* level = LevelProfileStore::FindLevel(name);
    if (!level) throw std::runtime_error("the level profile has no \"" + name + "\"");
    const bool first = level->GetBool(LPK::isFirstLoading, true);
    GameManager::CurentLevelIsFirst = first;
    if (level->completed) {
        GameAnalytics::StartLevel(level->group, name, LevelStartType::OpenOldLevel);
    } else if (first) {
        GameAnalytics::StartLevel(level->group, name, LevelStartType::OpenNewLevel);
        LevelProfileStore::SetBool(name, LPK::isFirstLoading, false);
    } else {
        GameAnalytics::StartLevel(level->group, name, LevelStartType::OpenNewLevelInOtherTime);
    }
    LevelProfileStore::SetLoadSceneHook(
        [&driver](const LevelProfileLevel& l) { driver.LoadScene(l.scene.empty() ? "MainScene" : l.scene); });
    LevelProfileStore::LoadLevel(name);
    const double startTime = driver.time();

    // The plan: where each answer letter goes on the rim.
    const int letters = static_cast<int>(Utf8Text::Length(step.SecondWord));
    std::vector<AutoplayPreset> presets;
    for (const auto& p : step.SettedMiniDishPosition) presets.push_back({static_cast<float>(p.angle), p.index});
    std::vector<float> empties;
    for (int a : step.EmptyMiniDishPosition) empties.push_back(static_cast<float>(a));
    const std::u32string answer = Utf8Text::ToCodePoints(step.SecondWord);
    const float touch = static_cast<float>(DishGeometry::MinSeparationDegrees());

    std::optional<AutoplayPlan> plan;
    std::vector<bool> placed(static_cast<size_t>(letters), false);
    for (const auto& p : presets) placed[static_cast<size_t>(p.index)] = true;
    float lastAngle = 0;
    bool haveLast = false;
    int collideTaps = 0;

    const int maxFrames = static_cast<int>(options.maxSeconds / options.frameSeconds);
    for (int frame = 0; frame < maxFrames && !outcome; ++frame) {
        View v = Look();
        if (!v.session) {
            driver.Step(1);
            continue;
        }
        const float delta = haveLast ? Wrap180(v.dishAngle - lastAngle) : 0.f;
        lastAngle = v.dishAngle;
        haveLast = true;
        // The dish reaches `target` (a rim angle in its own frame) under the landing
        // point in this frame, to within half a frame's turn.
        auto due = [&](float target) {
            const float error = Wrap180(v.dishAngle - (v.landingAngle - target));
            return std::fabs(error) <= std::max(std::fabs(delta) * 0.5f, 0.25f) && delta != 0.f;
        };
        const bool canTap = v.session->GameStatus() == GameStatus::Curently && !v.gridTiles.empty();
        if (!plan && v.session->dishScript->IsDishReady) {
            const RimArc reach = AutoplayPlanner::Reachable(SegmentTravel(step), v.landingAngle, 2.f);
            plan = AutoplayPlanner::Plan(letters, presets, empties, touch, reach);
            if (!plan) plan = AutoplayPlanner::Plan(letters, presets, empties, touch);
        }

        MiniDishScript* tapTile = nullptr;
        if (canTap && options.mode == "collide") {
            if (collideTaps == 0) {
                // Aim at something already on the rim, else tap now and again at once.
                std::vector<float> targets = empties;
                for (const auto& p : presets) targets.push_back(p.angle);
                bool go = targets.empty();
                for (float t : targets) go = go || due(t);
                if (go) tapTile = v.gridTiles.front();
            } else {
                tapTile = v.gridTiles.front();
            }
            if (tapTile) ++collideTaps;
        } else if (canTap && plan && (options.mode == "win" || (options.mode == "idle" && result.taps == 0))) {
            for (int i = 0; i < letters && !tapTile; ++i) {
                if (placed[static_cast<size_t>(i)] || !due(plan->slots[static_cast<size_t>(i)])) continue;
                for (MiniDishScript* md : v.gridTiles)
                    if (md->Char() == answer[static_cast<size_t>(i)]) {
                        tapTile = md;
                        placed[static_cast<size_t>(i)] = true;
                        break;
                    }
            }
        }
        if (tapTile) {
            ++result.taps;
            Tap(driver, tapTile);
        } else {
            driver.Step(1);
        }
    }
    GameWindows::RemoveListener(listener);

    GameManager* session = GameManager::instance;
    result.seconds = driver.time() - startTime;
    if (session) {
        result.status = std::string(ToString(session->GameStatus()));
        result.stars = session->starCountUntilNow;
        result.brokenTiles = static_cast<int>(session->BrokenMiniDishes.size());
    }
    if (outcome) {
        if (outcome->window == "WinnerWindowManager" || outcome->window == "ChallengeWinnerWindowManager")
            result.result = "Win";
        else
            result.result = outcome->lossType == LossType::BrokingMD ? "MiniDishBroke" : "TimeOut";
    } else {
        result.result = result.status;
    }
    result.coins = SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, 0);
    const std::string aim = options.mode == "win" ? "Win" : options.mode == "idle" ? "TimeOut" : "MiniDishBroke";
    result.aimReached = result.result == aim;
    SecurePlayerPrefs::Save();
    if (options.afterOutcome) options.afterOutcome(driver);
    return result;
}

int Autoplay::Run(const AutoplayOptions& options, std::ostream& out, std::ostream& err) {
    if (!IsMode(options.mode)) {
        err << "zerafin: --autoplay takes win, idle or collide, not \"" << options.mode << "\"\n";
        return 2;
    }
    try {
        const AutoplayResult r = Play(options);
        out << r.ToJson() << "\n";
        return r.aimReached ? 0 : 1;
    } catch (const std::exception& e) {
        std::string message = e.what();
        std::replace(message.begin(), message.end(), '\n', ' ');
        err << "zerafin: level " << options.level << ": " << message << "\n";
        return 1;
    }
}
