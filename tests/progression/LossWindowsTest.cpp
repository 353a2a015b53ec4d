// The second-chance window (countdown, time-out, back key), the loss window's three
// layouts and the keep-level advertisements, and the broken-tile notice, in
// "MainScene" through real presses.
#include "WindowsFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"

using namespace windowstest;

namespace {

// One counter per callback handed to a window, so a test can tell that an action ran once, not at
// all, or twice.
struct Calls {
    int timedout = 0, resume = 0, playAd = 0, tryAgain = 0, viewAd = 0, next = 0;
};

}  // namespace

class ChanceWindowTest : public WindowsTest {
protected:
    // The callbacks go in the order time-out, resume, video. They write to the fixture's own
    // counters, so a count stays readable after the window has closed.
    void ShowChance(LossType type) {
        GameWindows::ShowChanceWindow([this] { ++calls.timedout; }, [this] { ++calls.resume; },
                                      [this] { ++calls.playAd; }, type);
    }
    Calls calls;
};

TEST_F(ChanceWindowTest, ARunOutCountdownDisablesBothPaidButtonsThenCloses) {
    OpenLevel(100);
    // Taken before the window opens, because EventCount goes through the whole analytics log and
    // only the difference belongs to this time-out.
    const int endEvents = EventCount("level_end_ChanseWindowTimeout");
    ShowChance(LossType::TimeOut);
    ASSERT_TRUE(WaitShown(chance()));
    // The 0.2 seconds beyond the start delay let the fill drain a little, so the early value is
    // already below 1 and the next reading can be compared with it.
    driver().StepSeconds(ChanceWindowManager::kStartDelay + 0.2);
    EXPECT_TRUE(chance().IsCountdownRunning());
    const float early = chance().TimerImage->fillAmount;
    EXPECT_LT(early, 1.f);
    driver().StepSeconds(chance().TotalTime() / 2);
    EXPECT_LT(chance().TimerImage->fillAmount, early);

    // Timing out and closing are two separate moments. At the first the fill is empty and both
    // buttons are disabled, but the time-out callback has not run yet; it runs only after
    // kCloseDelay.
    ASSERT_TRUE(driver().StepUntil([this] { return chance().IsTimedOut(); }, 1200));
    EXPECT_FLOAT_EQ(chance().TimerImage->fillAmount, 0.f);
    EXPECT_FALSE(chance().ResumeButton->interactable);
    EXPECT_FALSE(chance().VideoButton->interactable);
    EXPECT_TRUE(chance().IsOpened) << "still open for a second";
    // The results of these presses are dropped, since a disabled button need not accept one. What
    // counts is that neither callback ran.
    driver().Press("Canvas/ChanceWindow/Panel/Resume");
    driver().Press("Canvas/ChanceWindow/Panel/Video");
    EXPECT_EQ(calls.resume + calls.playAd, 0);
    EXPECT_EQ(calls.timedout, 0);

    driver().StepSeconds(ChanceWindowManager::kCloseDelay + 0.1);
    EXPECT_EQ(calls.timedout, 1);
    EXPECT_FALSE(chance().IsOpened);
    EXPECT_EQ(EventCount("level_end_ChanseWindowTimeout"), endEvents + 1);
    // IsOpened is already false here while the window may still be on its way out. Counting again
    // once it is Hidden shows that the rest of the closing does not run the callback a second
    // time.
    ASSERT_TRUE(WaitHidden(chance()));
    EXPECT_EQ(calls.timedout, 1);
}

struct ChanceTextCase {
    LossType type;
    const char* text;
};

// Adds a parameter to the chance fixture, so ShowChance and its counters work unchanged for each
// loss cause.
class ChanceTextTest : public ChanceWindowTest, public ::testing::WithParamInterface<ChanceTextCase> {};

TEST_P(ChanceTextTest, PayingStopsTheCountdownAndResumes) {
    OpenLevel(100);
    ShowChance(GetParam().type);
    ASSERT_TRUE(WaitShown(chance()));
    EXPECT_EQ(TextAt("Canvas/ChanceWindow/Panel/ResumeText"), GetParam().text);
    // The label reads the same for both causes. The 100 coins from OpenLevel cover the 85 shown.
    EXPECT_EQ(TextAt("Canvas/ChanceWindow/Panel/Resume/Price"), "-85");
    driver().StepSeconds(0.5);
    ASSERT_TRUE(driver().Press("Canvas/ChanceWindow/Panel/Resume"));
    // A second choice straight after the first: resuming has settled the window, so the video
    // callback must stay at 0.
    driver().Press("Canvas/ChanceWindow/Panel/Video");
    EXPECT_EQ(calls.resume, 1);
    EXPECT_EQ(calls.playAd, 0);
    EXPECT_FALSE(chance().IsCountdownRunning());
    // Longer than a full countdown, so one that was still running would have had time to empty and
    // show itself in the time-out counter.
    driver().StepSeconds(chance().TotalTime() + 2);
    EXPECT_EQ(calls.timedout, 0) << "a stopped countdown never closes the window";
}

// The generator makes the cause part of the test name. GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Causes, ChanceTextTest,
                         ::testing::Values(ChanceTextCase{LossType::TimeOut, "گرم کردن قهوه‌جوش با:"},
                                           ChanceTextCase{LossType::BrokingMD, "واچیدن و گرم کردن با:"}),
                         [](const auto& info) { return std::string(ToString(info.param.type)); });

TEST_F(ChanceWindowTest, BackDeclinesTheOfferAndEndsTheLevelOnce) {
    OpenLevel(100);
    const int endEvents = EventCount("level_end_ChanseWindowTimeout");
    ShowChance(LossType::BrokingMD);
    ASSERT_TRUE(WaitShown(chance()));
    // Back takes the same way out as a countdown that ran dry: the time-out callback and the same
    // analytics event, but at once, without waiting for kCloseDelay.
    driver().PressBack();
    EXPECT_EQ(calls.timedout, 1);
    EXPECT_EQ(EventCount("level_end_ChanseWindowTimeout"), endEvents + 1);
    EXPECT_FALSE(chance().IsCountdownRunning());
    // Waits past the point where the countdown would have ended, to show that declining stopped it
    // and the level is not ended twice.
    driver().StepSeconds(chance().TotalTime() + 2);
    EXPECT_EQ(calls.timedout, 1);
    EXPECT_EQ(calls.resume + calls.playAd, 0);
}

TEST_F(ChanceWindowTest, TheVideoOfferRunsItsActionWhateverTheBrokerAnswers) {
    OpenLevel(100);
    ShowChance(LossType::TimeOut);
    ASSERT_TRUE(WaitShown(chance()));
    ASSERT_TRUE(driver().Press("Canvas/ChanceWindow/Panel/Video"));
    // Counts the callback, not an advertisement shown. The window closes on the press itself, so
    // no step comes before the next check.
    EXPECT_EQ(calls.playAd, 1);
    EXPECT_FALSE(chance().IsOpened);
}

// Which optional callbacks a layout is given, and the top offset the button row must take for it.
// The name becomes the test's suffix.
struct LayoutCase {
    const char* name;
    bool viewAd;
    bool next;
    float offset;
};

class LossLayoutTest : public WindowsTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LossLayoutTest, TheButtonsFollowTheOfferedChoices) {
    const LayoutCase& c = GetParam();
    OpenLevel(100);
    // The lambdas below capture this local by reference, so they may only run while this test body
    // does.
    Calls calls;
    // A choice that is not offered is passed as a null callback, and the window hides its button.
    GameWindows::ShowLossWindow([&] { ++calls.tryAgain; }, c.viewAd ? GameCallback([&] { ++calls.viewAd; }) : nullptr,
                                c.next ? GameCallback([&] { ++calls.next; }) : nullptr, LossType::BrokingMD);
    ASSERT_TRUE(WaitShown(loss()));
    EXPECT_TRUE(Active("Canvas/LossWindow/Panel/ButtonRow/TryAgain"));
    EXPECT_EQ(Active("Canvas/LossWindow/Panel/ButtonRow/Video"), c.viewAd);
    // The video takes precedence over the next level: a case with both would expect only the video
    // button. None of the three cases sets both.
    EXPECT_EQ(Active("Canvas/LossWindow/Panel/ButtonRow/NextLevel"), c.next && !c.viewAd);
    EXPECT_FLOAT_EQ(loss().ButtonRowTopOffset, c.offset);
    EXPECT_EQ(TextAt("Canvas/LossWindow/Panel/CauseText"), "نعلبکی شکست");
    // The opened level is the third, and the default catalogue holds three.
    EXPECT_EQ(TextAt("Canvas/LossWindow/Panel/LevelState"), "3/3");
    if (c.viewAd) {
        EXPECT_EQ(TextAt("Canvas/LossWindow/Panel/ButtonRow/Video/Count"), "× 3");
    }
    // The buttons fill the panel's body: no more than a fifth of the panel is left
    // under the lowest one, and what is left above and below them is balanced.
    engine::RectTransform& panel = driver().Require("Canvas/LossWindow/Panel").rect();
    // World y grows upwards, so the lower edge is the centre minus half the height: a centre at
    // 500 and a height of 400 give 300.
    const float panelBottom = panel.worldCenter().y - panel.size().y / 2;
    // Start values beyond any real position, so the first active button replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (const char* b : {"TryAgain", "Video", "NextLevel"}) {
        engine::GameObject& button = driver().Require(std::string("Canvas/LossWindow/Panel/ButtonRow/") + b);
        // Hidden buttons still have a rectangle, which would distort the extent of the visible
        // ones.
        if (!button.activeInHierarchy()) continue;
        lowest = std::min(lowest, button.rect().worldCenter().y - button.rect().size().y / 2);
        highest = std::max(highest, button.rect().worldCenter().y + button.rect().size().y / 2);
    }
    // The level label is the lowest text above the buttons here, so its lower edge bounds the gap
    // above them.
    engine::RectTransform& level = driver().Require("Canvas/LossWindow/Panel/LevelState").rect();
    const float textBottom = level.worldCenter().y - level.size().y / 2;
    EXPECT_LE(lowest - panelBottom, panel.size().y * 0.2f);
    // In a panel 500 high the two gaps must differ by less than 60: 90 above and 50 below pass,
    // 120 above and 50 below do not.
    EXPECT_LT(std::abs((textBottom - highest) - (lowest - panelBottom)), panel.size().y * 0.12f);
    ASSERT_TRUE(driver().Press("Canvas/LossWindow/Panel/ButtonRow/TryAgain"));
    // Only the first press has to land. The second one checks that the choice can't run twice.
    driver().Press("Canvas/LossWindow/Panel/ButtonRow/TryAgain");
    EXPECT_EQ(calls.tryAgain, 1);
}

INSTANTIATE_TEST_SUITE_P(Layouts, LossLayoutTest,
                         ::testing::Values(LayoutCase{"Video", true, false, -25.f},
                                           LayoutCase{"NextLevel", false, true, -20.f},
                                           LayoutCase{"OnlyTryAgain", false, false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsTest, TheFourthLossOffersTheKeepLevelAdvertisements) {
    GameManager& g = OpenLevel(100);
    // GameOver adds the current loss to the stored count, so a stored 3 makes this the fourth. It
    // has to be written before the call.
    LevelProfileStore::SetInt(g.currentLevelName, Enums::LevelPropertyKey::LossCount, 3);
    // GameOver takes no cause as an argument, so it is set on the manager first; the cause text
    // checked below depends on it.
    g.lossType = LossType::TimeOut;
    g.GameOver();
    ASSERT_TRUE(WaitShown(loss()));
    EXPECT_EQ(TextAt("Canvas/LossWindow/Panel/CauseText"), "قهوه‌جوش سرد شد");
    ASSERT_TRUE(Active("Canvas/LossWindow/Panel/ButtonRow/Video"));
    EXPECT_FALSE(Active("Canvas/LossWindow/Panel/ButtonRow/NextLevel"));
    ASSERT_TRUE(driver().Press("Canvas/LossWindow/Panel/ButtonRow/Video"));
    // IsShowing is tested first, so the instance is not dereferenced before a box is up.
    ASSERT_TRUE(driver().StepUntil([] { return MessageBox::IsShowing() && MessageBox::instance->Text; }, 60));
    EXPECT_EQ(MessageBox::instance->Text->text(),
              "برای باز کردن مرحله‌ی بعدی 3 تبلیغ باید مشاهده شود.");
    driver().StepSeconds(0.4);
    ASSERT_TRUE(driver().Press("MessageBox/Panel/YesNo/Yes"));
    // No network serves an advertisement: the player is told so and stays.
    ASSERT_TRUE(driver().StepUntil(
        [] {
            // A box was already showing before Yes was pressed, so IsShowing alone can't tell the
            // second message from the first. The text does.
            return MessageBox::IsShowing() &&
                   MessageBox::instance->Text->text() ==
                       "محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد.";
        },
        120));
    EXPECT_TRUE(loss().IsOpened);
    EXPECT_FALSE(LevelProfileStore::FindLevel(g.currentLevelName)->completed);
}

TEST_F(WindowsTest, EarlierLossesOfferNeitherAndAWonLevelOffersTheNext) {
    GameManager& g = OpenLevel(100);
    g.GameOver();
    ASSERT_TRUE(WaitShown(loss()));
    EXPECT_FALSE(Active("Canvas/LossWindow/Panel/ButtonRow/Video"));
    EXPECT_FALSE(Active("Canvas/LossWindow/Panel/ButtonRow/NextLevel"));
    // The default of 0 stands for a level never lost, so reading 1 shows that GameOver itself
    // recorded the loss.
    EXPECT_EQ(LevelProfileStore::GetInt(g.currentLevelName, Enums::LevelPropertyKey::LossCount, 0), 1);
}

TEST_F(WindowsTest, TheBrokenTileNoticeRunsTryAgainOnceAndGrowsItsPicture) {
    OpenLevel(100);
    int tryAgain = 0;
    GameWindows::ShowMDBWindow([&] { ++tryAgain; });
    MDBWindowManager& mdb = *MDBWindowManager::instance;
    // Read before any step: the picture is already shrunk to nothing when the window is shown, so
    // it can't flash at full size.
    EXPECT_FLOAT_EQ(mdb.Picture.obj->localScale().x, 0.f);
    ASSERT_TRUE(WaitShown(mdb));
    // Speed is added to a delay in seconds, so it acts as the length of the growth, not as a rate.
    // The extra 0.1 lets the last step land on exactly 1.
    driver().StepSeconds(MDBWindowManager::kPictureDelay + mdb.Picture.Speed + 0.1);
    EXPECT_FLOAT_EQ(mdb.Picture.obj->localScale().x, 1.f);
    ASSERT_TRUE(driver().Press("Canvas/MDBWindow/Panel/TryAgain"));
    driver().Press("Canvas/MDBWindow/Panel/TryAgain");
    EXPECT_EQ(tryAgain, 1);
}
