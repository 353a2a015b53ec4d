// The next-level button after the catalogue's last level tells the player to wait
// for an update.
#include "scenes/SceneFixture.h"

#include "ads_analytics/FirebaseManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/WinnerWindowManager.h"
#include "shell/MessageBox.h"

using namespace scenetest;

TEST_F(SceneTest, NextAfterTheLastLevelShowsTheAllLevelsMessage) {
    // A static flag that outlives the fixture's objects, so the last line of the test puts it back
    // to false.
    FirebaseManager::FirebaseManagerInitialized = true;
    const std::string answer = "صلح";
    // The first two words only fill levels 1 and 2, so that the answer is level 3 and nothing
    // follows it.
    UseCatalogue({MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه"), MakeStep(0, 2, answer, 9.f)});
    Open(3);
    // Three letters at 0, 120 and 240 sit a third of a turn apart, so no tile lands on another and
    // breaks.
    LandAt(answer, 0, 0);
    LandAt(answer, 1, 120);
    LandAt(answer, 2, 240);
    auto w = WaitForWindow(3);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "WinnerWindowManager");
    // A precondition: with a next level in the profile, the button would lead there and the
    // message would prove nothing.
    ASSERT_FALSE(LevelProfileStore::NextLevel()) << "the fixture's last level has none after it";
    // The press waits for the window's own sequence to finish, for at most 1200 steps.
    ASSERT_TRUE(driver().StepUntil([] { return WinnerWindowManager::instance->IsSequenceDone(); }, 60 * 20));
    driver().Press(WinnerWindowManager::instance->NextLevel->gameObject()->path());
    ASSERT_TRUE(driver().StepUntil([] { return MessageBox::IsShowing(); }, 120))
        << "the next-level button did nothing after the last level";
    EXPECT_EQ(MessageBox::instance->Text->text(),
              "برای ادامه‌ی بازی منتظر به‌روزرسانی بعدی ما باشید.\n"
              "لطفاً با ثبت نظر و امتیاز خود به بازی از ما حمایت کنید.\n\n"
              "با سپاس و درود.");
    bool allPlayed = false;
    // The event may stand anywhere among the logged lines, so all of them are scanned; a line with
    // no event field yields the empty default instead of throwing. The name must match letter for
    // letter, odd spelling included.
    for (const auto& line : AnalyticsLines())
        allPlayed = allPlayed || line.value("event", "") == "complate_all_levels_in_db";
    EXPECT_TRUE(allPlayed);
    FirebaseManager::FirebaseManagerInitialized = false;
}

// Only the end of the catalogue marks every level played: a next level whose group
// is not a number is a damaged profile, reported and left as it is.
TEST_F(SceneTest, OnlyTheCatalogueEndMarksEveryLevelPlayed) {
    struct Case {
        const char* what;
        bool damagedNext;  // else level 3 is the last one
        bool allPlayed;
    };
    for (const Case c : {Case{"last level", false, true}, Case{"damaged next level", true, false}}) {
        // Both cases share one test body. The first case sets the all-played flag, and without a
        // fresh store the second would read it as true.
        engine::PlayerPrefs::OpenInMemory();  // each case starts from a new player
        QuietStore();
        const std::string answer = "صلح";
        std::vector<Step> steps = {MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه"), MakeStep(0, 2, answer, 9.f)};
        // The fourth step gives level 3 a successor in the catalogue, so only the profile's bad
        // group can stop the way on.
        if (c.damagedNext) steps.push_back(MakeStep(0, 3, kFour));
        UseCatalogue(steps);
        if (c.damagedNext) {
            LevelProfile profile = LevelProfile::MakeDefault({4});
            // The list counts from zero, so index 3 is Level 4, the one after the level played.
            profile.levels[3].group = "one";
            LevelProfileStore::SetConfiguration(profile);
            LevelProfileStore::Unload();
        }
        Open(3);
        LandAt(answer, 0, 0);
        LandAt(answer, 1, 120);
        LandAt(answer, 2, 240);
        ASSERT_TRUE(driver().StepUntil([] { return GameManager::instance->GameStatus() == GameStatus::Win; }, 120))
            << c.what;
        EXPECT_TRUE(LevelProfileStore::FindLevel("Level 3")->completed) << c.what;
        EXPECT_EQ(SecurePlayerPrefs::GetBool(Enums::SPPKey::DBv2ComplateAllLevel, false), c.allPlayed) << c.what;
        // The text joins the first two numbers of the last step, 0 and 2, as "0:2". In the damaged
        // case nothing may be written, so the key reads as empty.
        EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::SPPKey::LaststLevelInfo), c.allPlayed ? "0:2" : "") << c.what;
        if (c.damagedNext) {
            EXPECT_TRUE(LevelProfileStore::FindLevel("Level 4")->locked) << c.what;
        }
    }
}
