// The lucky wheel: the weighted draw table, the stopping angle of each direction, a
// spin that ends on the drawn prize and pays it once, the wait written from network
// time, the opening turn, the hand hint, and the advertisement for a second spin.
#include "economy/LuckyWheelWindowsManager.h"

#include <cmath>

#include "EconomyFixture.h"
#include "ads_analytics/AdvertiseManager.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"

using namespace economytest;

namespace {

TEST(LuckyWheelDraw, RangesFollowTheWeightsAndADrawOutsideThemFallsBack) {
    // Weights 1, 1 and 2 add up to 4 and are spread over 1000, so the running sums end at 250, 500
    // and 1000. Both ends belong to a range, and the next one starts one higher, which leaves no
    // whole number shared or lost between neighbours.
    const auto ranges = LuckyWheelWindowsManager::CalcPDF({{10, 1}, {20, 1}, {30, 2}});
    ASSERT_EQ(ranges.size(), 3u);
    EXPECT_EQ(ranges[0].a, 0);
    EXPECT_EQ(ranges[0].b, 250);
    EXPECT_EQ(ranges[1].a, 251);
    EXPECT_EQ(ranges[1].b, 500);
    EXPECT_EQ(ranges[2].a, 501);
    EXPECT_EQ(ranges[2].b, 1000);
    // Stands in for the fallback pick. Its -1 matches no expected segment, so a draw that wrongly
    // missed its range would fail the comparison.
    const auto never = [](int) { return -1; };
    struct Case {
        int draw, segment;
    };
    // These draws sit on the edges of the ranges, where an off-by-one would show: 250 still
    // belongs to segment 0, while 251 already belongs to segment 1.
    for (const Case c : {Case{0, 0}, Case{250, 0}, Case{251, 1}, Case{500, 1}, Case{501, 2}, Case{999, 2}})
        EXPECT_EQ(LuckyWheelWindowsManager::IndexForDraw(ranges, c.draw, never), c.segment) << c.draw;
    // A draw no range holds (ranges that stop short) falls back to a uniform pick.
    std::vector<Values2D<int>> gap = {{0, 400}, {401, 800}};
    // 900 lies past the last end, 800. The pick gets the number of ranges, 2, and returns 1, so
    // the expected 1 also shows which count it was given.
    EXPECT_EQ(LuckyWheelWindowsManager::IndexForDraw(gap, 900, [](int n) { return n - 1; }), 1);
}

TEST(LuckyWheelDraw, BothDirectionsLeaveTheDrawnSegmentUnderThePointer) {
    // Segment 3 of 8 lies at 3 * 45 = 135 degrees. One direction makes two whole turns and adds
    // it, 720 + 135 = 855. The other goes back two turns and the remaining five segments, -(720 +
    // 225) = -945.
    EXPECT_FLOAT_EQ(LuckyWheelWindowsManager::TargetAngle(SpinDirection::Left2Right, 3, 8, 45), 855.f);
    EXPECT_FLOAT_EQ(LuckyWheelWindowsManager::TargetAngle(SpinDirection::Right2Left, 3, 8, 45), -945.f);
    for (int count : {6, 8, 12})
        for (int item = 0; item < count; ++item) {
            // The division is between integers, which loses nothing here because 6, 8 and 12 all
            // divide 360, giving 60, 45 and 30 degrees.
            const float per = static_cast<float>(360 / count);
            const float l = LuckyWheelWindowsManager::TargetAngle(SpinDirection::Left2Right, item, count, per);
            const float r = LuckyWheelWindowsManager::TargetAngle(SpinDirection::Right2Left, item, count, per);
            // Two angles that differ by whole turns leave the wheel in the same position. For
            // segment 3 of 8 the difference is 855 + 945 = 1800, five turns.
            EXPECT_FLOAT_EQ(std::fmod(l - r, 360.f), 0.f) << count << " " << item;
        }
}

// Fixture with a scene that holds the coin bar, the store and the wheel on one canvas. The tests
// drive it through button presses and frame steps, then read the wheel's fields and the stored
// balance.
class LuckyWheelTest : public EconomyTest {
protected:
    void SetUp() override {
        EconomyTest::SetUp();
        // Only the builder is registered here. The objects come into being when a test loads the
        // scene, so a test can store its preferences first.
        engine::SceneManager::Register("WheelTest", [](engine::Scene& s) {
            engine::GameObject* canvas = s.CreateGameObject("Canvas");
            canvas->rect().SetSizeDelta({engine::kCanvasWidth, engine::kCanvasHeight});
            canvas->AddComponent<engine::Canvas>();
            CoinBar::Build(canvas, {360, 885});
            StoreWindows::Build(canvas);
            LuckyWheelWindowsManager::Build(canvas);
        });
    }
    void TearDown() override {
        // A test's reward server refers to that test's local data, so it is dropped here before a
        // later test could call it.
        AdvertiseManager::SetRewardServer({});
        engine::SceneManager::Unregister("WheelTest");
        EconomyTest::TearDown();
    }
    void OpenWheel(int balance = 100) {
        SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, balance);
        driver().LoadScene("WheelTest");
        OnBackEventListener::Install();
        driver().Step(2);
        wheel().Show(now, [this] { ++hidden; });
        // The opening turn also sets spinning, so being shown is not enough: a press during that
        // turn would start no spin. ASSERT_TRUE returns from this helper alone, not from the
        // calling test.
        ASSERT_TRUE(driver().StepUntil([this] { return wheel().IsShown() && !wheel().spinning; }, 200));
    }
    LuckyWheelWindowsManager& wheel() { return *LuckyWheelWindowsManager::instance; }
    bool PressSpin() { return driver().Press("Canvas/LuckyWheelWindow/Panel/RotateBatton"); }
    void WaitSpinEnd() {
        ASSERT_TRUE(driver().StepUntil([this] { return !wheel().spinning; }, 60 * 6));
    }
    // The segment under the pointer for the wheel's angle now.
    int SegmentAtPointer() {
        // fmod keeps the sign of its first argument, so a turn added in between brings negative
        // angles into range: -945 becomes -225, then 135, which is segment 3 at 45 degrees each.
        // The outer fmod folds an exact 360 back to 0.
        const float a = std::fmod(std::fmod(wheel().circle->localRotation(), 360.f) + 360.f, 360.f);
        // Rounding absorbs small float errors, and the remainder wraps an angle just under 360,
        // which would round to segment 8 of 8, back to 0.
        return static_cast<int>(std::lround(a / wheel().anglePerItem)) % static_cast<int>(wheel().prizeItems.size());
    }
    // 2026-12-30T10:00:00 network time.
    LuckyWheelWindowsManager::UtcTime now =
        LuckyWheelWindowsManager::UtcTime(std::chrono::duration_cast<std::chrono::microseconds>(
            std::chrono::sys_days{std::chrono::year{2026} / 12 / 30}.time_since_epoch() + std::chrono::hours(10)));
    // Counts runs of the callback that OpenWheel hands to Show. A Show with an empty callback
    // leaves it alone.
    int hidden = 0;
};

TEST_F(LuckyWheelTest, ASpinStopsOnTheDrawnPrizePaysItOnceAndStoresTheWaitFromNetworkTime) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // A fixed seed makes the random stream repeatable, so a failure can be replayed from the
        // seed in the trace.
        engine::Random::InitState(seed);
        OpenWheel(100);
        ASSERT_TRUE(PressSpin());
        // Twelve hours after the fixture's 10:00. It is read straight after the press, before any
        // frame step, so the wait is already stored if play is cut off during the turn.
        EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::SPPKey::SavedLuckySpineTimeout), "2026-12-30T22:00:00")
            << "written when the spin starts";
        EXPECT_TRUE(wheel().isLock);
        EXPECT_FALSE(OnBackEventListener::AllowToBack) << "no closing while it turns";
        WaitSpinEnd();
        const int k = wheel().itemNumber;
        EXPECT_EQ(SegmentAtPointer(), k);
        const float angle = wheel().circle->localRotation();
        // Compared without tolerance: the wheel must end on the computed target itself, not on a
        // sum of frame steps close to it. Either direction is accepted, because the test does not
        // know which one was used.
        EXPECT_TRUE(angle == LuckyWheelWindowsManager::TargetAngle(SpinDirection::Left2Right, k, 8, 45) ||
                    angle == LuckyWheelWindowsManager::TargetAngle(SpinDirection::Right2Left, k, 8, 45))
            << angle << " exactly on the target";
        EXPECT_EQ(Stored(), 100 + static_cast<int>(wheel().prizeItems[k].x));
        // A second press while locked does nothing.
        PressSpin();
        // Half a second gives a second payment time to arrive. The balance must still be the
        // opening 100 plus one prize.
        driver().StepSeconds(0.5);
        EXPECT_EQ(Stored(), 100 + static_cast<int>(wheel().prizeItems[k].x));
        // Each seed gets a fresh fixture by hand. The loop ends with SetUp so that the framework's
        // own TearDown has a live fixture to take down.
        TearDown();
        SetUp();
    }
}

TEST_F(LuckyWheelTest, PressingDuringTheOpeningTurnStoresTheWaitButStartsNoSpin) {
    SecurePlayerPrefs::SetInt(Enums::SPPKey::Coins, 100);
    driver().LoadScene("WheelTest");
    OnBackEventListener::Install();
    driver().Step(2);
    wheel().Show(now, {});
    // Waits for the window only, unlike OpenWheel, so that the press below falls inside the
    // opening turn.
    ASSERT_TRUE(driver().StepUntil([this] { return wheel().IsShown(); }, 200));
    ASSERT_TRUE(wheel().spinning) << "the one-second opening turn";
    PressSpin();
    EXPECT_EQ(SecurePlayerPrefs::GetString(Enums::SPPKey::SavedLuckySpineTimeout), "2026-12-30T22:00:00");
    // The early press must not take the lock, or the real press further down would be ignored.
    EXPECT_FALSE(wheel().isLock);
    WaitSpinEnd();
    EXPECT_EQ(Stored(), 100);
    ASSERT_TRUE(PressSpin());
    EXPECT_TRUE(wheel().spinning);
    EXPECT_TRUE(wheel().isLock);
}

TEST_F(LuckyWheelTest, TheSecondSpinFollowsEachAdvertisementResult) {
    struct Case {
        const char* name;
        // Three outcomes in one value: true for watched to the end, false for closed early, and
        // nullopt when there was nothing to show.
        std::optional<bool> result;
        const char* message;
        bool secondSpin;
    };
    const Case cases[] = {
        {"watched", true, nullptr, true},
        {"closed early", false, LuckyWheelWindowsManager::kAdNotCompletedText, false},
        {"none to show", std::nullopt, LuckyWheelWindowsManager::kNoAdContentText, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Answers inside the request itself with the scripted result. Holding c by reference works
        // because the cases array outlives the iteration.
        AdvertiseManager::SetRewardServer(
            [&c](AdvertiseManager::RewardAdResultCallback done) { done(c.result, ADPublisher::Tapsell); });
        OpenWheel(100);
        ASSERT_TRUE(PressSpin());
        WaitSpinEnd();
        const int first = Stored();
        // The offer of a second spin comes kFollowUpSeconds after the first one ends; the extra
        // half second is slack for frame steps.
        driver().StepSeconds(LuckyWheelWindowsManager::kFollowUpSeconds + 0.5);
        ASSERT_TRUE(MessageBox::IsShowing());
        EXPECT_EQ(MessageBox::instance->Text->text(), LuckyWheelWindowsManager::kSecondSpinText);
        ASSERT_TRUE(driver().Press("MessageBox/Panel/YesNo/Yes"));
        driver().Step(30);
        if (c.secondSpin) {
            EXPECT_FALSE(wheel().isLock);
            ASSERT_TRUE(PressSpin());
            WaitSpinEnd();
            // The second prize is added to the balance left by the first. itemNumber is read after
            // the second spin, so it names the new segment.
            EXPECT_EQ(Stored(), first + static_cast<int>(wheel().prizeItems[wheel().itemNumber].x));
            driver().StepSeconds(LuckyWheelWindowsManager::kFollowUpSeconds + 1);
            EXPECT_FALSE(wheel().IsOpened) << "the second spin's follow-up closes the window";
            EXPECT_EQ(Analytics("tapsell_play_ad").size(), 1u);
        } else {
            ASSERT_TRUE(MessageBox::IsShowing());
            // The box still shows, but its text has changed from the offer to the reason why no
            // spin was given.
            EXPECT_EQ(MessageBox::instance->Text->text(), c.message);
            EXPECT_TRUE(wheel().isLock) << "no spin without a watched advertisement";
            EXPECT_EQ(Stored(), first);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(LuckyWheelTest, TheHandShowsOnTheFirstOpeningEverOnly) {
    OpenWheel();
    EXPECT_TRUE(wheel().HandFinger->activeSelf());
    driver().PressBack();
    ASSERT_TRUE(driver().StepUntil([this] { return wheel().state() == WindowManger::WindowState::Hidden; }, 120));
    EXPECT_EQ(hidden, 1);
    // Same scene and same stored preferences as the first opening, with no TearDown between, so
    // the hint has to remember that it was shown.
    wheel().Show(now, {});
    ASSERT_TRUE(driver().StepUntil([this] { return wheel().IsShown(); }, 200));
    EXPECT_FALSE(wheel().HandFinger->activeSelf());
}

}  // namespace
