/*
 * Prepares the main scene with its result windows for each test and offers helpers to open a
 * level, wait for a window and read what it shows. SetUp registers the scene builder, and
 * OpenLevel then stores the coins and opens the level. Tests call OpenLevel first, since the
 * window accessors dereference static instances. The analytics flag and the back-action list are
 * static too, so TearDown resets them before the next test.
 */
#pragma once
// "MainScene" with its coin bar and result windows, on the level-scene fixture.
#include "scenes/SceneFixture.h"

#include "ads_analytics/AdvertiseManager.h"
#include "ads_analytics/FirebaseManager.h"
#include "economy/CoinBar.h"
#include "economy/CoinManager.h"
#include "economy/CoinSymbolManager.h"
#include "economy/StoreWindows.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ChanceWindowManager.h"
#include "progression/LossWindowManager.h"
#include "progression/MDBWindowManager.h"
#include "progression/ResultWindows.h"
#include "progression/WinnerWindowManager.h"
#include "shell/MessageBox.h"
#include "shell/OnBackEventListener.h"

namespace windowstest {

using scenetest::kFour;
using scenetest::WithLeadIn;

class WindowsTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        FirebaseManager::FirebaseManagerInitialized = true;
        OnBackEventListener::Clear();
        OnBackEventListener::AllowToBack = true;
        engine::SceneManager::Register(std::string(MainScene::kName), [](engine::Scene& s) {
            MainScene::Build(s);
            // The windows hang under the canvas, so the scene itself has to be built first.
            BuildResultWindows(s.Find("Canvas"));
        });
    }
    void TearDown() override {
        FirebaseManager::FirebaseManagerInitialized = false;
        OnBackEventListener::Clear();
        SceneTest::TearDown();
    }

    // Level 3 of a small catalogue, with `coins` in the wallet.
    GameManager& OpenLevel(int coins = 100, std::vector<Step> tail = {scenetest::MakeStep(0, 0, kFour, 8.f)}) {
        // The tail begins at level 3, the one opened: one step makes three levels, two make four.
        UseCatalogue(WithLeadIn(std::move(tail)));
        // Stored before Open, so the scene comes up with this balance.
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, coins);
        GameManager& g = Open(3);
        OnBackEventListener::Install();
        return g;
    }

    WinnerWindowManager& win() { return *WinnerWindowManager::instance; }
    ChanceWindowManager& chance() { return *ChanceWindowManager::instance; }
    LossWindowManager& loss() { return *LossWindowManager::instance; }
    static int Stored() { return SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins); }

    // Gives false when the limit is reached instead of failing by itself, so callers wrap it in
    // ASSERT_TRUE.
    bool WaitShown(const WindowManger& w) {
        return driver().StepUntil([&w] { return w.IsShown(); }, 240);
    }
    bool WaitHidden(const WindowManger& w) {
        return driver().StepUntil([&w] { return w.state() == WindowManger::WindowState::Hidden; }, 240);
    }
    bool Active(const std::string& path) { return driver().Require(path).activeInHierarchy(); }
    std::string TextAt(const std::string& path) { return driver().Get<engine::Text>(path)->text(); }
    // Counts over the whole log; compare with a count taken earlier.
    int EventCount(const std::string& event) {
        int n = 0;
        for (const auto& line : AnalyticsLines())
            if (line["event"] == event) ++n;
        return n;
    }
};

}  // namespace windowstest
