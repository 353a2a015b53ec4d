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
    FirebaseManager::FirebaseManagerInitialized = true;
    const std::string answer = "صلح";
    UseCatalogue({MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه"), MakeStep(0, 2, answer, 9.f)});
    Open(3);
    LandAt(answer, 0, 0);
    LandAt(answer, 1, 120);
    LandAt(answer, 2, 240);
    auto w = WaitForWindow(3);
    ASSERT_TRUE(w);
    ASSERT_EQ(w->window, "WinnerWindowManager");
    ASSERT_FALSE(LevelProfileStore::NextLevel()) << "the fixture's last level has none after it";
    ASSERT_TRUE(driver().StepUntil([] { return WinnerWindowManager::instance->IsSequenceDone(); }, 60 * 20));
    driver().Press(WinnerWindowManager::instance->NextLevel->gameObject()->path());
    ASSERT_TRUE(driver().StepUntil([] { return MessageBox::IsShowing(); }, 120))
        << "the next-level button did nothing after the last level";
    EXPECT_EQ(MessageBox::instance->Text->text(),
              "برای ادامه بازی منتظر بروزرسانی بعدی ما باشید.\n"
              "لطفا با ثبت نظر خود و امتیاز  به بازی از ما حمایت کنید.\n\n"
              "با سپاس و درود.");
    bool allPlayed = false;
    for (const auto& line : AnalyticsLines()) allPlayed = allPlayed || line.value("event", "") == "complate_all_levels_in_db";
    EXPECT_TRUE(allPlayed);
    FirebaseManager::FirebaseManagerInitialized = false;
}
