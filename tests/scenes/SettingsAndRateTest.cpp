// The settings window's switches (pressed for real, read back after a restart of the
// store), "see the lessons again", the rate window's schedule and its three answers,
// and the judgement marks.
#include "MenuFixture.h"

#include "economy/StoreIntent.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Digits.h"
#include "progression/RateUsWindowManager.h"
#include "puzzle/DishScript.h"
#include "shell/SettingsManager.h"
#include "shell/SoundManager.h"

using namespace scenetest;
using SPPKey = Enums::SPPKey;
using Switch = SettingsManager::Switch;

// Text scale and digit shapes live in engine globals as well as in the store, so the fixture has
// to look after both.
class SettingsTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        // A store on disk, so a restart reads what was saved.
        engine::PlayerPrefs::Open(dir_ / engine::PlayerPrefs::kFileName);
        // The store just opened lacks the flags that the base SetUp wrote to the former one. They
        // are written again and saved, so that they are also there after a restart.
        QuietStore();
        SecurePlayerPrefs::Save();
    }
    void TearDown() override {
        // The switches change these for the whole process; left alone, later tests would run with
        // large text and Latin digits.
        engine::Text::SetDisplayScale(1.f);
        engine::SetDigitShapes(engine::DigitShapes::Persian);
        MenuTest::TearDown();
    }
    void OpenSettings() {
        UseCatalogue(Seasons({3}));
        StartGame();
        ASSERT_TRUE(driver().Press("Canvas/Menu/Main/SettingsButton"));
        ASSERT_TRUE(driver().StepUntil([] { return SettingsManager::instance->IsShown(); }, 120));
    }
};

TEST_F(SettingsTest, EverySwitchFlipsWithItsRowAndSurvivesARestart) {
    OpenSettings();
    // Entry i must belong to rows[i] of the window, since the test presses by row and reads back
    // by switch. The defaults below follow the same order.
    const Switch order[] = {Switch::Music, Switch::Effects, Switch::LargeText, Switch::PersianDigits,
                            Switch::JudgementMarks};
    const bool defaults[] = {true, true, false, true, false};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SettingsManager::Get(order[i]), defaults[i]) << i;
    // All five are pressed before any is read back. A row that also flipped its neighbour would
    // bring that switch back to its default, and the next loop would catch it.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(PressOn(SettingsManager::instance->rows[i].button)) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SettingsManager::Get(order[i]), !defaults[i]) << i;
    // In effect at once: large text, Latin digits.
    EXPECT_FLOAT_EQ(engine::Text::DisplayScale(), SettingsManager::kLargeTextScale);
    EXPECT_EQ(engine::GetDigitShapes(), engine::DigitShapes::Latin);
    // Row 0 is the music switch, on by default, so a single press must show the off picture.
    EXPECT_EQ(SettingsManager::instance->rows[0].toggle->sprite.name(), "toggle_off");

    // A restart: the store closed and opened again, the settings applied from it.
    SecurePlayerPrefs::Save();
    engine::PlayerPrefs::Close();
    // Both globals are put back by hand while the store is closed. Without this the checks below
    // would pass on values left from before the restart, even if nothing had been stored.
    engine::Text::SetDisplayScale(1.f);
    engine::SetDigitShapes(engine::DigitShapes::Persian);
    engine::PlayerPrefs::Open(dir_ / engine::PlayerPrefs::kFileName);
    SoundManager::RefreshStates();
    SettingsManager::ApplyStoredSettings();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(SettingsManager::Get(order[i]), !defaults[i]) << "after restart " << i;
    EXPECT_FLOAT_EQ(engine::Text::DisplayScale(), SettingsManager::kLargeTextScale);
    EXPECT_EQ(engine::GetDigitShapes(), engine::DigitShapes::Latin);
}

TEST_F(SettingsTest, TheLessonsCanBeSeenAgainOnceAllWereSeen) {
    OpenSettings();
    // QuietStore marked the lessons as seen, so the button is there from the start.
    ASSERT_TRUE(SettingsManager::instance->OpenTutorialButton->gameObject()->activeInHierarchy())
        << "every lesson was seen";
    ASSERT_TRUE(PressOn(SettingsManager::instance->OpenTutorialButton));
    // These are the same five keys that QuietStore sets. The default is false, so a deleted key
    // and a stored false both pass.
    for (SPPKey k :
         {SPPKey::IsHelpShow1, SPPKey::IsHelpShow2, SPPKey::IsHelpShow3, SPPKey::IsHelpShow5, SPPKey::IsHelpShowGift})
        EXPECT_FALSE(SecurePlayerPrefs::GetBool(k, false));
    EXPECT_FALSE(SettingsManager::instance->OpenTutorialButton->gameObject()->activeInHierarchy());
    driver().Step(30);
    EXPECT_TRUE(MessageBox::IsShowing());
}

TEST_F(SettingsTest, BackClosesTheWindowAndDoublePressesOpenItOnce) {
    UseCatalogue(Seasons({3}));
    StartGame();
    // Taken before the first press, which is why this test does not use OpenSettings. An open
    // window is expected to add one listener to whatever the menu already holds.
    const std::size_t before = OnBackEventListener::Count();
    ASSERT_TRUE(driver().Press("Canvas/Menu/Main/SettingsButton"));
    // The result is ignored on purpose: the second press may be refused or have no effect, as long
    // as no second listener appears.
    driver().Press("Canvas/Menu/Main/SettingsButton");
    EXPECT_EQ(OnBackEventListener::Count(), before + 1);
    ASSERT_TRUE(driver().StepUntil([] { return SettingsManager::instance->IsShown(); }, 120));
    driver().PressBack();
    ASSERT_TRUE(driver().StepUntil([] { return !SettingsManager::instance->IsOpened; }, 120));
    EXPECT_EQ(OnBackEventListener::Count(), before);
    // One Back closes the settings window and does nothing more; a message box here would mean the
    // menu underneath had reacted to the same press.
    EXPECT_FALSE(MessageBox::IsShowing());
}

// ---- the rate window ----

class RateTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // QuietStore marks the player as having rated, which would keep the window away, so this
        // one flag is removed again.
        SecurePlayerPrefs::DeleteKey(SPPKey::UserRated);
        // Intents are recorded instead of started. The callback captures this fixture, so TearDown
        // resets it before the fixture is gone.
        StoreIntent::SetActivityStarter([this](const StoreIntent::Intent& i) { intents.push_back(i.action); });
    }
    void TearDown() override {
        StoreIntent::ResetActivityStarter();
        SceneTest::TearDown();
    }
    // Opens level n after `won` levels won; true when the rate window opened by itself.
    bool OpenAfter(int won, int n) {
        // One season of 60 levels, so neither won nor n may go above 60.
        UseCatalogue(Seasons({60}));
        // Completions go to the store and stay there, so a second call with a higher count
        // continues the same player.
        for (int k = 1; k <= won; ++k) LevelProfileStore::SetCompleted(LevelProfile::LevelName(k), true);
        Open(n);
        driver().StepSeconds(1);
        return RateUsWindowManager::instance->IsOpened;
    }
    std::vector<std::string> intents;
};

TEST_F(RateTest, OfferedAfterTheTenthWinAndThirtyWinsAfterLater) {
    struct Case {
        int won;
        const char* answer;  // the answer at the first offer ("" for none)
        int laterWon;        // then won levels at the next opening
        bool offeredAgain;
    };
    // After "Later" at 10 wins, 39 is only 29 wins on and brings no offer, while 40 is exactly 30
    // on and does. "Rate" and "Never" are tried at 60, far past that distance, to show that they
    // end the offers for good.
    for (const Case c : {Case{9, "", 9, false}, Case{10, "Later", 39, false}, Case{10, "Later", 40, true},
                         Case{12, "Rate", 60, false}, Case{10, "Never", 60, false}}) {
        SCOPED_TRACE(std::string(c.answer) + " " + std::to_string(c.won));
        // A new player each time.
        engine::PlayerPrefs::DeleteAll();
        // This also wipes what SetUp prepared, so the lesson flags are set again and the rated
        // flag removed again, as there.
        QuietStore();
        SecurePlayerPrefs::DeleteKey(SPPKey::UserRated);
        intents.clear();
        const bool offered = OpenAfter(c.won, c.won + 1);
        EXPECT_EQ(offered, c.won >= 10);
        // At nine wins there is no window to answer, so the rest of that case is skipped.
        if (!offered) continue;
        ASSERT_TRUE(driver().StepUntil([] { return RateUsWindowManager::instance->IsShown(); }, 120));
        ASSERT_TRUE(driver().Press(std::string("Canvas/RateWindow/Panel/") + c.answer));
        driver().StepSeconds(0.5);
        EXPECT_FALSE(RateUsWindowManager::instance->IsOpened);
        // Only "Rate" leads out to the store; the other answers just close the window.
        EXPECT_EQ(intents.size(), std::string(c.answer) == "Rate" ? 1u : 0u);
        // Normally the next level is opened: 40 wins open level 41. With all 60 won there is no
        // level 61, so level 60 is opened again.
        const int next = std::min(c.laterWon + 1, 60);
        EXPECT_EQ(OpenAfter(c.laterWon, next), c.offeredAgain) << "at " << c.laterWon << " won";
    }
}

// ---- judgement marks ----

class MarksTest : public SceneTest {};

TEST_F(MarksTest, AWrongWordShowsACrossWhenTheSettingIsOn) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        // Written before Open, so the setting is already in the store when the scene loads.
        engine::PlayerPrefs::SetInt(SettingsManager::kJudgementMarksKey, on ? 1 : 0);
        UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 8.f)}));
        Open(3);
        // Rim order ک ا ت ب: wrong.
        LandAt(kFour, 0, 0);
        // Letters 1 and 2 trade places: by rising angle, 0, 90, 180 and 270 now hold letters 0, 2,
        // 1 and 3.
        LandAt(kFour, 1, 180);
        LandAt(kFour, 2, 90);
        LandAt(kFour, 3, 270);
        driver().Step(2);
        // Proves that the word was judged wrong in both rounds. Without it, a missing cross with
        // the setting off could just mean that nothing had been judged yet.
        ASSERT_GT(gm().dishScript->wrongLine->fillAmount, 0.f);
        EXPECT_EQ(driver().Require("Canvas/Game/DishArea/JudgementMarks/Cross").activeSelf(), on);
        EXPECT_FALSE(driver().Require("Canvas/Game/DishArea/JudgementMarks/Tick").activeSelf());
    }
}

TEST_F(MarksTest, TheSettingsWindowOverALevelHoldsTheLevel) {
    UseCatalogue(WithLeadIn({MakeStep(0, 0, kFour, 8.f)}));
    Open(3);
    // This test opens the level directly and not through the menu, so it installs the Back
    // listener and allows Back itself for the PressBack below.
    OnBackEventListener::Install();
    OnBackEventListener::AllowToBack = true;
    ASSERT_TRUE(driver().Press("Canvas/Game/TopBar/SettingsButton"));
    ASSERT_TRUE(driver().StepUntil([] { return SettingsManager::instance->IsShown(); }, 120));
    EXPECT_EQ(gm().GameStatus(), GameStatus::Pause);
    driver().PressBack();
    // Waits until the window is fully hidden, not just closing, before the level is expected to
    // run again.
    ASSERT_TRUE(driver().StepUntil(
        [] { return SettingsManager::instance->state() == WindowManger::WindowState::Hidden; }, 120));
    EXPECT_EQ(gm().GameStatus(), GameStatus::Curently);
}
