/*
 * Checks when RemoteConfig publishes its switches and which values it chooses. A scripted source
 * holds back the probe and fetch callbacks, so a test can look at the state between two steps.
 * Creation clears loadedData and asks for a probe; offline publishes the built-in values, online
 * waits for the fetch. Once something is published, a later fetch changes only the component's
 * copy until ForceToUseOldData publishes that. The source and loadedData are static and are reset
 * after each test.
 */
#include "online/RemoteConfig.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "ads_analytics/GameAnalytics.h"
#include "engine/core/GameObject.h"
#include "engine/headless/HeadlessDriver.h"
#include "engine/platform/Log.h"
#include "engine/platform/Resources.h"
#include "shell/TestStore.h"

namespace {

using Result = RemoteConfigSource::FetchResult;

// The connectivity probe and the REST fetch as the online layers will provide them;
// the test decides when and how each answers.
class ScriptedSource : public RemoteConfigSource {
public:
    // Keeps the callback unanswered; calling probes[0] later plays the part of the finished probe.
    void Probe(std::function<void(bool)> report) override { probes.push_back(std::move(report)); }
    void Fetch(int version, FetchDone done) override {
        versions.push_back(version);
        fetches.push_back(std::move(done));
    }
    void SubscribeConnected(const void* owner, std::function<void()> callback) override {
        // Keyed by owner: a second subscription by the same object replaces its first one.
        connected[owner] = std::move(callback);
    }
    void UnsubscribeConnected(const void* owner) override { connected.erase(owner); }

    void ComeOnline() {
        // A callback may unsubscribe its owner, which would erase the map entry being visited;
        // looping over a copy avoids that.
        auto waiting = connected;  // callbacks change the list
        for (auto& [owner, cb] : waiting) cb();
    }
    void Answer(Result result, RemoteConfigFields fields = {}) {
        ASSERT_FALSE(fetches.empty());
        // Answers the newest fetch. The callback is taken out of the list before it runs, since it
        // might start another fetch and so move the vector's elements.
        auto done = std::move(fetches.back());
        fetches.pop_back();
        done(result, fields);
    }

    // Answered probes stay in this list, whereas Answer removes the fetch it completes; a fetch
    // count of 1 therefore means one still open.
    std::vector<std::function<void(bool)>> probes;
    std::vector<FetchDone> fetches;
    std::vector<int> versions;
    std::map<const void*, std::function<void()>> connected;
};

class RemoteConfigFlow : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetQuiet(true);
        engine::Resources::SetRoot(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "assets");
        builtIn = RemoteConfigData::Load().remoteConfigFields;
        challenge.GamePlayBaseType = GamePlayType::ChallangeBase;  // a file holding only that member
        // If the two were equal, the tests could not tell which one had been published.
        ASSERT_NE(builtIn, challenge);
    }
    void TearDown() override {
        // The static pointer refers to the fixture's own source, which is destroyed right after
        // TearDown.
        RemoteConfig::SetSource(nullptr);
        RemoteConfig::loadedData.reset();
    }
    RemoteConfig* Create() { return engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>(); }

    TestStore store{"remote"};
    engine::HeadlessDriver driver;
    ScriptedSource source;
    RemoteConfigFields builtIn;
    RemoteConfigFields challenge;
};

TEST_F(RemoteConfigFlow, WithoutOnlineLayersTheBuiltInValuesArePublishedAtOnce) {
    RemoteConfig::loadedData = challenge;  // left from an earlier scene: cleared on creation
    RemoteConfig* rc = Create();
    EXPECT_EQ(RemoteConfig::instance, rc);
    ASSERT_TRUE(RemoteConfig::loadedData.has_value());
    EXPECT_EQ(*RemoteConfig::loadedData, builtIn);
}

TEST_F(RemoteConfigFlow, OfflineStartPublishesBuiltInAndALateFetchOnlyUpdatesTheAsset) {
    RemoteConfig::SetSource(&source);
    RemoteConfig* rc = Create();
    EXPECT_FALSE(RemoteConfig::loadedData.has_value());  // until the probe reports
    ASSERT_EQ(source.probes.size(), 1u);
    source.probes[0](false);
    ASSERT_TRUE(RemoteConfig::loadedData.has_value());
    EXPECT_EQ(*RemoteConfig::loadedData, builtIn);
    // An offline report must not start a fetch; it only leaves a subscription for the next
    // connection.
    EXPECT_TRUE(source.fetches.empty());

    source.ComeOnline();
    ASSERT_EQ(source.fetches.size(), 1u);
    EXPECT_EQ(source.versions.back(), RemoteConfig::Version);
    EXPECT_TRUE(source.connected.empty());  // the fetch unsubscribed itself
    source.Answer(Result::Fetched, challenge);
    EXPECT_EQ(rc->remoteConfigData.remoteConfigFields, challenge);
    EXPECT_EQ(*RemoteConfig::loadedData, builtIn);  // the published copy stays

    RemoteConfig::ForceToUseOldData();
    EXPECT_EQ(*RemoteConfig::loadedData, challenge);
    EXPECT_TRUE(RemoteConfig::loadedData->IsChallengeBased());
    // The shipped asset has Metrix on, so "off" here shows that the fetched fields replaced the
    // old ones completely.
    EXPECT_FALSE(RemoteConfig::loadedData->IsMetrixOn());
}

TEST_F(RemoteConfigFlow, OnlineStartWaitsForTheFetch) {
    struct Case {
        const char* name;
        Result result;
        RemoteConfigFields published;
        bool rearmed;
    };
    // Failed and Malformed both publish the built-in values but differ afterwards: only a failed
    // fetch subscribes again for a new try.
    const std::vector<Case> cases = {
        {"fetched", Result::Fetched, challenge, false},
        {"failed", Result::Failed, builtIn, true},
        // A reply we cannot read: built-in values, and no retry.
        {"malformed", Result::Malformed, builtIn, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties all the lists. No config is alive at this point, because the previous round
        // destroyed its own.
        source = ScriptedSource{};
        RemoteConfig::loadedData.reset();
        RemoteConfig::SetSource(&source);
        engine::GameObject* go = engine::GameObject::Create("RemoteConfig");
        go->AddComponent<RemoteConfig>();
        source.probes.at(0)(true);
        EXPECT_FALSE(RemoteConfig::loadedData.has_value());  // fetching
        ASSERT_EQ(source.fetches.size(), 1u);
        // The challenge fields are passed even with a failure, so a config that used them without
        // looking at the result would be caught.
        source.Answer(c.result, challenge);
        ASSERT_TRUE(RemoteConfig::loadedData.has_value());
        EXPECT_EQ(*RemoteConfig::loadedData, c.published);
        // The number of subscribers shows whether a retry is armed.
        EXPECT_EQ(source.connected.size(), c.rearmed ? 1u : 0u);
        if (c.rearmed) {
            source.ComeOnline();
            EXPECT_EQ(source.fetches.size(), 1u);  // tried again at the next connection
            source.Answer(Result::Fetched, challenge);
            // The retry succeeds, but the built-in values are already published and stay.
            EXPECT_EQ(*RemoteConfig::loadedData, builtIn);
        }
        // Immediate destruction runs the unsubscribing now, so the next line can check it without
        // pumping a frame.
        engine::DestroyImmediate(go);
        EXPECT_TRUE(source.connected.empty());  // a destroyed config waits for nothing
    }
}

// Analytics learns the MetrixSDK switch only through the reader a publication installs.
TEST_F(RemoteConfigFlow, PublishedMetrixSwitchReachesAnalytics) {
    struct Case {
        const char* name;
        int metrixSDK;
        bool on;
    };
    // The value 2 has to count as off, because Metrix needs exactly 1.
    for (const Case& c : {Case{"activate", 1, true}, Case{"deactivate", 0, false}, Case{"unknown value", 2, false}}) {
        SCOPED_TRACE(c.name);
        // An empty function removes the reader left by the previous round; without that, the "not
        // published yet" check would see the old one.
        GameAnalytics::SetMetrixSwitch({});
        RemoteConfig::loadedData.reset();
        RemoteConfig::SetSource(&source);
        source = ScriptedSource{};
        engine::GameObject* go = engine::GameObject::Create("RemoteConfig");
        go->AddComponent<RemoteConfig>();
        EXPECT_FALSE(GameAnalytics::MetrixSwitchState().has_value());  // not published yet
        source.probes.at(0)(true);
        RemoteConfigFields fetched;
        fetched.MetrixSDK = static_cast<ActiveableItem>(c.metrixSDK);
        source.Answer(Result::Fetched, fetched);
        // The optional separates "no reader installed" from "installed and off", which IsMetrixOn
        // alone cannot show.
        EXPECT_EQ(GameAnalytics::MetrixSwitchState(), std::optional<bool>(c.on));
        EXPECT_EQ(GameAnalytics::IsMetrixOn(), c.on);
        engine::DestroyImmediate(go);
    }
    GameAnalytics::SetMetrixSwitch({});
    RemoteConfig::loadedData.reset();
    RemoteConfig::ForceToUseOldData();  // the forced publication installs it too
    EXPECT_EQ(GameAnalytics::MetrixSwitchState(), std::optional<bool>(builtIn.IsMetrixOn()));
}

TEST_F(RemoteConfigFlow, ForcedBeforeAnyObjectUsesTheShippedAsset) {
    // No component has been created in this test, so the values have to come from the asset file
    // itself.
    RemoteConfig::ForceToUseOldData();
    ASSERT_TRUE(RemoteConfig::loadedData.has_value());
    EXPECT_EQ(*RemoteConfig::loadedData, builtIn);
}

TEST_F(RemoteConfigFlow, MissingAssetLeavesEverySwitchOff) {
    engine::Resources::SetRoot(store.dir);  // no RemoteConfigData.json there
    RemoteConfig::ForceToUseOldData();
    ASSERT_TRUE(RemoteConfig::loadedData.has_value());
    // A missing file is not an error for the caller: default fields are published, with all
    // members 0.
    EXPECT_EQ(*RemoteConfig::loadedData, RemoteConfigFields{});
}

}  // namespace
