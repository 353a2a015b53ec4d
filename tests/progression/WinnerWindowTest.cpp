// The level win window in "MainScene": the video label, the star reward, the gift
// icons and their rewards, the word pair, and the buttons through real presses.
#include "WindowsFixture.h"

#include <set>

#include "engine/core/Random.h"
#include "progression/WinRewards.h"

using namespace windowstest;

namespace {

struct Counters {
    int next = 0, tryAgain = 0, playAD = 0;
};

}  // namespace

class WinnerWindowTest : public WindowsTest {
protected:
    // Opens the window directly, without playing the level. The stars reached and the newly earned
    // ones are separate: the first light up, the second pay.
    void ShowWin(int stars, int newStars) {
        GameWindows::ShowWinnerWindow(
            stars, newStars, [this] { ++calls.next; }, [this] { ++calls.tryAgain; }, [this] { ++calls.playAD; });
    }
    bool WaitSequence() {
        return driver().StepUntil([] { return WinnerWindowManager::instance->IsSequenceDone(); }, 2400);
    }
    // The end of the window's sequence does not mean the coins have arrived. The flying symbols
    // have to stop first, then the coin bar needs its counting time. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    void Settle() {
        ASSERT_TRUE(driver().StepUntil([] { return CoinSymbolManager::IsStopd; }, 2400));
        driver().StepSeconds(CoinBar::kCountSeconds + 0.1);
    }
    // The first n gifts of the dish, as if collected: each waits in its top-bar slot.
    void CollectGifts(int n) {
        // Gift i goes to slot i and to place i in the player's list, the order the icon checks
        // rely on. n must not exceed the dish's gifts or the slots.
        for (int i = 0; i < n; ++i) {
            engine::RectTransform* gift = gm().dishScript->UnSettedGifts[static_cast<size_t>(i)]->transform();
            engine::GameObject* slot = gm().GettedGiftPosition.at(static_cast<size_t>(i))->gameObject();
            slot->SetActive(true);
            gift->gameObject()->SetParent(slot, true);
            gm().GettedGiftByUser.push_back(gift);
        }
    }
    Counters calls;
};

// The label and the reward are separate expectations: three new stars show "+56" on the video
// button but pay 4 coins.
struct RewardCase {
    const char* name;
    int stars;
    int newStars;
    bool playedAD;
    const char* label;
    int reward;
};

class WinRewardTest : public WinnerWindowTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(WinRewardTest, LabelAndStarCoins) {
    const RewardCase& c = GetParam();
    OpenLevel(100);
    // Set before the window is shown, because it stands for a video watched in an earlier attempt.
    LevelProfileStore::SetBool(gm().currentLevelName, Enums::LevelPropertyKey::IsPlayedAD, c.playedAD);
    ShowWin(c.stars, c.newStars);
    ASSERT_TRUE(WaitSequence());
    Settle();
    EXPECT_EQ(TextAt("Canvas/WinnerWindow/Panel/Buttons/PlayAD/CoinText"), c.label);
    // With two new stars the balance goes from 100 to 103.
    EXPECT_EQ(Stored(), 100 + c.reward);
    // The stars of this attempt are lit, however many were new.
    int lit = 0;
    // A lit star has grown to full scale; 0.99 leaves room for rounding. The replay case expects
    // three lit stars although none is new.
    for (auto* star : win().StarImages) lit += star->localScale().x > 0.99f ? 1 : 0;
    EXPECT_EQ(lit, c.stars);
    EXPECT_TRUE(Active("Canvas/WinnerWindow/Panel/Buttons"));
}

INSTANTIATE_TEST_SUITE_P(Table, WinRewardTest,
                         ::testing::Values(RewardCase{"OneNewStar", 1, 1, false, "+50", 1},
                                           RewardCase{"TwoNewStars", 2, 2, false, "+53", 3},
                                           RewardCase{"ThreeNewStars", 3, 3, false, "+56", 4},
                                           RewardCase{"ReplayAfterTheVideo", 3, 0, true, "+50", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct GiftCase {
    int gifts;
    std::vector<std::string> icons;  // active, left to right
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GiftCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.gifts << " gifts"; }

class GiftIconTest : public WinnerWindowTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftIconTest, GiftsTakeTheirIconsAndEachPaysOnce) {
    const GiftCase& c = GetParam();
    OpenLevel(100);
    CollectGifts(c.gifts);
    // No new stars, so the gifts alone change the balance.
    ShowWin(3, 0);
    std::vector<std::string> active;
    for (engine::Image* icon : win().ActiveGiftIcons) active.push_back(icon->gameObject()->name());
    EXPECT_EQ(active, c.icons);
    // Icon i belongs to gift i by order, not by name: with two gifts the second one takes "Gift2".
    // Child 2 of a gift holds the image whose sprite the icon shows, so the order of a gift's
    // children matters.
    for (size_t i = 0; i < win().ActiveGiftIcons.size(); ++i)
        EXPECT_EQ(win().ActiveGiftIcons[i]->sprite,
                  gm().GettedGiftByUser[i]->gameObject()->GetChild(2)->GetComponent<engine::Image>()->sprite);
    ASSERT_TRUE(WaitSequence());
    Settle();
    // The rewards are read only after the sequence, which is when they are complete. Draws of 20,
    // 25 and 29 would bring the balance to 174.
    ASSERT_EQ(win().GiftRewards().size(), static_cast<size_t>(c.gifts));
    int sum = 0;
    for (int r : win().GiftRewards()) {
        EXPECT_GE(r, 20);
        EXPECT_LE(r, 29);
        sum += r;
    }
    EXPECT_EQ(Stored(), 100 + sum) << "every gift reaches the balance exactly once";
    for (engine::RectTransform* gift : gm().GettedGiftByUser) EXPECT_FALSE(gift->gameObject()->activeSelf());
    // No empty slot is left behind in the top bar once the window has the gifts.
    for (engine::RectTransform* slot : gm().GettedGiftPosition) EXPECT_FALSE(slot->gameObject()->activeSelf());
}

// The icons stay centred: one gift takes the middle place, two take the outer ones, three fill the
// row.
INSTANTIATE_TEST_SUITE_P(Table, GiftIconTest,
                         ::testing::Values(GiftCase{1, {"Gift1"}}, GiftCase{2, {"Gift0", "Gift2"}},
                                           GiftCase{3, {"Gift0", "Gift1", "Gift2"}}),
                         [](const auto& info) { return std::to_string(info.param.gifts) + "Gifts"; });

TEST_F(WinnerWindowTest, NoGiftMeansNoGiftPhase) {
    OpenLevel(100);
    ShowWin(2, 1);
    // The icons are chosen as the window is shown, so they can be checked before any step; the
    // rewards have to wait for the sequence.
    EXPECT_TRUE(win().ActiveGiftIcons.empty());
    ASSERT_TRUE(WaitSequence());
    EXPECT_TRUE(win().GiftRewards().empty());
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Active("Canvas/WinnerWindow/Panel/Gifts/Gift" + std::to_string(i)));
}

TEST_F(WinnerWindowTest, TheGiftRewardIsNeverThirty) {
    OpenLevel(100);
    CollectGifts(3);
    std::set<int> seen;
    // Fixed seeds keep the test repeatable. Twenty rounds of three gifts give 60 draws over the
    // ten values from 20 to 29.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Must come before ShowWin, since the rewards are drawn after it.
        engine::Random::InitState(seed);
        ShowWin(1, 0);
        ASSERT_TRUE(WaitSequence());
        for (int r : win().GiftRewards()) seen.insert(r);
        // Each round starts from a fully hidden window, so one sequence can't run into the next.
        win().Hide();
        ASSERT_TRUE(WaitHidden(win()));
    }
    // An ASSERT, because the first and last elements of an empty set can't be read.
    ASSERT_FALSE(seen.empty());
    EXPECT_GE(*seen.begin(), 20);
    EXPECT_LE(*seen.rbegin(), 29);
    EXPECT_GT(seen.size(), 5u) << "the draw spreads over the range";
}

TEST_F(WinnerWindowTest, ButtonsAppearLastAndRunTheirActionOnce) {
    OpenLevel(100);
    // The baseline for the back actions: showing the window adds one, and the first button pressed
    // takes it off again.
    const std::size_t before = OnBackEventListener::Count();
    ShowWin(3, 0);
    EXPECT_EQ(OnBackEventListener::Count(), before + 1);
    driver().Press("Canvas/WinnerWindow/Panel/Close");  // still sliding in
    EXPECT_FALSE(win().IsDecided());
    EXPECT_FALSE(Active("Canvas/WinnerWindow/Panel/Buttons"));
    ASSERT_TRUE(WaitSequence());
    // The video does not settle the window: NextLevel still works after it. NextLevel does, so the
    // repeated press and TryAgain have no effect.
    ASSERT_TRUE(driver().Press("Canvas/WinnerWindow/Panel/Buttons/PlayAD"));
    EXPECT_EQ(calls.playAD, 1);
    EXPECT_EQ(OnBackEventListener::Count(), before) << "each button pops the back action first";
    ASSERT_TRUE(driver().Press("Canvas/WinnerWindow/Panel/Buttons/NextLevel"));
    driver().Press("Canvas/WinnerWindow/Panel/Buttons/NextLevel");
    driver().Press("Canvas/WinnerWindow/Panel/Buttons/TryAgain");
    EXPECT_EQ(calls.next, 1);
    EXPECT_EQ(calls.tryAgain, 0) << "the level is left once";
}

TEST_F(WinnerWindowTest, TheWindowShowsTheWordPairAndTheLevelsPlace) {
    Step step = scenetest::MakeStep(0, 0, kFour, 8.f);
    step.FirstWord = "نوشته";
    step.Type = StepType::Motaradef;
    // A second tail step makes four levels, hence "3/4" below.
    OpenLevel(100, {step, scenetest::MakeStep(0, 0, "نان")});
    ShowWin(3, 0);
    // Checks only that the window shows the pair of the current step; the exact markup is covered
    // by the WordPairText tests.
    EXPECT_EQ(TextAt("Canvas/WinnerWindow/Panel/MessageText"), WinRewards::WordPairText(gm().CurentStep));
    EXPECT_EQ(TextAt("Canvas/WinnerWindow/Panel/LevelState"), "3/4");
    EXPECT_TRUE(AdvertiseManager::IsBannerRequested());
    win().Hide();
    ASSERT_TRUE(WaitHidden(win()));
    // The banner request lasts as long as the window: made when it is shown, withdrawn once it is
    // hidden.
    EXPECT_FALSE(AdvertiseManager::IsBannerRequested());
}

// Both words have four letters, so there is nothing to pad and no marker is added.
TEST(WordPairTextTest, EqualWordsCarryNoMarkers) {
    Step s;
    s.Type = StepType::Motaradef;
    s.FirstWord = "آغاز";
    s.SecondWordSpaced = "شروع";
    EXPECT_EQ(WinRewards::WordPairText(s), "<b>آغاز</b><color=#005500> مترادف </color><b>شروع</b>");
}

TEST(WordPairTextTest, UnequalWordsArePaddedOutwardsBetweenMarkers) {
    Step s;
    s.Type = StepType::Motazad;
    s.FirstWord = "شب";
    s.SecondWordSpaced = "روز ها";
    // A dot in a fully transparent colour: it takes up room at each end of the line but can't be
    // seen.
    const std::string m = "<color=#00000000>.</color>";
    // Lengths are counted in characters, not bytes: two letters against six characters, space
    // included, give four spaces. They go on the outer side of the shorter word, before it when it
    // comes first.
    EXPECT_EQ(WinRewards::WordPairText(s), m + "<b>    شب</b><color=red> متضاد </color><b>روز ها</b>" + m);
    // The same pair reversed: the shorter word is now second, so its four spaces follow it.
    std::swap(s.FirstWord, s.SecondWordSpaced);
    EXPECT_EQ(WinRewards::WordPairText(s), m + "<b>روز ها</b><color=red> متضاد </color><b>شب    </b>" + m);
}

TEST_F(WinnerWindowTest, ARealWinPaysTheNewStarsAndTheWindowOffersTheVideo) {
    OpenLevel(100);
    // Lands four pieces, each a quarter turn on from the last, so the game itself finishes the
    // level and opens the window.
    LandAt(kFour, 0, 0);
    LandAt(kFour, 1, 90);
    LandAt(kFour, 2, 180);
    LandAt(kFour, 3, 270);
    ASSERT_TRUE(driver().StepUntil([this] { return win().IsOpened; }, 600));
    ASSERT_TRUE(WaitSequence());
    Settle();
    // Three new stars pay 4 coins, the same as in the reward table, this time counted by the game.
    EXPECT_EQ(Stored(), 104);
    EXPECT_EQ(TextAt("Canvas/WinnerWindow/Panel/Buttons/PlayAD/CoinText"), "+56");
    EXPECT_EQ(TextAt("Canvas/WinnerWindow/Panel/LevelState"), "3/3");
}
