/*
 * Pins how the remote switches are read from JSON, compared, written back and copied over the
 * shipped asset. A table covers replies that parse, where absent or null members become 0 and
 * unknown ones are skipped, and a separate test holds that a bad reply throws RemoteConfigError.
 * Numbers outside the named enum values are kept, and the switch rules then decide what they mean.
 */
#include "online/RemoteConfigFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/Resources.h"
#include "online/RemoteConfigData.h"

namespace {

// The expected values are plain ints, so a row can ask for a number without an enum name, such as
// the 3 for Tapsell.
struct ParseCase {
    const char* name;
    std::string json;
    int gamePlay, metrix, tapsell, other, proba;
};

class RemoteConfigParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RemoteConfigParse, ReadsEveryMember) {
    const ParseCase& c = GetParam();
    RemoteConfigFields f = RemoteConfigFields::FromJson(c.json);
    EXPECT_EQ(static_cast<int>(f.GamePlayBaseType), c.gamePlay);
    EXPECT_EQ(static_cast<int>(f.MetrixSDK), c.metrix);
    EXPECT_EQ(static_cast<int>(f.TapsellNetworkAD), c.tapsell);
    EXPECT_EQ(static_cast<int>(f.OtherNetworkAds), c.other);
    EXPECT_EQ(static_cast<int>(f.ProbaSDK), c.proba);
}

// The row's name becomes the suffix of the test name, so it must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, RemoteConfigParse,
    ::testing::Values(
        ParseCase{"All",
                  R"({"GamePlayBaseType":1,"MetrixSDK":1,"TapsellNetworkAD":1,"OtherNetworkAds":1,"ProbaSDK":1})", 1, 1,
                  1, 1, 1},
        // Only the play mode given: challenges, every other switch 0.
        ParseCase{"OnlyGamePlay", R"({"GamePlayBaseType":1})", 1, 0, 0, 0, 0}, ParseCase{"Empty", "{}", 0, 0, 0, 0, 0},
        ParseCase{"NullAndUnknownMembers", R"({"MetrixSDK":null,"Extra":"x","TapsellNetworkAD":3})", 0, 0, 3, 0, 0},
        ParseCase{"WholeFloat", R"({"OtherNetworkAds":1.0})", 0, 0, 0, 1, 0}),
    [](const ::testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RemoteConfigFieldsTest, BadRepliesAreErrors) {
    // 4294967296 is 2 to the power of 32: cut down to 32 bits it would turn into 0 and pass as
    // "off", so the range has to be checked. 1.5 is refused although the table accepts 1.0, and
    // the last text lacks its closing brace.
    for (const char* bad : {"", "not json", "[1,2]", "42", R"({"MetrixSDK":"1"})", R"({"MetrixSDK":1.5})",
                            R"({"MetrixSDK":true})", R"({"MetrixSDK":4294967296})", R"({"GamePlayBaseType":1)"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(RemoteConfigFields::FromJson(bad, "reply"), RemoteConfigError);
    }
    try {
        // The second argument names the source; the message must carry it and the member at fault.
        RemoteConfigFields::FromJson(R"({"ProbaSDK":"x"})", "RemoteConfigData(1).json");
        FAIL();
    } catch (const RemoteConfigError& e) {
        EXPECT_NE(std::string(e.what()).find("RemoteConfigData(1).json"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("ProbaSDK"), std::string::npos);
    }
}

TEST(RemoteConfigFieldsTest, SwitchRules) {
    RemoteConfigFields f;
    EXPECT_FALSE(f.IsChallengeBased());
    EXPECT_FALSE(f.IsMetrixOn());
    EXPECT_FALSE(f.IsTapsellOn());
    f.TapsellNetworkAD = static_cast<ActiveableItem>(7);  // any non-zero value enables Tapsell
    f.MetrixSDK = static_cast<ActiveableItem>(7);         // Metrix needs exactly 1
    EXPECT_TRUE(f.IsTapsellOn());
    EXPECT_FALSE(f.IsMetrixOn());
    f.MetrixSDK = ActiveableItem::Activate;
    EXPECT_TRUE(f.IsMetrixOn());
    RemoteConfigFields copy(f);
    EXPECT_EQ(copy, f);
    // TapsellNetworkAD still holds 7, so the round trip also shows that unknown values survive
    // writing and reading.
    EXPECT_EQ(RemoteConfigFields::FromJson(f.ToJson()), f);
}

TEST(RemoteConfigDataTest, ShippedAssetReads) {
    engine::Resources::SetRoot(std::filesystem::path(ZERAFIN_TEST_SOURCE_DIR) / "assets");
    RemoteConfigData data = RemoteConfigData::Load();
    EXPECT_EQ(data.remoteConfigFields.GamePlayBaseType, GamePlayType::LevelBase);
    EXPECT_TRUE(data.remoteConfigFields.IsMetrixOn());
    RemoteConfigFields other;
    // Only one switch is set, so equality below proves that UpdateValues replaces all members,
    // turning Metrix off, rather than merging.
    other.ProbaSDK = ActiveableItem::Activate;
    data.UpdateValues(other);
    EXPECT_EQ(data.remoteConfigFields, other);
}

}  // namespace
