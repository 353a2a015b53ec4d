// The game from its first frame: the preloader, the season wheel, the level map and
// the way back from a level, through real presses and drags.
#include "MenuFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "economy/FreeCoinWindows.h"
#include "economy/StoreWindows.h"
#include "engine/core/Audio.h"
#include "engine/platform/PlayerPrefs.h"
#include "progression/WinnerWindowManager.h"
#include "shell/SoundManager.h"

using namespace scenetest;
using SPPKey = Enums::SPPKey;

// Plays the game through its menus on the headless engine: the preloader, the season wheel, the
// level map and the trips into a level and back. A typical test sets the catalogue and the stored
// progress first, then starts the game, since the wheel and the map take their locks, stars and
// opening page from that progress. Input goes in as presses, drags, keys and Back, and results are
// read from the screens' shared instances, the stored keys, the analytics lines and the depth of
// the Back stack. Screens move over several frames, so a test waits for one to come to rest before
// acting on the next, except where acting too early is the point.
class PreloaderTest : public MenuTest {};

TEST_F(PreloaderTest, FirstStartShowsTheDotsClosesTwoSecondsAfterTheOfflineAnswerAndLeavesOnlyTheMenu) {
    UseCatalogue(Seasons({3, 3, 3, 3}));
    NewDriver().LoadScene(PreLoader::kName);
    ASSERT_TRUE(StartUpSettings::instance);
    std::set<std::string> texts;
    // Timed on the driver's own clock, so the result doesn't depend on how fast the machine runs
    // the frames.
    const double start = driver().time();
    double gone = -1;
    // A preloader that never leaves ends the loop after 400 frames with gone still at -1, which
    // then fails the time check below instead of hanging.
    for (int f = 0; f < 400 && gone < 0; ++f) {
        driver().Step();
        // The label goes away with the preloader's scene, so it is read only while the instance
        // exists. Sampling after each frame into a set keeps one copy of each dot state.
        if (StartUpSettings::instance && StartUpSettings::instance->LoadingText)
            texts.insert(StartUpSettings::instance->LoadingText->text());
        if (PreloaderGone()) gone = driver().time() - start;
    }
    const std::string base = StartUpSettings::kPreparingText;
    EXPECT_TRUE(texts.count(base) && texts.count(base + ".") && texts.count(base + "....")) << texts.size();
    // The offline answer comes at once: 2 s, the 1 s fade, a frame to unload.
    EXPECT_NEAR(gone, 3.0, 0.15);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 1);
    EXPECT_EQ(engine::SceneManager::GetSceneAt(0)->name(), "FirstMenu");
    // The fixture's SetUp put this to false and IsStartUP to true, so both values seen here were
    // changed by the start itself.
    EXPECT_TRUE(OnBackEventListener::AllowToBack);
    EXPECT_FALSE(StartUpSettings::IsStartUP);
    // The profile text was seeded, and the server check waits for a connection.
    EXPECT_FALSE(SecurePlayerPrefs::GetString(LevelProfileStore::ProfileKey(), "").empty());
}

TEST_F(PreloaderTest, ConnectivityChoosesTheWaitAndWhenTheServerCheckRuns) {
    struct Case {
        bool online;
        double closesAfter;
        const char* text;
        // How often the server check has run three frames after loading: once when online, not yet
        // when offline.
        int checksAtOnce;
    };
    for (const Case c : {Case{true, 4.0, StartUpSettings::kLoadingDataText, 1},
                         Case{false, 3.0, StartUpSettings::kPreparingText, 0}}) {
        SCOPED_TRACE(c.online ? "online" : "offline");
        UseCatalogue(Seasons({3}));
        // A finished start leaves the flag false, as the first-start test shows, so the second
        // pass has to raise it again to get a real start-up.
        StartUpSettings::IsStartUP = true;
        int checks = 0;
        // The hook holds a reference to this pass's counter, so each pass has to install its own.
        StartUpHooks::startUpServerChecking = [&checks] { ++checks; };
        StartUpHooks::PendingConnectedCallbacks().clear();
        // Answers inside the call itself, with no network delay, so the three frames stepped below
        // are enough for the text and the check to settle.
        StartUpHooks::isInternetConnection = [c](std::function<void(bool)> answer) { answer(c.online); };
        NewDriver().LoadScene(PreLoader::kName);
        driver().Step(3);
        EXPECT_EQ(StartUpSettings::instance->LoadingTextString, c.text);
        EXPECT_EQ(checks, c.checksAtOnce);
        const double start = driver().time();
        ASSERT_TRUE(driver().StepUntil([] { return PreloaderGone(); }, 600));
        // The clock was read after three frames of 1/60 s, so they are taken off the expected
        // wait: online 4.0 - 0.05 = 3.95 s, offline 3.0 - 0.05 = 2.95 s.
        EXPECT_NEAR(driver().time() - start, c.closesAfter - 3.0 / 60, 0.15);
        // Offline, the check waits in the probe's list and runs when a connection comes.
        EXPECT_EQ(StartUpHooks::PendingConnectedCallbacks().size(), c.online ? 0u : 1u);
        // Plays the part of a connection arriving. Online the list is empty and the count stays at
        // 1; offline the waiting callback lifts it from 0 to 1. Either way the check runs exactly
        // once.
        for (auto& run : StartUpHooks::PendingConnectedCallbacks()) run();
        EXPECT_EQ(checks, 1);
    }
}

TEST_F(PreloaderTest, BackDuringTheLogoIsIgnored) {
    UseCatalogue(Seasons({3}));
    NewDriver().LoadScene(PreLoader::kName);
    driver().Step(10);
    // Two presses, so that neither a first nor a repeated Back opens the question while the logo
    // is up.
    driver().PressBack();
    driver().PressBack();
    driver().Step(5);
    EXPECT_FALSE(MessageBox::IsShowing());
    ASSERT_TRUE(driver().StepUntil([] { return PreloaderGone(); }, 600));
    // Once the logo is gone the menu's own question answers Back.
    driver().PressBack();
    driver().Step(20);
    EXPECT_TRUE(MessageBox::IsShowing());
}

TEST_F(PreloaderTest, ADamagedProfileIsKeptUntilThePlayerStartsAfresh) {
    UseCatalogue(Seasons({3, 3}));
    const std::string key = LevelProfileStore::ProfileKey();
    // Written through the secure store, so the entry itself is readable and only the profile text
    // inside it fails to parse.
    SecurePlayerPrefs::SetString(key, "{not a profile");
    const std::string entry = SecurePlayerPrefs::EntryName(key);
    // The raw entry as PlayerPrefs holds it, taken before the start. It serves twice: to show the
    // start leaves the entry alone while the question is open, and to compare with the copy on
    // disk.
    const std::string stored = engine::PlayerPrefs::GetString(entry, "");
    NewDriver().LoadScene(PreLoader::kName);
    driver().Step(30);
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::instance->Text->text(), StartUpSettings::kDamagedProfileText);
    // The start halts on the question: the preloader stays and the menu isn't loaded until the
    // player answers.
    EXPECT_FALSE(PreloaderGone());
    EXPECT_FALSE(engine::SceneManager::GetSceneByName("FirstMenu")) << "nothing reads the profile meanwhile";
    EXPECT_EQ(engine::PlayerPrefs::GetString(entry, ""), stored);
    // The first button starts afresh: a copy beside the store, then the default profile.
    ASSERT_TRUE(driver().Press("MessageBox/Panel/YesNo/Yes"));
    ASSERT_TRUE(driver().StepUntil([] { return PreloaderGone(); }, 900));
    bool copied = false;
    for (const auto& f : std::filesystem::directory_iterator(dir_)) {
        // rfind with position 0 can match only at the start of the name, so this skips files that
        // don't begin with the prefix. The rest of the name is left open.
        if (f.path().filename().string().rfind("level-profile.damaged-", 0) != 0) continue;
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        // The copy has to equal the raw entry, not the text decoded from it.
        copied = text.str() == stored;
    }
    EXPECT_TRUE(copied);
    // Level 1 being open shows that the default profile has taken the damaged one's place.
    EXPECT_FALSE(LevelProfileStore::Profile().levels.at(0).locked);
}

// ---- the catalogue update check ----

class CatalogueUpdateTest : public MenuTest {};

TEST_F(CatalogueUpdateTest, UnlocksExactlyTheLevelAfterTheStoredPairOrKeepsBothKeys) {
    struct Case {
        const char* name;
        std::vector<int> profileSeasons;  // levels the profile knows
        int completed;                    // levels won
        // The last catalogue record the player had finished, as season:level, both from 0. With 3
        // + 3 levels \"0:2\" is level 3 and \"1:0\" is level 4.
        const char* stored;               // LaststLevelInfo
        // Both keys stay when there is no level to open: either the stored pair is still the
        // catalogue's last record, or the next level is missing from the profile. Once a level has
        // been opened, both go.
        bool keysKept;
        std::vector<int> unlocked;  // levels (from 1) open afterwards
    };
    const Case cases[] = {
        // The catalogue holds 3 + 3 levels; its last record is season 1, level 2 (from 0).
        {"the same catalogue", {3, 3}, 6, "1:2", true, {1, 2, 3, 4, 5, 6}},
        {"a grown catalogue", {3, 3}, 3, "0:2", false, {1, 2, 3, 4}},
        // Records count within their season: after season 2's first level comes level 5.
        {"a grown later season", {3, 3}, 4, "1:0", false, {1, 2, 3, 4, 5}},
        {"the level is not in the profile", {3}, 3, "0:2", true, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseCatalogue(Seasons({3, 3}));
        // The profile is built apart from the catalogue, which is 3 + 3 in each case. That lets
        // the last case have a catalogue level, number 4, that its profile of three doesn't know.
        LevelProfileStore::SetConfiguration(LevelProfile::MakeDefault(c.profileSeasons));
        LevelProfileStore::Unload();
        // Clears what the previous case stored; its unlocked levels and keys would otherwise show
        // up in this case's results.
        engine::PlayerPrefs::DeleteAll();
        // Has to come after DeleteAll, which would wipe it with the rest.
        SecurePlayerPrefs::SetBool(SPPKey::UserRated, true);
        // The number of levels in this case's profile. The loop below dereferences FindLevel's
        // result, so it must not ask for a level beyond this.
        const int known = c.profileSeasons.size() == 1 ? 3 : 6;
        // Progress() isn't used here because it also opens the level after the last one won. With
        // 3 won it would open level 4 itself, and the test could no longer tell whether the update
        // check had done so.
        for (int n = 1; n <= c.completed; ++n) {
            LevelProfileStore::Unlock(LevelProfile::LevelName(n));
            LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
        }
        SecurePlayerPrefs::SetBool(SPPKey::DBv2ComplateAllLevel, true);
        SecurePlayerPrefs::SetString(SPPKey::LaststLevelInfo, c.stored);
        // An earlier case's start has lowered the flag, so it is raised again for this one.
        StartUpSettings::IsStartUP = true;
        StartGame();
        EXPECT_EQ(SecurePlayerPrefs::HasKey(SPPKey::DBv2ComplateAllLevel), c.keysKept);
        EXPECT_EQ(SecurePlayerPrefs::HasKey(SPPKey::LaststLevelInfo), c.keysKept);
        std::vector<int> unlocked;
        for (int n = 1; n <= known; ++n)
            if (!LevelProfileStore::FindLevel(LevelProfile::LevelName(n))->locked) unlocked.push_back(n);
        EXPECT_EQ(unlocked, c.unlocked);
        EXPECT_TRUE(RadialMenuManager::instance) << "the game starts either way";
    }
}

// ---- the wheel ----

class WheelTest : public MenuTest {
protected:
    // Wins the levels before lastOpen and leaves lastOpen open but not won. With 1 nothing is won
    // and only level 1 is open. Seasons have three levels, so 4 is the first level of season 2.
    void OpenSeasons(int lastOpen) {
        UseCatalogue(Seasons({3, 3, 3, 3}));
        Progress(lastOpen - 1);
        StartGame();
        OpenWheel();
    }
};

TEST_F(WheelTest, StartsOnTheLastUnlockedSeasonWithItsDoorsAndLocks) {
    OpenSeasons(4);  // level 4 is the first of season 2
    // A quarter turn for each season past the first: index 1 stands at 90 degrees.
    EXPECT_EQ(wheel().WheelAngle(), 90);
    EXPECT_EQ(wheel().LastUnlockedSeasonIndex, 1);
    const bool doors[] = {true, true, false, false};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(wheel().SeasonDoors[i]->activeSelf(), doors[i]) << i;
    EXPECT_TRUE(wheel().SeasonKatibeGlows[1]->activeSelf());
    // Season after season: open for 1 and 2, locked for 3 and 4.
    const bool locked[] = {false, false, true, true};
    for (int i = 0; i < 4; ++i) {
        // SetConfig puts the given season on the wheel without turning it, so the lock flag can be
        // read for the four seasons in a row.
        wheel().SetConfig(wheel().SeasonAt(i));
        EXPECT_EQ(wheel().IsEnterSeasonLock, locked[i]) << "season " << i + 1;
    }
}

TEST_F(WheelTest, TurnsAQuarterPerStepAndWrapsAround) {
    OpenSeasons(1);
    // Inside this test the name hides the Step that the catalogue is built from.
    struct Step {
        bool next;
        int angle, season;
    };
    // The angle is (season - 1) * 90. The fourth step right goes from 270 to 0 rather than 360,
    // and the first step left goes from 0 to 270 rather than -90.
    for (const Step s : {Step{true, 90, 2}, Step{true, 180, 3}, Step{true, 270, 4}, Step{true, 0, 1},
                         Step{false, 270, 4}, Step{false, 180, 3}}) {
        driver().PressKey(s.next ? engine::KeyCode::Right : engine::KeyCode::Left);
        // The wheel takes some frames to turn, and the next key must find it at rest for the
        // angles to add up.
        ASSERT_TRUE(driver().StepUntil([] { return !RadialMenuManager::instance->rotating; }, 120));
        EXPECT_EQ(wheel().WheelAngle(), s.angle);
        EXPECT_EQ(RadialMenuManager::currentActiveSeasson.id, s.season);
        EXPECT_EQ(wheel().DisplayingSeasonIndex, s.season - 1);
    }
}

TEST_F(WheelTest, ADragTurnsWithTheFingerAndADragDuringATurnDoesNothing) {
    OpenSeasons(1);
    // The points below are offsets from the wheel's centre, because the turn depends on the angle
    // the finger sweeps around it.
    const engine::Vec2 c = wheel().earth->position().xy();
    // Over the top of the wheel, from right to left: counter-clockwise, the next season.
    driver().PointerDown(c + engine::Vec2{200, 330});
    driver().PointerMove(c + engine::Vec2{100, 345});
    driver().PointerMove(c + engine::Vec2{0, 350});
    // The finger went from about 59 degrees, atan2(330, 200), to 90, a sweep of about 31. The
    // limit of 10 proves that the wheel follows without tying the test to the exact ratio.
    EXPECT_GT(wheel().earth->localRotation(), 10.f) << "the wheel follows the finger";
    driver().PointerUp(c + engine::Vec2{0, 350});
    EXPECT_TRUE(wheel().rotating);
    // The current season changes on release, before the turn has finished.
    EXPECT_EQ(RadialMenuManager::currentActiveSeasson.id, 2);
    // A second drag while it turns changes nothing.
    driver().Drag(c + engine::Vec2{200, 330}, c + engine::Vec2{-100, 345});
    // The ignored drag swept about 47 degrees, more than the one that turned the wheel, so only
    // the running turn can have stopped it. A wheel that took it would not rest at 90 with season
    // 2.
    ASSERT_TRUE(driver().StepUntil([] { return !RadialMenuManager::instance->rotating; }, 120));
    EXPECT_EQ(wheel().WheelAngle(), 90);
    EXPECT_EQ(RadialMenuManager::currentActiveSeasson.id, 2);
    // A short drag falls back.
    driver().Drag(c + engine::Vec2{30, 350}, c + engine::Vec2{0, 350}, 3);
    ASSERT_TRUE(driver().StepUntil([] { return !RadialMenuManager::instance->rotating; }, 120));
    // From (30, 350) to (0, 350) is a sweep of about 5 degrees, too little for a step, so the
    // wheel returns to the quarter it came from.
    EXPECT_EQ(wheel().WheelAngle(), 90);
}

TEST_F(WheelTest, BackTakesTheWheelOutAndTheMenuQuestionStaysBelow) {
    OpenSeasons(1);
    driver().PressKey(engine::KeyCode::Right);
    driver().PressBack();  // during the turn
    driver().StepSeconds(1);
    EXPECT_FALSE(SpaceAreaManager::instance->IsEarthOpen());
    // The one entry left is the menu's leave question. It must not have been shown, since this
    // Back belonged to the wheel above it.
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    EXPECT_FALSE(MessageBox::IsShowing());
    // Start again works, twice pressed is once.
    ASSERT_TRUE(driver().Press("Canvas/Menu/Main/PlayButton"));
    driver().Press("Canvas/Menu/Main/PlayButton");
    // The question and one wheel entry. A second entry for the same wheel would make the player
    // press Back twice to leave it.
    EXPECT_EQ(OnBackEventListener::Count(), 2u);
}

// ---- the map ----

class MapTest : public MenuTest {};

TEST_F(MapTest, PagesOfTwentyWithLocksStarsAndTheOpeningPage) {
    struct Case {
        int levels, open, completed;
        // Pages are levels / 20 rounded up, and the last page holds the rest: 45 levels give 3
        // pages with 5 buttons on the last. The opening page is that of the open level not yet
        // won, so level 26 gives page 2. With all 21 won there is no such level and the map opens
        // on page 1.
        int pages, lastPageButtons, openingPage;
    };
    for (const Case c : {Case{20, 1, 0, 1, 20, 1}, Case{21, 21, 20, 2, 1, 2}, Case{21, 21, 21, 2, 1, 1},
                         Case{45, 26, 25, 3, 5, 2}, Case{65, 62, 61, 4, 5, 4}}) {
        SCOPED_TRACE(c.levels);
        UseCatalogue(Seasons({c.levels}));
        // Opens the level after the last one won only if it exists, which is why 21 levels with 21
        // won leave 21 open, not 22.
        Progress(c.completed);
        for (int n = 1; n <= c.completed; ++n)
            LevelProfileStore::SetInt(LevelProfile::LevelName(n), Enums::LevelPropertyKey::StarsCount, 1 + n % 3);
        StartGame();
        OpenWheel();
        ASSERT_TRUE(PressEnter());
        ASSERT_TRUE(MapShown());
        EXPECT_EQ(map().ActivePageCount(), c.pages);
        EXPECT_EQ(map().currentPageIndex, c.openingPage);
        // The scroller counts pages from 0, the map from 1.
        EXPECT_EQ(map().HSS->currentPage(), c.openingPage - 1);
        const auto items = map().ActiveItems();
        int shown = 0;
        for (auto* item : items) shown += item->gameObject()->activeSelf();
        EXPECT_EQ(shown, c.levels);
        // The pages before the last are full, so what remains after taking 20 for each of them is
        // on the last page.
        EXPECT_EQ(shown - (c.pages - 1) * 20, c.lastPageButtons);
        for (int k = 0; k < c.levels; ++k) {
            LevelItem* item = items[static_cast<std::size_t>(k)];
            const bool open = k < c.open;
            EXPECT_EQ(item->IsActive(), open) << k;
            EXPECT_EQ(item->lockFace->activeSelf(), !open);
            if (!open) continue;
            // The same formula as the stored stars, with n = k + 1, so values run from 1 to 3:
            // level 1 has 2 stars, level 2 has 3 and level 3 has 1. An open level not yet won has
            // none.
            const int stars = k < c.completed ? 1 + (k + 1) % 3 : 0;
            EXPECT_EQ(item->StarsCount(), stars) << k;
            // In these cases the only open level without stars is the one to play next, so the
            // mark must be on it and on no other open level.
            EXPECT_EQ(item->IsLastLevel(), stars == 0) << k;
            EXPECT_EQ(item->itemText->text(), std::to_string(k + 1));
        }
        // Closes the map before the next case replaces the catalogue under it.
        driver().PressBack();
        ASSERT_TRUE(driver().StepUntil([] { return !GameLevelsManager::instance->IsOpen(); }, 120));
    }
}

TEST_F(MapTest, PagesTurnByDragWheelKeysAndButtonsAndTheDotsFollow) {
    UseCatalogue(Seasons({45}));
    StartGame();
    OpenWheel();
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    // A page change is animated, so positions and the page number are compared only after the
    // scroller has stopped.
    auto settle = [this] {
        return driver().StepUntil([] { return !GameLevelsManager::instance->HSS->isMoving(); }, 60);
    };
    const engine::Vec2 mid = map().HSS->rect()->worldCenter();
    // The pages turn right to left: the first page's dot is the rightmost, and the next
    // page lies to the left, brought by a drag to the right.
    for (int p = 0; p + 1 < 3; ++p)
        EXPECT_GT(map().PagesIcon[p]->rect()->anchoredPosition().x, map().PagesIcon[p + 1]->rect()->anchoredPosition().x)
            << p;
    EXPECT_LT(map().NextPageButton->rect()->anchoredPosition().x, map().PreviousPageButton->rect()->anchoredPosition().x);
    driver().Drag(mid + engine::Vec2{-300, 0}, mid + engine::Vec2{100, 0});
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 2);
    // Together with the next check this puts page 2's centre within one unit of the scroller's
    // centre: the page has really moved into view, not just its number.
    EXPECT_LT(map().HSS->pages()[1]->rect().worldCenter().x, mid.x + 1) << "page 2 stands where page 1 stood";
    EXPECT_GT(map().HSS->pages()[1]->rect().worldCenter().x, mid.x - 1);
    driver().Scroll(mid, {0, -1});
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 3);
    // The same scroll as before, now on the last page, where it must neither wrap to page 1 nor
    // run on to a fourth.
    driver().Scroll(mid, {0, -1});  // no page after the last
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 3);
    // On the map Right leads back and Left leads on, because the pages run right to left; on the
    // wheel Right is the next season.
    driver().PressKey(engine::KeyCode::Right);  // toward the first page
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 2);
    ASSERT_TRUE(PressOn(map().PreviousPageButton));
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 1);
    EXPECT_FALSE(map().PreviousPageButton->gameObject()->activeSelf());
    // Compares in both directions: the first dot has the active picture and the other two don't.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(map().PagesIcon[p]->sprite == map().ActivePageIcon, p == 0) << p;
    // A short drag stays; so does one toward the pages before the first.
    driver().Drag(mid, mid + engine::Vec2{60, 0}, 3);
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 1);
    // As long as the drag that turned a page earlier, but the other way, so it is the missing page
    // that holds the map still and not the length of the drag.
    driver().Drag(mid + engine::Vec2{300, 0}, mid + engine::Vec2{-100, 0});
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 1);
    driver().PressKey(engine::KeyCode::Left);
    ASSERT_TRUE(settle());
    EXPECT_EQ(map().currentPageIndex, 2);
}

TEST_F(MapTest, ALockedLevelDoesNothingAndAnOpenOneOpensOnceWithItsGifts) {
    UseCatalogue(Seasons({3}));
    StartGame();
    OpenWheel();
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    // A locked level refuses: the lock sound and a short shake, nothing opens.
    SoundManager::SetVFXState(true);
    LevelItem* locked = map().ActiveItems().at(1);
    PressLevel(1);
    EXPECT_EQ(engine::Audio::LastEffect(), "LockedEffect");
    EXPECT_TRUE(locked->IsShaking());
    float swing = 0;
    // The frame is stepped in the loop's increment, so the first reading is taken right after the
    // press. The shake swings to both sides, hence the largest absolute angle.
    for (int f = 0; f < 20; ++f, driver().Step())
        swing = std::max(swing, std::fabs(locked->rect()->localRotation()));
    EXPECT_GT(swing, 3.f);
    driver().StepSeconds(1);
    EXPECT_FALSE(locked->IsShaking());
    EXPECT_EQ(locked->rect()->localRotation(), 0.f) << "back upright";
    EXPECT_FALSE(GameManager::instance);
    EXPECT_TRUE(map().IsOpen());
    // Two presses on level 1: one opening, the first.
    ASSERT_TRUE(PressLevel(0));
    PressLevel(0);
    EXPECT_TRUE(GameManager::CurentLevelIsFirst);
    // The fallback passed is true, so false can only come from a value that was stored when the
    // level opened.
    EXPECT_FALSE(LevelProfileStore::GetBool("Level 1", Enums::LevelPropertyKey::isFirstLoading, true));
    ASSERT_TRUE(InLevel());
    int starts = 0;
    // The level counts as opened once in the analytics too; a second line would mean the double
    // press had started it twice.
    for (const auto& line : AnalyticsLines())
        if (line.dump().find("OpenNewLevel") != std::string::npos) ++starts;
    EXPECT_EQ(starts, 1);
    // The wheel's and the map's entries are gone with the menu, so Back in the level can't reach a
    // screen that no longer exists.
    EXPECT_EQ(OnBackEventListener::Count(), 2u) << "the menu's question and the level's own entry";
}

// ---- the whole flow ----

class WholeFlowTest : public MenuTest {};

TEST_F(WholeFlowTest, FirstStartToLevelOneWinNextLevelAndBackToTheMapOnItsPage) {
    UseCatalogue(Seasons({23, 3, 3, 3}));
    // Leaves two levels to play, 1 and 21, on different pages. Progress() can't make this gap, as
    // it wins levels from 1 upwards. Once 1 and 2 are won in play, the first level left is 21, on
    // page 2.
    for (int n = 1; n <= 21; ++n) LevelProfileStore::Unlock(LevelProfile::LevelName(n));
    for (int n = 2; n <= 20; ++n) LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
    StartGame();
    OpenWheel();
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    EXPECT_EQ(map().currentPageIndex, 1) << "level 1 is still to play";
    ASSERT_TRUE(PressLevel(0));
    ASSERT_TRUE(InLevel());
    WinLevel();
    ASSERT_TRUE(WinButtonsOut());
    ASSERT_TRUE(PressOn(WinnerWindowManager::instance->NextLevel));
    ASSERT_TRUE(driver().StepUntil(
        [] {
            // The level's name is checked as well as its status, so that level 1 can't be taken
            // for the level the button should open.
            return GameManager::instance && LevelProfileStore::CurrentLevelName() == "Level 2" &&
                   GameManager::instance->GameStatus() == GameStatus::Curently;
        },
        900));
    // Won again, closed: through the cover to the first menu, which reopens the map.
    WinLevel();
    ASSERT_TRUE(WinButtonsOut());
    ASSERT_TRUE(PressOn(WinnerWindowManager::instance->CloseButton));
    bool coverSeen = false;
    ASSERT_TRUE(driver().StepUntil(
        [&coverSeen] {
            // Counts the cover only while a GameManager still exists, that is over the level
            // itself. A cover that appeared with the menu would leave this false.
            coverSeen = coverSeen || (SeassonBG::IsShown() && GameManager::instance);
            return GameLevelsManager::instance != nullptr;
        },
        300));
    EXPECT_TRUE(coverSeen) << "the level is covered before the scene changes";
    ASSERT_TRUE(MapShown());
    EXPECT_TRUE(SpaceAreaManager::instance->IsEarthOpen());
    EXPECT_EQ(map().currentPageIndex, 2) << "level 21 is the one to play";
    // The map was reopened without the player passing through the wheel, yet the stack has to be
    // the same as if they had, or Back would skip a screen.
    EXPECT_EQ(OnBackEventListener::Count(), 3u) << "question, wheel, map";
}

TEST_F(WholeFlowTest, BackFromALevelPassesThroughTheCoverToTheMap) {
    UseCatalogue(Seasons({3, 3}));
    StartGame();
    OpenWheel();
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    ASSERT_TRUE(PressLevel(0));
    ASSERT_TRUE(InLevel());
    driver().PressBack();
    // Gives the question time to come up before its button is pressed.
    driver().Step(30);
    ASSERT_TRUE(MessageBox::IsShowing());
    ASSERT_TRUE(driver().Press("MessageBox/Panel/YesNoExit/YesEx"));
    bool coverOverLevel = false;
    ASSERT_TRUE(driver().StepUntil(
        [&coverOverLevel] {
            // Latches: once the cover has been seen over the level, later frames without it don't
            // undo that.
            coverOverLevel = coverOverLevel || (SeassonBG::IsShown() && GameManager::instance);
            return GameLevelsManager::instance != nullptr;
        },
        300));
    EXPECT_TRUE(coverOverLevel);
    ASSERT_TRUE(MapShown());
    EXPECT_EQ(OnBackEventListener::Count(), 3u) << "question, wheel, map";
    // Back twice: the map closes, then the wheel goes; the leave question stays below.
    driver().PressBack();
    // Waits for the map to finish closing, so the second Back is meant for the wheel.
    ASSERT_TRUE(driver().StepUntil([] { return !GameLevelsManager::instance->IsOpen(); }, 120));
    driver().PressBack();
    driver().StepSeconds(0.5);
    EXPECT_FALSE(SpaceAreaManager::instance->IsEarthOpen());
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
}

TEST_F(WholeFlowTest, TheLastLevelOfASeasonOpensTheNextSeasonOnTheWheel) {
    UseCatalogue(Seasons({3, 3, 3, 3}));
    // Wins levels 1 and 2 and opens 3, the last level of season 1, which is button 2 counted from
    // 0.
    Progress(2);
    StartGame();
    OpenWheel();
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    ASSERT_TRUE(PressLevel(2));
    ASSERT_TRUE(InLevel());
    WinLevel();
    ASSERT_TRUE(WinButtonsOut());
    // Winning a season's last level raises this flag; it survives the scene change and tells the
    // wheel to turn to the new season. It has to be down again once the wheel has seen it, or a
    // later visit would turn the wheel again.
    EXPECT_TRUE(Enums::isNewSeassonUnlocking);
    ASSERT_TRUE(PressOn(WinnerWindowManager::instance->NextLevel));
    // Here the next-level button leads to the wheel and not into level 4, so the wait is for the
    // menu with its cover gone.
    ASSERT_TRUE(driver().StepUntil([] { return RadialMenuManager::instance && !SeassonBG::IsShown(); }, 300));
    EXPECT_FALSE(Enums::isNewSeassonUnlocking);
    EXPECT_EQ(wheel().LastUnlockedSeasonIndex, 1);
    driver().StepSeconds(0.2);
    // Accepts both states because the pause before the turn may or may not be over after 0.2 s.
    // What it rules out is a wheel that already stands at season 2 without having turned.
    EXPECT_TRUE(wheel().rotating || wheel().WheelAngle() == 0) << "it waits, then turns";
    ASSERT_TRUE(driver().StepUntil(
        [] { return RadialMenuManager::instance->WheelAngle() == 90 && !RadialMenuManager::instance->rotating; }, 120));
    EXPECT_EQ(RadialMenuManager::currentActiveSeasson.id, 2);
    EXPECT_FALSE(wheel().IsEnterSeasonLock);
    EXPECT_FALSE(map().IsOpen());
}

TEST_F(WholeFlowTest, AfterTheWholeCatalogueTheSeasonAfterTheLastAsksToWaitForAnUpdate) {
    UseCatalogue(Seasons({3}));
    for (int n = 1; n <= 3; ++n) {
        LevelProfileStore::Unlock(LevelProfile::LevelName(n));
        LevelProfileStore::SetCompleted(LevelProfile::LevelName(n), true);
    }
    SecurePlayerPrefs::SetBool(SPPKey::DBv2ComplateAllLevel, true);
    // \"0:2\" is the last record of this three-level catalogue, so the update check finds nothing
    // new and keeps the keys that mark the catalogue as finished.
    SecurePlayerPrefs::SetString(SPPKey::LaststLevelInfo, "0:2");
    StartGame();
    OpenWheel();
    // Index 1 is a second season, which the catalogue of one season doesn't have. It can be
    // entered on the wheel, but doing so brings up the message instead of a map.
    EXPECT_EQ(wheel().LastUnlockedSeasonIndex, 1);
    EXPECT_FALSE(wheel().IsEnterSeasonLock) << "the season after the last counts as open";
    ASSERT_TRUE(PressEnter());
    driver().Step(30);
    ASSERT_TRUE(MessageBox::IsShowing());
    EXPECT_EQ(MessageBox::instance->Text->text(), GameLevelsManager::kWaitForUpdateText);
    EXPECT_FALSE(map().IsOpen());
}

TEST_F(WholeFlowTest, ALevelOpenedDirectlyStartsUncoveredAndLeavesThroughTheCover) {
    UseCatalogue(Seasons({3, 3}));
    // Only the engine, the level hook and the Back listener are set up; no preloader runs, so
    // nothing else would have made the cover.
    NewDriver();
    // As the game does for --level: the cover exists before the level opens.
    PreLoader::EnsureSeasonCover();
    ASSERT_TRUE(SeassonBG::instance);
    EXPECT_FALSE(SeassonBG::IsShown());
    EXPECT_FALSE(SeassonBG::instance->content->activeSelf());
    LevelProfileStore::LoadLevel("Level 1");
    ASSERT_TRUE(InLevel());
    // Checks the whole chain of parents, so the cover counts as hidden in the level whichever of
    // them is off.
    EXPECT_FALSE(SeassonBG::instance->content->activeInHierarchy());
    SceneManagment::LoadFirstMenu();
    driver().Step(2);
    EXPECT_TRUE(SeassonBG::IsShown());
    // The cover has to lift again after the menu has loaded; one that stayed would hide the map.
    ASSERT_TRUE(driver().StepUntil([] { return GameLevelsManager::instance && !SeassonBG::IsShown(); }, 300));
}

TEST_F(MapTest, BackDuringTheSlideAndDoublePressesKeepTheStack) {
    UseCatalogue(Seasons({45}));
    StartGame();
    OpenWheel();
    // Taken as the base so that the later checks compare against the depth with just the wheel
    // open.
    const std::size_t wheelStack = OnBackEventListener::Count();  // question, wheel
    ASSERT_TRUE(PressEnter());
    PressEnter();  // a second press while it opens
    driver().Step(3);
    EXPECT_EQ(OnBackEventListener::Count(), wheelStack + 1) << "one map, one entry";
    driver().PressBack();  // mid-slide
    ASSERT_TRUE(driver().StepUntil([] { return !GameLevelsManager::instance->IsOpen(); }, 120));
    EXPECT_EQ(OnBackEventListener::Count(), wheelStack);
    // A map closed in mid-slide must still give its pages back; ones left active would be added to
    // those of the next opening.
    EXPECT_EQ(map().ActivePageCount(), 0) << "pages back in the pool";
    // Open again and Back while a page slides.
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    // Starts a page turn and doesn't wait for it, so the Back below arrives while the scroller is
    // moving.
    map().SetNextPage();
    driver().PressBack();
    ASSERT_TRUE(driver().StepUntil([] { return !GameLevelsManager::instance->IsOpen(); }, 120));
    EXPECT_EQ(OnBackEventListener::Count(), wheelStack);
    ASSERT_TRUE(PressEnter());
    ASSERT_TRUE(MapShown());
    // 45 levels make exactly 3 pages again, so the two interrupted closings neither lost a page
    // nor left one over.
    EXPECT_EQ(map().ActivePageCount(), 3);
}

TEST_F(WheelTest, TheRoundButtonsOpenTheirWindowAfterTheirTapAndReportWhereFrom) {
    struct Case {
        const char* button;
        const char* event;
        // A plain function pointer is enough, as the lambdas below capture nothing. They test the
        // instance first because the window may not exist yet.
        bool (*opened)();
    };
    const Case cases[] = {
        {"Canvas/StoreButton", "open_store", [] { return StoreWindows::instance && StoreWindows::instance->IsOpened; }},
        {"Canvas/FreeCoinButton", "open_free_coin",
         [] { return FreeCoinWindows::instance && FreeCoinWindows::instance->IsOpened; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UseCatalogue(Seasons({3}));
        StartGame();
        ASSERT_TRUE(driver().Press(c.button));
        driver().Press(c.button);  // a double press opens one window
        // Looks at half the delay, when the window must still be shut, then goes a whole delay
        // further. At one and a half delays in total it must be open.
        driver().StepSeconds(SpaceAreaManager::kWindowDelay / 2);
        EXPECT_FALSE(c.opened()) << "the window waits for the tap's sound";
        driver().StepSeconds(SpaceAreaManager::kWindowDelay);
        EXPECT_TRUE(c.opened());
        int events = 0;
        // Counts lines that contain this case's own event name, so the first button's event
        // doesn't add to the second's. The double press must leave one line.
        for (const auto& line : AnalyticsLines()) events += line.dump().find(c.event) != std::string::npos;
        EXPECT_EQ(events, 1) << "one press counted";
    }
}

TEST_F(WheelTest, TheSeasonPictureFollowsTheCurrentGroupAndFallsBackToTheFirst) {
    // Two levels to a season, so levels 1, 3 and 5 are the first ones of seasons 1, 2 and 3.
    LevelProfile profile = LevelProfile::MakeDefault({2, 2, 2});
    profile.levels[0].group = "one";  // not a number
    LevelProfileStore::SetConfiguration(profile);
    LevelProfileStore::Unload();
    const std::vector<engine::Sprite> four = {engine::Sprite::Create("s0", 1, 1), engine::Sprite::Create("s1", 1, 1),
                                              engine::Sprite::Create("s2", 1, 1), engine::Sprite::Create("s3", 1, 1)};
    struct Case {
        const char* level;
        int number;
        const char* picture;
    };
    // The picture's index is the season number less one: season 2 takes s1. Level 1's group can't
    // be read as a number, so it falls back to season 1 and takes s0.
    for (const Case c : {Case{"Level 1", 1, "s0"}, Case{"Level 3", 2, "s1"}, Case{"Level 5", 3, "s2"}}) {
        LevelProfileStore::SetCurrentLevel(c.level);
        EXPECT_EQ(SeassonBG::CurrentSeasonNumber(), c.number) << c.level;
        EXPECT_EQ(SeassonBG::PictureFor(four, SeassonBG::CurrentSeasonNumber()).name(), c.picture) << c.level;
    }
    // More seasons than pictures: the first picture.
    EXPECT_EQ(SeassonBG::PictureFor(four, 7).name(), "s0");
    // With no pictures at all there is no first one to fall back on, and the result is a sprite
    // without a name.
    EXPECT_EQ(SeassonBG::PictureFor({}, 2).name(), "");
}
