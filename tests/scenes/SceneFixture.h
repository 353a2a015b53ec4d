/*
 * Builds small level catalogues, passes them through the game's own encrypt-and-load path and
 * plays a level on the headless driver. SetUp gives a test its own folder, an in-memory store and
 * cleared static state. UseCatalogue then installs the steps with a matching level profile, and
 * Open loads one level and waits until it is in play. Within this fixture driver() is valid only
 * once Open has run, so LandAt and WaitForWindow come after it. Level profile, catalogue and
 * GameManager flags are static and outlive a test, so they are reset around it.
 */
#pragma once
// A level scene on the headless engine over a small fixture catalogue (or the shipped
// one), with the player's data in memory and the analytics log in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "autoplay/Autoplay.h"
#include "engine/core/Time.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "persistence/Cryptography.h"
#include "persistence/Enums.h"
#include "persistence/LevelProfileStore.h"
#include "persistence/SecurePlayerPrefs.h"
#include "persistence/ZipClass.h"
#include "puzzle/DishScript.h"
#include "puzzle/GameManager.h"
#include "puzzle/GameWindows.h"
#include "puzzle/MiniDishScript.h"
#include "puzzle/catalogue/StepClass.h"
#include "puzzle/catalogue/Utf8Text.h"
#include "scenes/MainScene.h"

namespace scenetest {

inline RotateCurve Segment(RotationDir dir, std::vector<std::pair<float, float>> keys) {
    RotateCurve c;
    c.rotationDir = dir;
    for (auto [t, v] : keys) {
        CurveKeyframe k;
        k.time = t;
        k.value = v;
        c.animationCurve.keys.push_back(k);
    }
    return c;
}

// Season and level count from 0 here, while Open counts levels from 1: level number 2 of season 0
// is opened with Open(3).
inline Step MakeStep(int season, int level, const std::string& answer, float time = 3.f) {
    Step s;
    s.Type = StepType::Motaradef;
    s.FirstWord = "آغاز";
    s.SecondWord = answer;
    s.SecondWordSpaced = answer;
    s.SeassonNumber = season;
    s.LevelNumber = level;
    s.Time = time;
    s.RotateCurves = {Segment(RotationDir::Left, {{0.f, 1.f}, {1.f, 1.f}})};
    return s;
}

// Answers of three, four and six letters for fixture levels.
inline const std::string kThree = "صلح";
// The lengths are in letters, not bytes: this word has four letters but eight bytes in UTF-8, so
// letters are picked with LetterAt and not by indexing the string.
inline const std::string kFour = "کتاب";
inline const std::string kSix = "دانشجو";

// Season 0 starts with two untimed levels, so fixture levels to play sit at 3 and on.
inline std::vector<Step> WithLeadIn(std::vector<Step> tail) {
    std::vector<Step> steps = {MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه")};
    for (size_t i = 0; i < tail.size(); ++i) {
        // Whatever season and level the caller gave are overwritten, which is why tests pass 0, 0.
        // The first tail step gets level number 2 and is opened with Open(3), the second gets 3
        // and is opened with Open(4).
        tail[i].SeassonNumber = 0;
        tail[i].LevelNumber = static_cast<int>(i) + 2;
        steps.push_back(tail[i]);
    }
    return steps;
}

// Counts i in code points from 0 and does not check it, so i must be below the number of letters
// in the word.
inline char32_t LetterAt(const std::string& word, int i) {
    return Utf8Text::ToCodePoints(word)[static_cast<size_t>(i)];
}

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // The random number keeps test processes that run at the same time out of each other's
        // folder.
        dir_ = std::filesystem::temp_directory_path() / ("zerafin_scene_" + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        engine::Log::SetQuiet(true);
        engine::Application::SetPersistentDataPath(dir_);
        // Settings come before the cryptography setup, which is configured from them; UseCatalogue
        // later encrypts with that setup.
        engine::Settings::Load(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "content" / "settings.json");
        Cryptography::ConfigureFromSettings();
        engine::Resources::SetRoot(ZERAFIN_TEST_ASSETS_DIR);
        // A fixture that needs a store on disk opens it after this SetUp and must call QuietStore
        // again, because the flags set below go to the in-memory store.
        engine::PlayerPrefs::OpenInMemory();
        LevelProfileStore::SetConfiguration(std::nullopt);
        LevelProfileStore::Unload();
        StepClass::Reset();
        // Statics keep their values between tests of one process, so a first-level flag or gift
        // count from an earlier test would otherwise leak into this one.
        GameManager::CurentLevelIsFirst = false;
        GameManager::lastOpendLevel.clear();
        GameManager::isFirstChanseWindows = false;
        GameManager::LastChallangeIsLoss = false;
        GameManager::GettedGiftByUserCount = 0;
        Enums::isNewSeassonUnlocking = false;
        GameWindows::ClearRequests();
        QuietStore();
        MainScene::Register();
    }

    // No rating prompt and no lesson in the middle of a test.
    static void QuietStore() {
        SecurePlayerPrefs::SetBool(Enums::SPPKey::UserRated, true);
        for (Enums::SPPKey k : {Enums::SPPKey::IsHelpShow1, Enums::SPPKey::IsHelpShow2, Enums::SPPKey::IsHelpShow3,
                                Enums::SPPKey::IsHelpShow5, Enums::SPPKey::IsHelpShowGift})
            SecurePlayerPrefs::SetBool(k, true);
    }

    void TearDown() override {
        // The driver goes first, while the catalogue, the level profile and the store its scene
        // may use are still in place.
        driver_.reset();
        LevelProfileStore::Unload();
        LevelProfileStore::SetConfiguration(std::nullopt);
        StepClass::Reset();
        engine::PlayerPrefs::Close();
        // With an error code remove_all reports a failed cleanup here instead of throwing, and the
        // result is ignored: a leftover folder does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // Seasons follow one another; `steps` must be in catalogue order.
    void UseCatalogue(const std::vector<Step>& steps) {
        // The steps take the whole route of JSON, gzip and encryption, so the loader's checks run
        // on them too. A refused record makes this method throw before the level profile is
        // changed.
        nlohmann::ordered_json doc;
        doc["Items"] = steps;
        StepClass::LoadFrom(Cryptography::EncryptResourceFile(ZipClass::Gzip(doc.dump())));
        std::vector<int> perSeason;
        for (const Step& s : steps) {
            // Grows the list to reach the step's season, filling with zeros. Steps of seasons 0, 0
            // and 1 give {2, 1}; WithLeadIn with one tail step gives {3}.
            if (static_cast<int>(perSeason.size()) <= s.SeassonNumber)
                perSeason.resize(static_cast<size_t>(s.SeassonNumber) + 1, 0);
            ++perSeason[static_cast<size_t>(s.SeassonNumber)];
        }
        LevelProfileStore::SetConfiguration(LevelProfile::MakeDefault(perSeason));
        LevelProfileStore::Unload();
    }

    // Opens level n (from 1) and waits until its tiles may be tapped.
    GameManager& Open(int n, bool first = true) {
        // A second Open in the same test replaces the driver, so nothing obtained through the
        // former one may be kept.
        driver_ = std::make_unique<engine::HeadlessDriver>();
        engine::HeadlessDriver* d = driver_.get();
        // The hook holds the raw pointer of this driver, so it is set anew with each driver and
        // before LoadLevel, which relies on it to load the scene.
        LevelProfileStore::SetLoadSceneHook([d](const LevelProfileLevel& l) { d->LoadScene(l.scene); });
        GameManager::CurentLevelIsFirst = first;
        LevelProfileStore::LoadLevel(LevelProfile::LevelName(n));
        // EXPECT is used because ASSERT needs a function that returns void.
        EXPECT_TRUE(d->StepUntil(
            [] { return GameManager::instance && GameManager::instance->GameStatus() == GameStatus::Curently; }, 1200));
        return *GameManager::instance;
    }

    engine::HeadlessDriver& driver() { return *driver_; }
    GameManager& gm() { return *GameManager::instance; }

    // Lands the tile with letter i of the answer at rim angle `angle`.
    void LandAt(const std::string& answer, int i, float angle) {
        // A failed ASSERT leaves only LandAt; the calling test goes on to its next line.
        ASSERT_TRUE(Autoplay::TapAtRimAngle(driver(), LetterAt(answer, i), angle)) << "letter " << i;
        driver().Step(2);
    }

    // Steps until a window is requested; returns it, or nullopt.
    std::optional<WindowRequest> WaitForWindow(double seconds) {
        const int frames = static_cast<int>(seconds * 60);
        // The count is taken before stepping, so a window requested earlier is not returned. If
        // several arrive in one frame, the last one is.
        size_t before = GameWindows::Requests().size();
        for (int f = 0; f < frames; ++f) {
            driver().Step(1);
            if (GameWindows::Requests().size() > before) return GameWindows::Requests().back();
        }
        return std::nullopt;
    }

    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> out;
        // When no log was written the stream fails to open, the loop ends at once and the result
        // is empty. A line that is not valid JSON throws.
        std::ifstream in(dir_ / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line))
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace scenetest
