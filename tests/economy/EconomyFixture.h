/*
 * Gives each economy test its own wallet, coin bar and store window, driven frame by frame. SetUp
 * only registers the scene; Open stores the balance and loads it, and wallet(), store() and
 * BarText() may be used only after that. Tests then step frames through the waiting helpers and
 * compare the wallet's value, the bar's text and the stored entry, which can differ while a change
 * is under way. Several flags and instances are static, so SetUp and TearDown reset state around
 * each test.
 */
#pragma once
// A small scene with the coin bar and the store window on the headless engine, the
// player's store in memory and the analytics and engine logs in a temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads_analytics/FirebaseManager.h"
#include "economy/CoinBar.h"
#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "economy/StoreWindows.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"
#include "shell/TestStore.h"

namespace economytest {

inline constexpr const char* kScene = "EconomyTest";

class EconomyTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<TestStore>("economy");
        // Needs store_ to exist already, as the log lies in its folder.
        engine::Log::SetFile(store_->dir / "zerafin.log");
        FirebaseManager::FirebaseManagerInitialized = true;
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = true;
        StoreWindows::PauseGame = nullptr;
        StoreWindows::ResumeGame = nullptr;
        driver_ = std::make_unique<engine::HeadlessDriver>();
        // The builder runs at each LoadScene, so a test can load the scene again and get new
        // objects over the same stored data.
        engine::SceneManager::Register(kScene, [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            CoinBar::Build(canvas, {360, 885});
            StoreWindows::Build(canvas);
        });
    }

    void TearDown() override {
        // The scene goes first, while the store and the log it may still use exist. The log is
        // then detached before the folder's owner is released.
        driver_.reset();
        FirebaseManager::FirebaseManagerInitialized = false;
        OnBackEventListener::Clear();
        engine::Log::SetFile({});
        store_.reset();
    }

    // Opens the scene with `balance` stored (none: a fresh installation).
    void Open(std::optional<int> balance) {
        // Must come before LoadScene, because the wallet takes its balance from the store when the
        // scene starts.
        if (balance) SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, *balance);
        driver_->LoadScene(kScene);
        OnBackEventListener::Install();  // the Back key (Escape) runs the top action
        driver_->Step(2);
    }

    engine::HeadlessDriver& driver() { return *driver_; }
    CoinManager& wallet() { return *CoinManager::instance; }
    StoreWindows& store() { return *StoreWindows::instance; }
    // Reads the entry itself, not the wallet, and so shows what a restart would find.
    static int Stored() { return SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins); }
    std::string BarText() { return driver_->Get<engine::Text>("Canvas/CoinBar/Bar/Balance")->text(); }

    // Steps until every grant has landed and the count has finished.
    void Settle() {
        // The panel stops before the bar has finished counting, hence the extra time below. The
        // frame limit turns a stuck panel into a failure.
        ASSERT_TRUE(driver_->StepUntil([] { return CoinSymbolManager::IsStopd; }, 1200));
        driver_->StepSeconds(CoinBar::kCountSeconds + 0.1);
    }
    // IsOpened is already true during the slide, when presses on Close are ignored, so tests wait
    // for IsShown instead.
    void WaitStoreShown() {
        ASSERT_TRUE(driver_->StepUntil([this] { return store().IsShown(); }, 120));
    }
    void WaitStoreHidden() {
        ASSERT_TRUE(driver_->StepUntil([this] { return store().state() == WindowManger::WindowState::Hidden; }, 120));
    }

    // Reads one JSON object per line. Blank lines are skipped because parse throws on them, and a
    // file that does not exist gives an empty list.
    std::vector<nlohmann::json> Analytics(const std::string& event) const {
        std::vector<nlohmann::json> out;
        std::ifstream in(store_->dir / "analytics.jsonl");
        std::string line;
        while (std::getline(in, line)) {
            if (line.empty()) continue;
            auto j = nlohmann::json::parse(line);
            if (j["event"] == event) out.push_back(j);
        }
        return out;
    }
    std::string LogText() const {
        std::ifstream in(store_->dir / "zerafin.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::unique_ptr<TestStore> store_;
    // Declared after store_ so that it is also destroyed first, in the same order as in TearDown.
    std::unique_ptr<engine::HeadlessDriver> driver_;
};

}  // namespace economytest
