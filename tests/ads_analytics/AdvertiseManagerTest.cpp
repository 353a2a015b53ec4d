// The ad broker and its two adapters over scripted networks: the choice of network,
// the three results, the retry after the connectivity check, the adapters' load
// retries, and the caller hearing exactly once whatever happens.
#include "ads_analytics/AdvertiseManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "ScriptedAdNetwork.h"
#include "ads_analytics/FirebaseManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "shell/TestStore.h"

namespace {

using Kind = AdLoadResult::Kind;
using Result = std::pair<std::optional<bool>, ADPublisher>;

// Runs the broker without real networks or real time: each adapter gets a scripted network whose
// requests wait until the test answers them, and frames pass only when the driver is stepped. The
// frame budgets below count 60 frames to a second.
class Broker : public ::testing::Test {
protected:
    // Table tests call TearDown and SetUp by hand for each case, so every field a case can change
    // has to be reset here and not only in its initializer.
    void SetUp() override {
        engine::Log::SetFile(store.dir / "zerafin.log");
        FirebaseManager::FirebaseManagerInitialized = true;
        // Fresh for each case of a table too.
        admob = std::make_shared<ScriptedAdNetwork>();
        tapsell = std::make_shared<ScriptedAdNetwork>();
        online = admobOn = tapsellOn = backAllowed = true;
        panels = 0;
        results.clear();
        driver = std::make_unique<engine::HeadlessDriver>();
        engine::SceneManager::Register("Menu", [](engine::Scene& s) { s.CreateGameObject("Menu"); });
        // The adapters are static members and outlive the fixture, so each test has to hand them
        // its own networks before Install starts the first requests.
        AdvertiseManager::admobAdManager.SetClient(admob);
        AdvertiseManager::tapsellAdManager.SetClient(tapsell);
    }
    // The table tests also call this before their first Install, so each step has to work when
    // nothing was installed.
    void TearDown() override {
        driver.reset();
        AdvertiseManager::Uninstall();
        // Drops the networks from the static adapters, so that no later test reaches one left over
        // from this one.
        AdvertiseManager::admobAdManager.SetClient(nullptr);
        AdvertiseManager::tapsellAdManager.SetClient(nullptr);
        engine::SceneManager::Unregister("Menu");
        FirebaseManager::FirebaseManagerInitialized = false;
        engine::Log::SetFile({});
    }

    // The lambdas read the fixture's fields when they are called, not when they are installed. A
    // test can therefore flip online, admobOn or tapsellOn after Install and the broker sees the
    // new value on its next query.
    void Install() {
        AdvertiseManager::Environment env;
        // Answers inside the call, so the connectivity check adds no frames of its own to the
        // waits measured below.
        env.checkOnline = [this](std::function<void(bool)> answer) { answer(online); };
        // Counts the runs of the connectivity check. It gives the same answer as checkOnline, so a
        // case is online or offline throughout.
        env.connectivityPanel = [this](std::function<void(bool)> answer) {
            ++panels;
            answer(online);
        };
        env.configLoaded = [] { return true; };
        env.admobOn = [this] { return admobOn; };
        env.tapsellOn = [this] { return tapsellOn; };
        env.allowBack = [this](bool allow) { backAllowed = allow; };
        AdvertiseManager::Install(env);
        driver->Step(2);
    }
    // Steps the adapters' 1 s delayed requests out and answers them.
    void Preload(ScriptedAdNetwork& net, Kind kind = Kind::Available) {
        // 200 frames are about 3.3 s, ample for the 1 s delay. A failed ASSERT here leaves only
        // this helper and not the calling test.
        ASSERT_TRUE(driver->StepUntil([&] { return net.Waiting() > 0; }, 200));
        net.Answer(kind);
    }
    // Appends instead of overwriting, so a caller answered twice shows up as two entries in
    // results.
    void Ask() {
        AdvertiseManager::ShowRewardVidoeAD([this](std::optional<bool> r, ADPublisher p) {
            results.push_back({r, p});
            // Sampled inside the callback, because the order of answering and hiding the panel
            // can't be told once both have happened.
            panelWhenAnswered = AdvertiseManager::instance->adsPanel->gameObject()->activeSelf();
        });
        driver->Step(1);
    }
    // Goes through the installed instance, so it may be called only after Install.
    bool PanelShown() { return AdvertiseManager::instance->adsPanel->gameObject()->activeSelf(); }

    TestStore store{"ads"};
    std::unique_ptr<engine::HeadlessDriver> driver;
    std::shared_ptr<ScriptedAdNetwork> admob = std::make_shared<ScriptedAdNetwork>();
    std::shared_ptr<ScriptedAdNetwork> tapsell = std::make_shared<ScriptedAdNetwork>();
    bool online = true, admobOn = true, tapsellOn = true, backAllowed = true;
    bool panelWhenAnswered = false;
    int panels = 0;
    std::vector<Result> results;
};

TEST_F(Broker, PicksTheNetworkByReadinessAndSwitch) {
    struct Case {
        const char* name;
        bool admobOn, admobReady, tapsellOn, tapsellReady;
        // The network expected to show; the checks derive both show counts and the panel count
        // from it.
        ADPublisher shows;  // none: nothing shown, the connectivity check runs
    };
    const Case cases[] = {
        {"both ready: AdMob first", true, true, true, true, ADPublisher::Admob},
        {"only Tapsell ready", true, false, true, true, ADPublisher::Tapsell},
        {"AdMob ready but switched off", false, true, true, true, ADPublisher::Tapsell},
        {"Tapsell ready but switched off", true, false, false, true, ADPublisher::none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the SetUp that the framework or the previous case ran, which keeps the two
        // paired: the framework's own TearDown then closes the last case.
        TearDown();
        SetUp();
        // Both switches stay on through start-up and loading so that either network can get a
        // request to answer. The case's own switches apply only from just before Ask, which makes
        // "ready but switched off" possible.
        admobOn = tapsellOn = true;
        Install();
        if (c.admobReady) Preload(*admob);
        if (c.tapsellReady) Preload(*tapsell);
        admobOn = c.admobOn;
        tapsellOn = c.tapsellOn;
        Ask();
        EXPECT_EQ(admob->shows, c.shows == ADPublisher::Admob ? 1 : 0);
        EXPECT_EQ(tapsell->shows, c.shows == ADPublisher::Tapsell ? 1 : 0);
        // With AdMob on but empty and Tapsell loaded but off, neither may show, so the
        // connectivity check must have run once.
        EXPECT_EQ(panels, c.shows == ADPublisher::none ? 1 : 0);
        if (c.shows == ADPublisher::none) {
            // The retry finds the one network in use not loading: no value at once.
            ASSERT_EQ(results.size(), 1u);
            EXPECT_EQ(results[0], (Result{std::nullopt, ADPublisher::none}));
            EXPECT_FALSE(PanelShown());
        } else {
            EXPECT_TRUE(PanelShown()) << "covers the screen while the advertisement runs";
            // The back button is blocked for the length of the showing; the next test checks that
            // it comes back.
            EXPECT_FALSE(backAllowed);
        }
    }
}

TEST_F(Broker, EachEndOfAShowingGivesItsResultOnceAndHidesThePanelAfterTheCaller) {
    struct Case {
        const char* name;
        bool tapsell;
        // Plays the network's side of a showing by firing its events in order.
        std::function<void(AdShowEvents&)> play;
        // True is a reward earned and false is none. A failed presentation differs by network:
        // AdMob gives no value, Tapsell gives false.
        std::optional<bool> expected;
    };
    const Case cases[] = {
        {"AdMob watched", false,
         [](AdShowEvents& e) {
             e.opened();
             e.reward(true);
             e.closed();
         },
         true},
        {"AdMob closed early", false,
         [](AdShowEvents& e) {
             // No reward event comes before the close, and that absence alone has to turn into
             // false.
             e.opened();
             e.closed();
         },
         false},
        {"AdMob failed to present", false, [](AdShowEvents& e) { e.failed("boom"); }, std::nullopt},
        {"Tapsell watched", true,
         [](AdShowEvents& e) {
             e.opened();
             e.reward(true);
             e.closed();
         },
         true},
        {"Tapsell not completed", true,
         [](AdShowEvents& e) {
             e.opened();
             // Here the network reports the missing reward itself, and the close that follows must
             // not add a second result.
             e.reward(false);
             e.closed();
         },
         false},
        {"Tapsell failed", true, [](AdShowEvents& e) { e.failed("boom"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // AdMob goes first when both are ready, so it is switched off for the Tapsell cases.
        admobOn = !c.tapsell;
        Install();
        ScriptedAdNetwork& net = c.tapsell ? *tapsell : *admob;
        Preload(net);
        Ask();
        ASSERT_EQ(net.shows, 1);
        c.play(net.events);
        net.events.closed();  // a late duplicate event changes nothing
        // A few frames let the answer and the hiding of the panel both finish before they are
        // checked.
        driver->Step(3);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].first, c.expected);
        EXPECT_EQ(results[0].second, c.tapsell ? ADPublisher::Tapsell : ADPublisher::Admob);
        EXPECT_TRUE(panelWhenAnswered) << "the caller runs before the panel goes";
        EXPECT_FALSE(PanelShown());
        EXPECT_TRUE(backAllowed);
        // The next advertisement is asked for about a second later.
        EXPECT_TRUE(driver->StepUntil([&] { return net.Waiting() == 1; }, 90));
    }
}

// AdMob is in use but has nothing loaded, so Tapsell stands in; the end of that showing is the
// moment to try AdMob again.
TEST_F(Broker, TapsellShownWhileAdmobIsOnAsksAdmobForANewOneAfterTheCaller) {
    Install();
    Preload(*tapsell);
    Preload(*admob, Kind::NoFill);
    // Counted after the no-fill. Only four frames pass before the count is compared, far fewer
    // than the adapters' 1 s delay, so the one extra request comes from the showing's end and not
    // from a delayed retry.
    const int admobRequests = admob->requests;
    Ask();
    ASSERT_EQ(tapsell->shows, 1);
    tapsell->events.opened();
    tapsell->events.reward(true);
    tapsell->events.closed();
    driver->Step(3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (Result{true, ADPublisher::Tapsell}));
    EXPECT_EQ(admob->requests, admobRequests + 1);
}

TEST_F(Broker, NothingReadyRetriesAfterTheConnectivityCheck) {
    struct Case {
        const char* name;
        bool online, admobOn, tapsellOn;
        // Called one frame after Ask, when the retry's request can be out. Null skips that step,
        // while an empty function leaves the request unanswered on purpose.
        std::function<void(ScriptedAdNetwork&, ScriptedAdNetwork&)> answer;
        Result expected;
        // The longest wait for a result. 10 frames is a sixth of a second, which shows that the
        // broker did not sit out its time limit; 60 * 21 is 1260 frames, one second beyond the 20
        // s limit.
        int maxFrames;
    };
    const Case cases[] = {
        {"offline", false, true, true, nullptr, {false, ADPublisher::none}, 10},
        {"both switched off: no value almost at once",
         true,
         false,
         false,
         nullptr,
         {std::nullopt, ADPublisher::none},
         10},
        {"Tapsell has none to give",
         true,
         false,
         true,
         [](ScriptedAdNetwork&, ScriptedAdNetwork& t) { t.Answer(Kind::NoFill); },
         {std::nullopt, ADPublisher::none},
         10},
        {"Tapsell loads in the retry",
         true,
         false,
         true,
         [](ScriptedAdNetwork&, ScriptedAdNetwork& t) { t.Answer(Kind::Available); },
         {true, ADPublisher::Tapsell},
         10},
        {"nothing answers: gives up after 20 s",
         true,
         false,
         true,
         [](ScriptedAdNetwork&, ScriptedAdNetwork&) {},
         {std::nullopt, ADPublisher::none},
         60 * 21},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Set before Install, unlike in the readiness test, so start-up already runs under the
        // case's conditions.
        online = c.online;
        admobOn = c.admobOn;
        tapsellOn = c.tapsellOn;
        Install();
        // Whatever the start-up asked for answers "none" first, so nothing is ready.
        driver->StepSeconds(1.2);
        // Answer returns false once no request is waiting, so the loop empties the queue however
        // many were made.
        while (tapsell->Answer(Kind::NoFill)) {}
        while (admob->Answer(Kind::NoFill)) {}
        Ask();
        if (c.answer) {
            driver->Step(1);
            c.answer(*admob, *tapsell);
        }
        // The return value is left unchecked because the case where Tapsell loads has no result
        // yet: it uses up its 10 frames, and the answer comes only after the showing is played
        // below.
        driver->StepUntil([&] { return !results.empty(); }, c.maxFrames);
        if (tapsell->shows) {
            tapsell->events.opened();
            tapsell->events.reward(true);
            tapsell->events.closed();
            driver->Step(3);
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0], c.expected);
        EXPECT_FALSE(PanelShown());
    }
}

// The first load plus six retries make seven requests in all.
TEST_F(Broker, SixLoadErrorsInARowAreRetriedTheSeventhIsNot) {
    admobOn = false;
    Install();
    for (int i = 0; i < 7; ++i) {
        // 90 frames are 1.5 s, enough for one delayed retry. The message counts from 1, so i = 6
        // reads "load 7".
        ASSERT_TRUE(driver->StepUntil([&] { return tapsell->Waiting() > 0; }, 90)) << "load " << i + 1;
        tapsell->Answer(Kind::Error);
    }
    // Twice the wait allowed for each retry above, so an eighth request would have appeared by
    // now.
    driver->StepSeconds(3);
    EXPECT_EQ(tapsell->requests, 7);
    EXPECT_EQ(tapsell->Waiting(), 0);
    // A success in between starts the count again.
    AdvertiseManager::tapsellAdManager.RewardedAdInitialize();
    tapsell->Answer(Kind::Available);
    EXPECT_EQ(AdvertiseManager::tapsellAdManager.requsetNewRewardedADTrySend, 0);
}

TEST_F(Broker, ANoFillOrNoNetworkIsNotRetriedByTapsellButIsByAdmob) {
    Install();
    Preload(*tapsell, Kind::NoFill);
    Preload(*admob, Kind::NoNetwork);
    // Longer than the 1 s retry delay, so an empty Tapsell queue means no retry was made rather
    // than one still pending.
    driver->StepSeconds(2);
    EXPECT_EQ(tapsell->Waiting(), 0);
    EXPECT_EQ(admob->Waiting(), 1);
}

// Calls the adapter directly, without the broker. The answer names AdMob, whereas the broker's own
// answers without a value carry none.
TEST_F(Broker, AdapterWithItsSwitchOffAnswersNoValueAtOnce) {
    admobOn = false;
    Install();
    std::vector<Result> got;
    AdvertiseManager::admobAdManager.ShowRewardedInterstitialAd([&](std::optional<bool> r, ADPublisher p) {
        got.push_back({r, p});
    });
    // No frame is stepped before this check, so the answer has to come from inside the call.
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], (Result{std::nullopt, ADPublisher::Admob}));
}

TEST_F(Broker, OfflineAtStartInitialisesOnALaterSceneLoad) {
    online = false;
    Install();
    driver->StepSeconds(2);
    EXPECT_FALSE(AdvertiseManager::tapsellAdManager.adInitialized);
    EXPECT_EQ(tapsell->requests, 0);
    online = true;
    // The scene load is what prompts another connectivity check; coming back online does nothing
    // by itself.
    driver->LoadScene("Menu");
    // Covers the 1 s delay before the first request.
    driver->StepSeconds(1.5);
    EXPECT_TRUE(AdvertiseManager::tapsellAdManager.adInitialized);
    EXPECT_GE(tapsell->Waiting(), 1);
}

TEST_F(Broker, NativeBannerIsAskedOnceUntilItArrivesAndAgainAfterAFailure) {
    admobOn = false;
    Install();
    driver->Step(3);
    ASSERT_EQ(tapsell->Waiting(AdFormat::native), 1);
    // A scene load can start a banner request, so this one would double the count if the pending
    // request were not taken into account.
    driver->LoadScene("Menu");
    driver->Step(5);
    EXPECT_EQ(tapsell->Waiting(AdFormat::native), 1) << "no second request while the first is out";
    tapsell->Answer(Kind::NoFill, AdFormat::native);
    driver->Step(2);
    driver->LoadScene("Menu");
    driver->Step(5);
    EXPECT_EQ(tapsell->Waiting(AdFormat::native), 1) << "a failure is asked again on the next scene load";
    // The banner arrives: then the button is asked for.
    engine::GameObject* view = engine::GameObject::Create("Banner");
    // Keeps the view alive across scene changes, since the adapter's callback goes on returning
    // this same object.
    engine::SceneManager::DontDestroyOnLoad(view);
    AdvertiseManager::tapsellAdManager.onNativeBanner = [view](const AdCreative&) { return view; };
    tapsell->Answer(Kind::Available, AdFormat::native);
    driver->Step(3);
    // An arrived banner stays hidden until ShowBannerAD asks for it.
    EXPECT_FALSE(view->activeSelf());
    // The banner's request was answered just above, so the one waiting now is the button's.
    EXPECT_EQ(tapsell->Waiting(AdFormat::native), 1);
    AdvertiseManager::ShowBannerAD();
    EXPECT_TRUE(view->activeSelf());
    AdvertiseManager::HideBannerAD();
    EXPECT_FALSE(view->activeSelf());
    // The adapter is static, and its callback holds a pointer to this test's view, so it must not
    // stay set for later tests.
    AdvertiseManager::tapsellAdManager.onNativeBanner = nullptr;
}

// Random sequences of requests, outcomes and scene changes: every request is
// answered exactly once, and the loading panel never outlives the last answer.
TEST_F(Broker, EveryRequestIsAnsweredExactlyOnceOverRandomSequences) {
    // mt19937 gives the same numbers for a seed on every platform, so the seed in the trace is
    // enough to repeat a failing sequence.
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        TearDown();
        SetUp();
        std::mt19937 rng(seed);
        admobOn = rng() % 2;
        tapsellOn = true;
        Install();
        int asked = 0;
        std::vector<int> answers;
        for (int round = 0; round < 8; ++round) {
            // Passes the 1 s delay, so requests and retries left from the last round are out
            // before they are answered.
            driver->StepSeconds(1.1);
            for (ScriptedAdNetwork* net : {admob.get(), tapsell.get()}) {
                // Available is listed twice to make it two in five, so that enough rounds reach a
                // showing.
                const Kind kinds[] = {Kind::Available, Kind::Available, Kind::NoFill, Kind::Error, Kind::NoNetwork};
                while (net->Waiting() > 0) net->Answer(kinds[rng() % 5]);
            }
            online = rng() % 4 != 0;
            const int id = asked++;
            answers.push_back(0);
            // Captures the index and not a reference to the element, because push_back in a later
            // round may move the vector's storage while an older callback is still held.
            AdvertiseManager::ShowRewardVidoeAD([&answers, id](std::optional<bool>, ADPublisher) { ++answers[id]; });
            if (rng() % 3 == 0) driver->LoadScene("Menu");
            driver->Step(2);
            for (ScriptedAdNetwork* net : {admob.get(), tapsell.get()}) {
                // A set closed handler marks a showing that has begun and not yet been played out.
                if (net->events.closed) {
                    switch (rng() % 4) {
                        case 0:
                            net->events.opened();
                            net->events.reward(true);
                            net->events.closed();
                            break;
                        case 1:
                            net->events.opened();
                            net->events.closed();
                            break;
                        case 2: net->events.failed("x"); break;
                        default:
                            net->events.opened();
                            // The repeated close must not raise the count for this request to two.
                            net->events.closed();
                            net->events.closed();
                            break;
                    }
                    // Clearing the events keeps a finished showing from being played again in this
                    // round or a later one.
                    net->events = {};
                }
            }
            // Nothing more may come from the networks: the retry ends within its 20 s.
            for (int k = 0; k < 3; ++k) {
                while (tapsell->Answer(Kind::NoFill)) {}
                while (admob->Answer(Kind::NoFill)) {}
                driver->Step(2);
                for (ScriptedAdNetwork* net : {admob.get(), tapsell.get()})
                    if (net->events.closed) {
                        net->events.opened();
                        net->events.closed();
                        net->events = {};
                    }
            }
            driver->StepUntil([&] { return answers[id] > 0; }, 60 * 21);
            driver->Step(3);
        }
        // Checked after all eight rounds, so an answer that comes late or twice is caught as well
        // as a missing one.
        for (int i = 0; i < asked; ++i) EXPECT_EQ(answers[i], 1) << "request " << i;
        EXPECT_FALSE(AdvertiseManager::IsRewardedRequestRunning());
        EXPECT_FALSE(PanelShown());
    }
}

}  // namespace
