// The autoplay bot over the shipped catalogue, and its answers to bad input.
#include "scenes/SceneFixture.h"

#include <sstream>

#include "autoplay/AutoplayPlanner.h"
#include "puzzle/catalogue/DishGeometry.h"

using namespace scenetest;

namespace {

// Drives the bot over the catalogue the build ships, checks how the command-line entry reports
// success and failure, and tests the slot planner on its own. The play tests go through
// Autoplay::Play and look at the result object. The command tests go through Autoplay::Run and
// look at the exit code and the two streams: 0 for an aim reached, 1 for a level or catalogue that
// cannot be played, 2 for a bad mode. Lines are counted by their newline characters, so a one-line
// check also requires the closing newline.
int CountLines(const std::string& text) {
    int n = 0;
    for (char c : text) n += c == '\n';
    return n;
}

}  // namespace

class AutoplayShippedTest : public SceneTest {
protected:
    // The fixed seed keeps runs comparable from one test run to the next.
    AutoplayResult Play(int level, const std::string& mode) {
        AutoplayOptions o;
        o.level = level;
        o.mode = mode;
        o.seed = 7;
        return Autoplay::Play(o);
    }
};

TEST_F(AutoplayShippedTest, WinsEveryLevelOfTheCatalogue) {
    const int levels = static_cast<int>(StepClass::DBDataset().size());
    // Without this an empty catalogue would skip the loop and pass.
    ASSERT_GT(levels, 0);
    for (int level = 1; level <= levels; ++level) {
        const AutoplayResult r = Play(level, "win");
        EXPECT_EQ(r.result, "Win") << "level " << level << ": " << r.ToJson();
        EXPECT_EQ(r.brokenTiles, 0) << "level " << level;
        // A bot that aims well keeps every star: the budgets leave a player room.
        EXPECT_EQ(r.stars, 3) << "level " << level << ": " << r.ToJson();
    }
}

TEST_F(AutoplayShippedTest, IdleTimesOutOnATimedLevel) {
    const AutoplayResult r = Play(3, "idle");
    EXPECT_EQ(r.result, "TimeOut") << r.ToJson();
    // The one tap is needed because the timer starts with the first tile; with no tap at all the
    // level would not run out of time.
    EXPECT_EQ(r.taps, 1);
    EXPECT_TRUE(r.aimReached);
    bool lossSent = false;
    // The empty default lets analytics lines without an event member pass through the search. A
    // time-out is logged under the general loss event, not under a name of its own.
    for (const auto& line : AnalyticsLines()) lossSent = lossSent || line.value("event", "") == "level_end_GameLoss";
    EXPECT_TRUE(lossSent);
}

TEST_F(AutoplayShippedTest, IdleNeverTimesOutOnTheFirstLevel) {
    AutoplayOptions o;
    o.level = 1;
    o.mode = "idle";
    // The first level has no time-out, so this cap is what ends the run, with the aim missed and
    // the stars untouched.
    o.maxSeconds = 30;
    const AutoplayResult r = Autoplay::Play(o);
    EXPECT_FALSE(r.aimReached);
    EXPECT_EQ(r.stars, 3);
}

TEST_F(AutoplayShippedTest, CollideBreaksTiles) {
    for (int level : {3, 20}) {
        const AutoplayResult r = Play(level, "collide");
        EXPECT_EQ(r.result, "MiniDishBroke") << r.ToJson();
        // A collision involves two tiles, so fewer than two broken ones would mean the loss had
        // another cause.
        EXPECT_GE(r.brokenTiles, 2);
    }
}

TEST_F(AutoplayShippedTest, PrintsOneJsonLineAndExitsByTheAim) {
    AutoplayOptions o;
    o.level = 2;
    o.mode = "win";
    std::ostringstream out, err;
    EXPECT_EQ(Autoplay::Run(o, out, err), 0);
    EXPECT_EQ(CountLines(out.str()), 1);
    const auto j = nlohmann::json::parse(out.str());
    EXPECT_EQ(j["level"], 2);
    EXPECT_EQ(j["result"], "Win");
    // Only presence is checked here, since these values depend on how the level was played.
    for (const char* key : {"stars", "coins", "seconds"}) EXPECT_TRUE(j.contains(key)) << key;
}

TEST_F(AutoplayShippedTest, LevelOutsideTheCatalogueIsOneClearLine) {
    // One number below the first level and one far past the last.
    for (int level : {0, 100000}) {
        AutoplayOptions o;
        o.level = level;
        std::ostringstream out, err;
        EXPECT_EQ(Autoplay::Run(o, out, err), 1);
        EXPECT_TRUE(out.str().empty());
        // Searching backwards from position 0 makes this a prefix test. The upper bound is left
        // out of the text because it depends on the size of the catalogue.
        EXPECT_EQ(
            err.str().rfind("zerafin: level " + std::to_string(level) + " is not in the game: levels are 1 to ", 0), 0u)
            << err.str();
        EXPECT_EQ(CountLines(err.str()), 1);
    }
}

TEST_F(AutoplayShippedTest, DamagedDatabaseGivesTheReadersErrorInOneLine) {
    const auto assets = dir_ / "assets";
    std::filesystem::create_directories(assets);
    std::ofstream(assets / StepClass::kResourceName, std::ios::binary) << std::string(100, 'x');
    engine::Resources::SetRoot(assets);
    // The catalogue is held in static state, so it has to be dropped before the new root is read.
    StepClass::Reset();
    AutoplayOptions o;
    o.level = 1;
    std::ostringstream out, err;
    EXPECT_EQ(Autoplay::Run(o, out, err), 1);
    EXPECT_EQ(CountLines(err.str()), 1) << err.str();
    EXPECT_NE(err.str().find("zerafin: "), std::string::npos);

    // The second half covers a file that is absent, not damaged. Fresh streams keep the first
    // error out of the line count.
    std::filesystem::remove(assets / StepClass::kResourceName);
    StepClass::Reset();
    std::ostringstream out2, err2;
    EXPECT_EQ(Autoplay::Run(o, out2, err2), 1);
    EXPECT_EQ(CountLines(err2.str()), 1) << err2.str();
}

TEST_F(AutoplayShippedTest, UnknownModeIsAUsageError) {
    AutoplayOptions o;
    o.mode = "cheat";
    std::ostringstream out, err;
    EXPECT_EQ(Autoplay::Run(o, out, err), 2);
}

TEST(AutoplayPlannerTest, SlotsReadTheAnswerAroundTheRimClearOfEmptyTiles) {
    const float touch = static_cast<float>(DishGeometry::MinSeparationDegrees());
    struct Case {
        int letters;
        std::vector<AutoplayPreset> presets;
        std::vector<float> empties;
    };
    // Each preset is an angle and a letter index: in the third case letter 2 stands at 100 degrees
    // and letter 5 at 300, with an empty tile between them at 200. The last case puts empty tiles
    // on both sides of 0 degrees to test the wrap.
    const Case cases[] = {
        {11, {}, {}},
        {11, {}, {0, 90, 180}},
        {7, {{100, 2}, {300, 5}}, {200}},
        {5, {{40, 3}}, {10, 350}},
    };
    for (const Case& c : cases) {
        auto plan = AutoplayPlanner::Plan(c.letters, c.presets, c.empties, touch);
        ASSERT_TRUE(plan) << c.letters;
        EXPECT_GE(plan->minGap, touch);
        for (const auto& p : c.presets) EXPECT_FLOAT_EQ(plan->slots[static_cast<size_t>(p.index)], p.angle);
        // Reading from slot 0 in the plan's direction meets the letters in order.
        float previous = 0;
        for (int i = 1; i < c.letters; ++i) {
            // Swapping the arguments measures the clockwise way round. For clockwise slots at 0,
            // 330 and 300 the distances are 30 and 60, so they grow with the letter in either
            // direction.
            const float a = plan->counterClockwise
                                ? AutoplayPlanner::CcwDistance(plan->slots[0], plan->slots[static_cast<size_t>(i)])
                                : AutoplayPlanner::CcwDistance(plan->slots[static_cast<size_t>(i)], plan->slots[0]);
            EXPECT_GT(a, previous) << "letter " << i;
            previous = a;
        }
        // The smaller of the two directed distances is the real gap: from 350 to 20 it is 30 one
        // way and 330 the other.
        for (float e : c.empties)
            for (float s : plan->slots)
                EXPECT_GE(std::min(AutoplayPlanner::CcwDistance(e, s), AutoplayPlanner::CcwDistance(s, e)), touch);
    }
    // Presets out of order both ways leave no arrangement.
    EXPECT_FALSE(AutoplayPlanner::Plan(4, {{0, 0}, {90, 2}, {180, 1}, {270, 3}}, {}, touch));
}

TEST(AutoplayPlannerTest, ASwingingDishReachesOnlyTheArcItSweeps) {
    // A full turn forward brings the whole rim within reach, whatever the swing back does.
    const RimArc full = AutoplayPlanner::Reachable({360, -180}, 270, 2);
    EXPECT_TRUE(full.Full());
    const RimArc swing = AutoplayPlanner::Reachable({180, -180}, 270, 2);
    EXPECT_FALSE(swing.Full());
    // Half a turn out and back sweeps 180 degrees, and the margin of 2 at both ends leaves 180 - 2
    // x 2 = 176.
    EXPECT_NEAR(swing.span, 176, 1e-3);
    auto plan = AutoplayPlanner::Plan(5, {}, {}, static_cast<float>(DishGeometry::MinSeparationDegrees()), swing);
    ASSERT_TRUE(plan);
    // Distances are taken from the start of the arc, so the check also holds for an arc that
    // crosses 0 degrees.
    for (float s : plan->slots) EXPECT_LE(AutoplayPlanner::CcwDistance(swing.from, s), swing.span + 1e-3f);
}
