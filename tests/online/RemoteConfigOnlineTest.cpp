// The remote configuration over the real probe and client, against a loopback host.
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/platform/Resources.h"
#include "online/InternetChecker.h"
#include "online/OnlineFixture.h"
#include "online/OnlineRemoteConfigSource.h"
#include "online/RemoteConfig.h"
#include "online/ScriptedService.h"

namespace {

class RemoteConfigOnline : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "assets");
        // Forces the reachability answer, so the result does not depend on the machine's own
        // network.
        engine::Reachability::SetOverride(true);
        RemoteConfig::SetSource(&OnlineRemoteConfigSource::Shared());
        env.MakeClient();
        // Must follow SetRoot, since the values are read from the asset under that root.
        builtIn = RemoteConfigData::Load().remoteConfigFields;
    }
    void TearDown() override {
        RemoteConfig::SetSource(nullptr);
        RemoteConfig::loadedData.reset();
        engine::Reachability::SetOverride(std::nullopt);
        InternetChecker::instance = nullptr;
    }
    // Called after the replies are scripted, because the new components begin probing and fetching
    // on their own.
    void MakeCheckerAndConfig() {
        engine::GameObject::Create("InternetChecker")->AddComponent<InternetChecker>();
        config = engine::GameObject::Create("RemoteConfig")->AddComponent<RemoteConfig>();
    }

    // Declared before the service, which is built on its peer; members are constructed in this
    // order.
    OnlineFixture env{"remoteconfig"};
    ScriptedService service{env.peer};
    RemoteConfigFields builtIn;
    RemoteConfig* config = nullptr;
};

TEST_F(RemoteConfigOnline, OnlineStartPublishesTheFetchedSwitches) {
    for (const char* site : {"/time-site/", "/store-site/", "/ad-site/"}) service.Set(site, 200, "ok");
    service.Set("/content/RemoteConfigData(1).json", 200, R"({"GamePlayBaseType": 1})");
    MakeCheckerAndConfig();
    ASSERT_TRUE(PumpUntil([] { return RemoteConfig::loadedData.has_value(); }));
    // Members missing from the reply stay 0, so the published value is the default plus the play
    // mode and takes nothing from the asset.
    RemoteConfigFields expected;
    expected.GamePlayBaseType = GamePlayType::ChallangeBase;
    EXPECT_EQ(*RemoteConfig::loadedData, expected);
}

TEST_F(RemoteConfigOnline, OfflineStartPublishesTheBuiltInValuesAndALaterFetchOnlyUpdatesTheAsset) {
    // Every probe address fails at first.
    service.Set("/content/RemoteConfigData(1).json", 200, R"({"GamePlayBaseType": 1, "MetrixSDK": 1})");
    MakeCheckerAndConfig();
    ASSERT_TRUE(PumpUntil([] { return RemoteConfig::loadedData.has_value(); }));
    EXPECT_EQ(*RemoteConfig::loadedData, builtIn);

    for (const char* site : {"/time-site/", "/store-site/", "/ad-site/"}) service.Set(site, 200, "ok");
    // The long limit leaves time for the checker to probe again by itself and for the fetch that
    // follows. The component's own copy then changes, while the published one must not switch in
    // the middle of a session.
    ASSERT_TRUE(PumpUntil([&] { return config->remoteConfigData.remoteConfigFields != builtIn; }, 30));
    EXPECT_EQ(*RemoteConfig::loadedData, builtIn);
    // Publishes the component's current values, which by now are the fetched ones.
    RemoteConfig::ForceToUseOldData();
    EXPECT_TRUE(RemoteConfig::loadedData->IsMetrixOn());
    EXPECT_TRUE(RemoteConfig::loadedData->IsChallengeBased());
}

}  // namespace
