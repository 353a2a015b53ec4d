// The bot from the first frame: through the preloader, the wheel and the map to the
// level, the lesson answered on the way, and back to the first menu after the outcome.
#include "scenes/MenuFixture.h"

#include "progression/RadialMenuManager.h"

using namespace scenetest;

// Plays levels from the first frame of the game, so the bot has to pass the menus before it can
// reach the level. Each test installs a catalogue of two seasons, 25 and 3 levels, sets the stored
// progress it needs and then calls Play. A callback run after the outcome notes in the fixture
// whether the first menu is back.
class FromStartTest : public MenuTest {
protected:
    AutoplayResult Play(int level, const std::string& plan = "win") {
        AutoplayOptions o;
        o.level = level;
        o.mode = plan;
        o.seed = 3;
        o.fromStart = true;
        o.afterOutcome = [this](engine::HeadlessDriver&) {
            // Both the live menu object and its loaded scene are required, so a leftover of just
            // one does not count.
            backOnWheel = RadialMenuManager::instance != nullptr && engine::SceneManager::GetSceneByName("FirstMenu");
        };
        return Autoplay::Play(o);
    }
    bool backOnWheel = false;
};

TEST_F(FromStartTest, ANewPlayerReachesLevelOneThroughTheMenusAndWinsItWithItsLesson) {
    UseCatalogue(Seasons({25, 3}));
    // Clearing the stored flag makes the lesson due again.
    SecurePlayerPrefs::DeleteKey(Enums::SPPKey::IsHelpShow1);
    const AutoplayResult r = Play(1);
    EXPECT_TRUE(r.aimReached) << r.ToJson();
    EXPECT_EQ(r.result, "Win");
    EXPECT_EQ(r.level, 1);
    EXPECT_TRUE(SecurePlayerPrefs::GetBool(Enums::SPPKey::IsHelpShow1, false)) << "the lesson was shown";
    EXPECT_TRUE(backOnWheel) << "after the outcome the first menu is back";
}

TEST_F(FromStartTest, TurnsTheWheelAndPagesTheMapToALaterLevel) {
    struct Case {
        int won, level, season;
    };
    // Level 22 lies past the first map page of 20; level 26 is the first of season 2, as season 1
    // holds 25.
    for (const Case c : {Case{21, 22, 1}, Case{25, 26, 2}}) {
        SCOPED_TRACE(c.level);
        UseCatalogue(Seasons({25, 3}));
        Progress(c.won);
        const AutoplayResult r = Play(c.level);
        EXPECT_TRUE(r.aimReached) << r.ToJson();
        EXPECT_EQ(r.level, c.level);
        EXPECT_EQ(r.season, c.season);
        EXPECT_EQ(r.result, "Win");
    }
}

TEST_F(FromStartTest, ALockedLevelIsReportedNotOpened) {
    UseCatalogue(Seasons({25, 3}));
    // No progress was stored, so level 5 is still locked.
    const AutoplayResult r = Play(5);
    EXPECT_FALSE(r.aimReached);
    EXPECT_NE(r.failedStep.find("locked"), std::string::npos) << r.failedStep;
    EXPECT_NE(r.result, "Win");
}
