/*
 * Checks how the game decides that it is online and what it does when it is not. A checker probes
 * a list of addresses, moves to the next when one fails, stores the index it uses and tells its
 * subscribers when the connection comes up. The gate, ICPManager, builds on that checker: it
 * answers its caller with true, or opens a panel where the player can try again or cancel. The
 * scripted service decides which addresses answer, and frames of simulated time drive the probes.
 * A last test covers the wait helper by itself.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/ICPManager.h"
#include "online/InternetChecker.h"
#include "online/OnlineFixture.h"
#include "online/ScriptedService.h"
#include "online/TaskWaitHelper.h"
#include "shell/OnBackEventListener.h"

namespace {

// The default setting is a reachable network where each probe succeeds; a test then breaks the
// part it is about.
class ConnectivityTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Reachability::SetOverride(true);
        OnBackEventListener::Clear();
        for (const char* site : {"/time-site/", "/store-site/", "/ad-site/"}) service.Set(site, 200, "ok");
        service.Op("TestConnection", "true");
        service.Set("/Time.aspx", 200, R"({"datetime":"2026-12-30T10:00:00+00:00"})");
    }
    // Reachability, the back key listeners and the two instances are static, so they are cleared
    // here to keep them out of the next test.
    void TearDown() override {
        engine::Reachability::SetOverride(std::nullopt);
        OnBackEventListener::Clear();
        InternetChecker::instance = nullptr;
        ICPManager::instance = nullptr;
    }

    // Settings and stored preferences must be in place before this call: the tests read the
    // starting index right after it, before any frame has run.
    InternetChecker* MakeChecker() {
        auto* go = engine::GameObject::Create("InternetChecker");
        return go->AddComponent<InternetChecker>();
    }
    // Frames of simulated time (1/60 s each), with the requests they start answered.
    void RunSeconds(double seconds) {
        // The end is set on the engine's clock, while the 60 is a limit in real seconds. With a
        // pause of about 1 ms per frame, simulated time can run faster than real time: 35 seconds
        // are 2100 frames.
        const double end = engine::Time::realtimeSinceStartupAsDouble() + seconds;
        PumpUntil([&] { return engine::Time::realtimeSinceStartupAsDouble() >= end; }, 60);
    }

    // Declared before `service`, which needs this environment's peer.
    OnlineFixture env{"connectivity"};
    ScriptedService service{env.peer};
};

TEST_F(ConnectivityTest, AFailedProbeMovesToTheNextAddressWhichIsStored) {
    const std::string host = env.peer.base().substr(7);
    const std::string closed = ClosedBase().substr(7);
    OnlineFixture::PointSettingsAt(env.peer.base(), "",
                                   {closed + "a", host + "store-site/", host + "ad-site/", host + "x", host + "y"});
    auto* checker = MakeChecker();
    EXPECT_EQ(checker->activeURLIndex, 0);
    int connected = 0;
    // Added before the first frame runs, so the first connection cannot be missed.
    checker->InternetConnectedCallback.Add("test", [&] { ++connected; });
    ASSERT_TRUE(PumpUntil([&] { return checker->State == InternetConnectionState::Connected; }));
    // The first address refuses the connection and the second answers, so the index goes from 0 to
    // 1 and is stored.
    EXPECT_EQ(checker->activeURLIndex, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("activeURL", -1), 1);
    EXPECT_EQ(connected, 1);
    EXPECT_TRUE(env.Logged("****: Internet Test Connection Address Changed to \"StoreSite\""));
    EXPECT_TRUE(env.Logged("****: Success Internet Connected - StoreSite"));
}

// Starts at the last of five addresses, so the next step wraps from 4 to 0. With reachability off,
// the stored value must stay 4 although the index in use has changed.
TEST_F(ConnectivityTest, TheIndexWrapsAndIsNotStoredWithoutReachability) {
    const std::string closed = ClosedBase().substr(7);
    OnlineFixture::PointSettingsAt(env.peer.base(), "", std::vector<std::string>(5, closed + "z"));
    engine::PlayerPrefs::SetInt("activeURL", 4);
    engine::Reachability::SetOverride(false);
    auto* checker = MakeChecker();
    EXPECT_EQ(checker->activeURLIndex, 4);
    ASSERT_TRUE(PumpUntil([&] { return checker->activeURLIndex == 0; }));
    EXPECT_EQ(checker->State, InternetConnectionState::Disconnected);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("activeURL", -1), 4);
}

// The stored 7 lies past the end of the list. The checker falls back to 0 and also corrects the
// stored value, both before a frame runs.
TEST_F(ConnectivityTest, AStoredIndexBeyondTheListStartsAtZero) {
    engine::PlayerPrefs::SetInt("activeURL", 7);
    auto* checker = MakeChecker();
    EXPECT_EQ(checker->activeURLIndex, 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("activeURL", -1), 0);
}

// Subscribers are told about the change to connected, not about each successful probe. The counts
// must therefore stay at 1 through the 35 seconds and reach 2 only after a real loss and return.
TEST_F(ConnectivityTest, SubscribersRunOnceEachTimeTheDeviceComesOnline) {
    auto* checker = MakeChecker();
    int a = 0, b = 0;
    checker->InternetConnectedCallback.Add("a", [&] { ++a; });
    checker->InternetConnectedCallback.Add("b", [&] { ++b; });
    checker->InternetConnectedCallback.Add("b", [&] { ++b; });  // replaces, not doubles
    ASSERT_TRUE(PumpUntil([&] { return a == 1; }));
    RunSeconds(35);  // two more successful probes while connected
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // Every probe address fails: disconnected, then back.
    for (const char* site : {"/time-site/", "/store-site/", "/ad-site/", "/Time.aspx"}) service.Set(site, 500, "");
    // The service's own check has to fail along with the sites, or one good answer would keep the
    // checker connected.
    service.Op("TestConnection", "", 500);
    ASSERT_TRUE(PumpUntil([&] { return checker->State == InternetConnectionState::Disconnected; }, 60));
    service.Set("/store-site/", 200, "ok");
    service.Set("/time-site/", 200, "ok");
    ASSERT_TRUE(PumpUntil([&] { return checker->State == InternetConnectionState::Connected; }, 60));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 2);

    // Stopping also drops the subscribers: "a" and "b" are both gone afterwards.
    checker->StopCheking();
    EXPECT_EQ(checker->InternetConnectedCallback.size(), 0u);
    EXPECT_TRUE(env.Logged("****: Stop IC"));
}

// Adds the service client and a running checker, both of which must exist before a test opens the
// gate.
class GateTest : public ConnectivityTest {
protected:
    void SetUp() override {
        ConnectivityTest::SetUp();
        env.MakeClient();
        MakeChecker();
    }
    // The optional keeps "no answer yet" apart from an answer of false. The callback writes
    // through the pointer, so `result` must outlive the gate's wait. The instance is read only
    // after ShowPanel has been called.
    ICPManager* Gate(std::optional<bool>* result) {
        ICPManager::ShowPanel([result](bool ok) { *result = ok; });
        return ICPManager::instance;
    }
};

TEST_F(GateTest, OnlineWithTheServiceAnsweringPassesAtOnce) {
    std::optional<bool> result;
    auto* icp = Gate(&result);
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(icp->IsPanelShown());
}

// The sites still answer here, so it is the service's "false" alone that opens the panel.
TEST_F(GateTest, TheServiceAnsweringFalseOpensThePanelWhichFailsAfterSixSeconds) {
    service.Op("TestConnection", "false");
    std::optional<bool> result;
    auto* icp = Gate(&result);
    ASSERT_TRUE(PumpUntil([&] { return icp->IsPanelShown(); }));
    EXPECT_TRUE(env.Logged("****: android.settings.WIRELESS_SETTINGS: "));
    EXPECT_FALSE(icp->TryAgain->interactable);
    EXPECT_TRUE(icp->Cancel->interactable);

    // The probe itself fails at once; the six seconds decide.
    const std::string closed = ClosedBase().substr(7);
    // Swaps the addresses on the live checker, so its next probes are refused.
    InternetChecker::instance->ServerUrls.assign(5, closed + "z");
    // Three and then four seconds put the two checks on either side of the six second limit, at
    // about 3 and 7 seconds.
    RunSeconds(3);
    // Compares only the start of the text, so anything shown after the waiting text does not
    // matter.
    EXPECT_EQ(icp->ICPText->text().rfind(ICPManager::kWaitingText, 0), 0u);
    RunSeconds(4);
    EXPECT_EQ(icp->ICPText->text(), ICPManager::FailureText());
    EXPECT_TRUE(icp->TryAgain->interactable);
    EXPECT_TRUE(icp->Cancel->interactable);
    // A failed attempt does not answer the caller; the panel stays open until the player tries
    // again or cancels.
    EXPECT_FALSE(result.has_value());

    // Back on: try again gets through and the caller hears true.
    const std::string host = env.peer.base().substr(7);
    // Only the addresses change. TestConnection still answers "false", yet the new attempt gets
    // through.
    InternetChecker::instance->ServerUrls.assign(5, host + "store-site/");
    icp->TryAgain->onClick.Invoke();
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_TRUE(*result);
    EXPECT_FALSE(icp->IsPanelShown());
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
}

// The open panel holds one back key listener. Pressing back must close the panel, answer false and
// remove that listener, or a later press would reach a panel that is gone.
TEST_F(GateTest, TheBackKeyCancelsThePanelAndTheCallerHearsFalse) {
    const std::string closed = ClosedBase().substr(7);
    InternetChecker::instance->ServerUrls.assign(5, closed + "z");
    std::optional<bool> result;
    auto* icp = Gate(&result);
    ASSERT_TRUE(PumpUntil([&] { return icp->IsPanelShown(); }));
    EXPECT_EQ(OnBackEventListener::Count(), 1u);
    OnBackEventListener::AllowToBack = true;
    EXPECT_TRUE(OnBackEventListener::OnBackKey());
    ASSERT_TRUE(PumpUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
    EXPECT_FALSE(icp->IsPanelShown());
    EXPECT_EQ(OnBackEventListener::Count(), 0u);
}

// Turns the two ways a wait can end into flags, as the time-out arrives as an exception inside the
// coroutine. The pointers must stay valid until the task ends.
engine::Task WaitFor(bool* flag, bool* finished, int timeoutMs, bool* timedOut) {
    try {
        co_await TaskWaitHelper::WaitUntil([flag] { return *flag; }, 25, timeoutMs);
        *finished = true;
    } catch (const TaskWaitTimeout&) {
        *timedOut = true;
    }
}

// With a limit of -1 the wait goes on through 120 frames, two simulated seconds, and ends within
// three frames of the flag being set. With a limit of 500 ms, 40 frames are about 667 ms, enough
// for the time-out. There is no fixture here, so the test resets the engine itself at both ends.
TEST(TaskWaitHelperTest, WaitsUntilTheConditionOrTheLimit) {
    engine::Engine::Reset();
    bool flag = false, finished = false, timedOut = false;
    engine::RunTask(WaitFor(&flag, &finished, -1, &timedOut));
    for (int i = 0; i < 120; ++i) engine::Engine::RunFrame();
    EXPECT_FALSE(finished);
    flag = true;
    for (int i = 0; i < 3; ++i) engine::Engine::RunFrame();
    EXPECT_TRUE(finished);

    bool never = false, done2 = false, out2 = false;
    engine::RunTask(WaitFor(&never, &done2, 500, &out2));
    for (int i = 0; i < 40; ++i) engine::Engine::RunFrame();
    EXPECT_TRUE(out2);
    EXPECT_FALSE(done2);
    engine::Engine::Reset();
}

}  // namespace
