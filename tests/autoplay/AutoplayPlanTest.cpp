// Autoplay plans over a fixture catalogue of their own, each on a fresh install: every
// outcome path of a level reached through real presses, with the coins right to the coin.
#include "scenes/SceneFixture.h"

#include <algorithm>
#include <sstream>

#include "persistence/GameData.h"

using namespace scenetest;

namespace {

// Plays autoplay plans through the real scenes and compares each run with a table row: outcome,
// last window, coin balance, failed step, final level and event order. The catalogue is put in
// place by the fixture's set-up before a run starts, and both the table-driven suite and the plain
// fixture tests build on it. A run hands back a result object and also leaves the balance in
// SecurePlayerPrefs, so the table test checks both. Plan parsing is tested without a scene, since
// a bad plan must be refused before a level opens.
struct PlanCase {
    int level;
    const char* plan;
    const char* result;               // Win, MiniDishBroke, TimeOut
    const char* window;               // the last result window
    int coins;                        // the committed balance at the end
    const char* failedStep;           // "" when every step reaches its aim
    int endLevel;                     // the level on screen at the end
    std::vector<std::string> events;  // must appear in this order (others may come between)
};

// Expected balances are written as this start plus named prices and rewards, so a changed price in
// GameData moves the expectations with it.
constexpr int kStart = GameData::FistInstalCoin;
// A literal, not a call into the reward code: a change to the reward rule makes these cases fail
// instead of following along.
constexpr int kThreeNewStars = 4;  // trunc(1.5 x 3)

// GoogleTest accepts only letters, digits and underscores in a parameter name, and names must be
// unique in the suite. Level 20 with "collide,chance-pay,win" becomes L20_collide_chance_pay_win,
// so two rows with the same level and plan would clash.
std::string Name(const ::testing::TestParamInfo<PlanCase>& info) {
    std::string name = "L" + std::to_string(info.param.level) + "_";
    // The cast matters because isalnum has undefined behaviour for a negative char.
    for (const char* c = info.param.plan; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return name;
}

// Subsequence match: one pass in which each event can satisfy at most one wanted entry. A name
// wanted twice must therefore occur twice, as level_end_GameWin does for "win,next,win". An empty
// wanted list matches anything.
bool InOrder(const std::vector<std::string>& events, const std::vector<std::string>& wanted) {
    size_t k = 0;
    for (const auto& e : events)
        if (k < wanted.size() && e == wanted[k]) ++k;
    return k == wanted.size();
}

// One season of 30: two untimed lead-in levels, a timed three-letter level 3 and
// five-letter levels after it (long enough for a second chance), turning at 100
// degrees per second with a budget the bot wins with three stars.
std::vector<Step> PlanCatalogue() {
    // MakeStep takes a level index from 0, so index 2 is the level that plans call 3.
    std::vector<Step> steps = {MakeStep(0, 0, "باد"), MakeStep(0, 1, "ماه"), MakeStep(0, 2, kThree, 6.f)};
    const char* answers[] = {"پرنده", "ستاره", "کبوتر", "درخشش"};
    for (int n = 3; n < 30; ++n) {
        // Neighbouring levels get different words: index 3 takes answers[3], index 4 wraps round
        // to answers[0].
        Step s = MakeStep(0, n, answers[n % 4], 9.f);
        // Both keys hold 0.5, so the speed stays the same through the whole turn.
        s.RotateCurves = {Segment(RotationDir::Left, {{0.f, 0.5f}, {1.f, 0.5f}})};
        steps.push_back(s);
    }
    return steps;
}

}  // namespace

// Kept free of a test parameter so that plain TEST_F cases and the table-driven suite can share
// one catalogue.
class PlanCatalogueTest : public SceneTest {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp, so without this call the base scene set-up
        // would not run.
        SceneTest::SetUp();
        UseCatalogue(PlanCatalogue());
    }
};

class AutoplayPlanTest : public PlanCatalogueTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(AutoplayPlanTest, EndsWithTheWindowAndTheCoinsOfItsPath) {
    const PlanCase& c = GetParam();
    // A fresh install: no rating prompt was answered yet.
    SecurePlayerPrefs::DeleteKey(Enums::SPPKey::UserRated);
    AutoplayOptions o;
    o.level = c.level;
    o.mode = c.plan;
    const AutoplayResult r = Autoplay::Play(o);
    EXPECT_EQ(r.result, c.result) << r.ToJson();
    EXPECT_EQ(r.window, c.window) << r.ToJson();
    EXPECT_EQ(r.coins, c.coins) << r.ToJson();
    EXPECT_EQ(r.failedStep, c.failedStep) << r.ToJson();
    // The two fields must agree: a named failed step means the aim was missed, and an empty one
    // means it was reached.
    EXPECT_EQ(r.aimReached, std::string(c.failedStep).empty());
    EXPECT_EQ(r.level, c.endLevel);
    EXPECT_TRUE(InOrder(r.events, c.events)) << r.ToJson();
    // Every level start is matched by exactly one end, whatever ended it.
    const auto count = [&](std::string_view prefix) {
        // Matching by prefix takes in each kind of start and end, such as TryAgain next to
        // OpenNewLevel. The event continue_level_with_chance has neither prefix, so a second
        // chance does not count as a new start.
        return std::count_if(r.events.begin(), r.events.end(),
                             [&](const std::string& e) { return e.starts_with(prefix); });
    };
    // This value is what a run reports while its level has no outcome yet, as when idling on the
    // untimed first level. Its start has no matching end, so the balance of events is not checked.
    if (r.result != "Curently") {
        EXPECT_EQ(count("level_start_"), count("level_end_")) << r.ToJson();
    }
    // Reads the stored balance as well as the reported one. The default of -1 makes a missing key
    // show up as a mismatch and not as an empty purse.
    EXPECT_EQ(SecurePlayerPrefs::GetInt(Enums::SPPKey::Coins, -1), c.coins);
    if (r.result == std::string("Win")) {
        EXPECT_EQ(r.stars, 3) << r.ToJson();
    }
}

// Coins follow from the steps. Paying for a chance takes ChanceResumeCoin, while declining it or
// watching the ad costs nothing, and a shuffle is free. "win,next,win" earns 4 on each of two
// levels, so start + 8 and end level 21. "win,retry,win" earns 4 in total, because stars already
// won pay nothing a second time.
INSTANTIATE_TEST_SUITE_P(
    Plans, AutoplayPlanTest,
    ::testing::Values(PlanCase{1,
                               "win",
                               "Win",
                               "WinnerWindowManager",
                               kStart + kThreeNewStars,
                               "",
                               1,
                               {"level_start_OpenNewLevel", "level_end_GameWin"}},
                      PlanCase{20,
                               "collide,chance-pay,win",
                               "Win",
                               "WinnerWindowManager",
                               kStart - GameData::ChanceResumeCoin + kThreeNewStars,
                               "",
                               20,
                               {"level_start_OpenNewLevel", "continue_level_with_chance", "level_end_GameWin"}},
                      PlanCase{29,
                               "idle,chance-pay,win",
                               "Win",
                               "WinnerWindowManager",
                               kStart - GameData::ChanceResumeCoin + kThreeNewStars,
                               "",
                               29,
                               {"level_start_OpenNewLevel", "continue_level_with_chance", "level_end_GameWin"}},
                      // A declined time-out ends the level once, as declined.
                      PlanCase{29,
                               "idle,chance-decline",
                               "TimeOut",
                               "LossWindowManager",
                               kStart,
                               "",
                               29,
                               {"level_start_OpenNewLevel", "level_end_ChanseWindowTimeout"}},
                      PlanCase{28,
                               "collide,chance-decline,retry,win",
                               "Win",
                               "WinnerWindowManager",
                               kStart + kThreeNewStars,
                               "",
                               28,
                               {"level_end_ChanseWindowTimeout", "level_start_TryAgain", "level_end_GameWin"}},
                      PlanCase{28,
                               "collide,chance-ad,retry,win",
                               "Win",
                               "WinnerWindowManager",
                               kStart + kThreeNewStars,
                               "",
                               28,
                               {"level_start_OpenNewLevel", "level_start_TryAgain", "level_end_GameWin"}},
                      PlanCase{
                          29,
                          "shuffle,undo,reset,help,win",
                          "Win",
                          "WinnerWindowManager",
                          kStart - GameData::UndoCoin - GameData::ResetTimerCoin - GameData::HelpCoin + kThreeNewStars,
                          "",
                          29,
                          {"level_end_GameWin"}},
                      PlanCase{20,
                               "win,next,win",
                               "Win",
                               "WinnerWindowManager",
                               kStart + 2 * kThreeNewStars,
                               "",
                               21,
                               {"level_end_GameWin", "level_start_OpenNewLevel", "level_end_GameWin"}},
                      PlanCase{20,
                               "win,retry,win",
                               "Win",
                               "WinnerWindowManager",
                               kStart + kThreeNewStars,
                               "",
                               20,
                               {"level_end_GameWin", "level_start_TryAgain"}},
                      // Three letters never qualify: the collision goes straight to the loss window.
                      PlanCase{3,
                               "collide,chance-pay",
                               "MiniDishBroke",
                               "LossWindowManager",
                               kStart,
                               "chance-pay",
                               3,
                               {"level_end_GameLoss"}},
                      // The first level is untimed: no undo button, no time-out.
                      PlanCase{1, "undo", "Curently", "", kStart, "undo", 1, {}},
                      PlanCase{1, "idle", "Curently", "", kStart, "idle", 1, {}}),
    Name);

// Asking for help costs HelpCoin even on the first level but leaves the reward whole: the win
// still pays 4 coins.
TEST_F(PlanCatalogueTest, HelpThenWinShowsOneBadgeAndTakesTwentyCoins) {
    AutoplayOptions o;
    o.level = 1;
    o.mode = "help,win";
    const AutoplayResult r = Autoplay::Play(o);
    EXPECT_TRUE(r.aimReached) << r.ToJson();
    EXPECT_EQ(r.badges, 1);
    EXPECT_EQ(r.coins, GameData::FistInstalCoin - GameData::HelpCoin + kThreeNewStars);
}

TEST_F(PlanCatalogueTest, PlanJsonLineCarriesCoinsWindowAndEvents) {
    AutoplayOptions o;
    o.level = 1;
    o.mode = "win";
    std::ostringstream out, err;
    EXPECT_EQ(Autoplay::Run(o, out, err), 0);
    // The parser rejects text after the JSON value, so this also shows that nothing else was
    // printed to the output stream.
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j.at("coins"), GameData::FistInstalCoin + kThreeNewStars);
    EXPECT_EQ(j.at("window"), "WinnerWindowManager");
    ASSERT_TRUE(j.at("events").is_array());
    // Stricter than the ordered match of the table test: the level start has to be the very first
    // event.
    EXPECT_EQ(j.at("events").at(0), "level_start_OpenNewLevel");
}

TEST(AutoplayPlanParseTest, StepsAreCheckedBeforeAnythingRuns) {
    EXPECT_EQ(Autoplay::ParsePlan("collide,chance-pay,win"),
              (std::vector<std::string>{"collide", "chance-pay", "win"}));
    // An empty plan, an empty step at the end, the start and the middle, an unknown step, and a
    // known step in the wrong case.
    for (const char* bad : {"", "win,", ",win", "win,,idle", "win,fly", "Win"}) {
        EXPECT_THROW(Autoplay::ParsePlan(bad), std::invalid_argument) << bad;
        AutoplayOptions o;
        o.mode = bad;
        std::ostringstream out, err;
        // Run turns the parser's exception into exit code 2 and keeps the output stream empty, so
        // a reader of the JSON line is not handed half a result.
        EXPECT_EQ(Autoplay::Run(o, out, err), 2) << bad;
        EXPECT_TRUE(out.str().empty());
    }
}
