/*
 * Calls the GameAnalytics operations and compares the JSON lines they leave in analytics.jsonl
 * with the expected service, event and parameters. Two static conditions decide what is written:
 * FirebaseManagerInitialized gates the Firebase and Crashlytics lines, and the published Metrix
 * switch gates the Metrix lines. SetUp turns both on and the tests then take one away. The later
 * tests cover the log file itself: order, a damaged user id, a path that cannot be written,
 * rotation and escaping.
 */
#include "ads_analytics/GameAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads_analytics/FirebaseManager.h"
#include "engine/platform/PlayerPrefs.h"
#include "persistence/SecurePlayerPrefs.h"
#include "shell/TestStore.h"

namespace fs = std::filesystem;

namespace {

// One parsed log record. The map sorts parameters by key, so the defaulted comparison does not
// depend on the order in which they were written.
struct Line {
    std::string service;
    std::string event;
    std::map<std::string, std::string> params;
    bool operator==(const Line&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print records when a
// comparison fails, instead of raw bytes.
void PrintTo(const Line& l, std::ostream* os) {
    *os << l.service << " " << l.event << " {";
    for (const auto& [k, v] : l.params) *os << k << "=" << v << ";";
    *os << "}";
}

class AnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        store_ = std::make_unique<TestStore>("analytics");
        dir_ = store_->dir;
        // Setting the flag directly stands in for a started manager, so no component or scene is
        // needed here.
        FirebaseManager::FirebaseManagerInitialized = true;
        SetMetrix(true);
    }
    void TearDown() override {
        FirebaseManager::FirebaseManagerInitialized = false;
        GameAnalytics::SetMetrixSwitch({});
        store_.reset();
    }

    // The published switch; no value: the remote switches are not known yet.
    static void SetMetrix(std::optional<bool> on) {
        // Captures by value, because the reader is called long after the argument of SetMetrix is
        // gone.
        GameAnalytics::SetMetrixSwitch([on] { return on; });
    }

    std::vector<Line> ReadLines() {
        std::vector<Line> out;
        // If the file does not exist, the stream fails to open, the loop never runs and the result
        // is empty. Tests that expect nothing to be sent rely on this.
        std::ifstream in(dir_ / "analytics.jsonl");
        std::string text;
        while (std::getline(in, text)) {
            auto j = nlohmann::json::parse(text);
            // A time such as 2025-01-31T12:00:00.123Z has 24 characters: 10 for the date, the T,
            // 12 for the time with milliseconds, and the Z.
            EXPECT_TRUE(j.contains("time") && j["time"].is_string() && j["time"].get<std::string>().size() == 24)
                << text;
            Line l{j.at("service"), j.at("event"), {}};
            // get<std::string> throws for a value that is not text, so this also checks that
            // numbers such as the user id are written as strings.
            for (auto& [k, v] : j.at("params").items()) l.params[k] = v.get<std::string>();
            out.push_back(std::move(l));
        }
        return out;
    }
    // Lines written by one call, starting from an empty log.
    std::vector<Line> LinesOf(const std::function<void()>& call) {
        // Removing a file that does not exist is no error, so the first call of a test works too.
        fs::remove(dir_ / "analytics.jsonl");
        call();
        return ReadLines();
    }

    std::unique_ptr<TestStore> store_;
    fs::path dir_;
};

// One row of the table: the call to make and the complete list of lines it must write, in order.
struct OperationCase {
    const char* name;
    std::function<void()> call;
    std::vector<Line> lines;  // with Firebase started and Metrix on, user id 4711
};

TEST_F(AnalyticsTest, EveryOperationSendsItsEvents) {
    // Must be stored before the calls run, because the Metrix events with a user_id parameter read
    // it from here and send it as the text "4711".
    SecurePlayerPrefs::SetInt(Enums::SPPKey::UserID, 4711);
    // Names are compared letter by letter, odd spellings included. Some rows differ in ways that
    // are easy to miss. A fake gift code goes to Metrix only. ChanseWindowTimeout keeps its name
    // in the Firebase event but is sent to Metrix as GameLoss. StartLevel joins season and level
    // as "2:14", while ContinueLevelWithChance uses "3-40". An empty error description leaves its
    // parameter out instead of sending an empty text.
    const std::vector<OperationCase> cases = {
        {"ViewSetting",
         [] { GameAnalytics::ViewSetting(); },
         {{"Firebase", "view_item", {{"settings", "Open Settings"}}}}},
        {"OpenStore",
         [] { GameAnalytics::OpenStore(StoreLocation::CoinPanel); },
         {{"Firebase", "select_content", {{"open_store", "CoinPanel"}}}}},
        {"OpenFreeCoin",
         [] { GameAnalytics::OpenFreeCoin(FreeCoinLocation::StorePanel); },
         {{"Firebase", "select_content", {{"open_free_coin", "StorePanel"}}}}},
        {"ShareToFriend", [] { GameAnalytics::ShareToFriend(); }, {{"Firebase", "share", {}}}},
        {"PlayViedoAdAdmob",
         [] {
             // The publisher chooses the prefix of the Firebase event and also which Metrix event
             // is used. Both services get the same two values under different parameter names.
             GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::EndLevel, ADPublisher::Admob);
         },
         {{"Firebase", "admob_play_ad", {{"play_location", "EndLevel"}, {"ad_callback", "Success"}}},
          {"Metrix", "kquhw", {{"Play Result", "Success"}, {"Location", "EndLevel"}}}}},
        {"PlayViedoAdTapsell",
         [] {
             GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Unsuccess, PlayRVLocation::KeepLevel,
                                        ADPublisher::Tapsell);
         },
         {{"Firebase", "tapsell_play_ad", {{"play_location", "KeepLevel"}, {"ad_callback", "Unsuccess"}}},
          {"Metrix", "bivlh", {{"Play Result", "Unsuccess"}, {"Location", "KeepLevel"}}}}},
        {"PlayViedoAdNone",
         [] {
             // Without a publisher the Firebase name is still built, as "none_play_ad", but no
             // Metrix event follows although the switch is on.
             GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::FreeCoin, ADPublisher::none);
         },
         {{"Firebase", "none_play_ad", {{"play_location", "FreeCoin"}, {"ad_callback", "Success"}}}}},
        {"GiftCodeSuccess",
         [] { GameAnalytics::RegisteringGiftCode(GiftCodeType::Success, "AbC12"); },
         {{"Firebase", "use_gift_code", {{"gift_code", "AbC12"}}},
          {"Metrix", "gzdsk", {{"gift_code", "AbC12"}, {"gift_code_result", "Success"}, {"user_id", "4711"}}}}},
        {"GiftCodeFake",
         [] { GameAnalytics::RegisteringGiftCode(GiftCodeType::Unsuccess_Fake, "zz"); },
         {{"Metrix", "gzdsk", {{"gift_code", "zz"}, {"gift_code_result", "Unsuccess_Fake"}, {"user_id", "4711"}}}}},
        {"OpenLuckySpine",
         [] { GameAnalytics::OpenLuckySpine(LuckSpineType::WithCoin); },
         {{"Firebase", "open_lucky_spine", {{"open_type", "WithCoin"}}}}},
        {"OpenSocialMedia",
         [] { GameAnalytics::OpenSocialMedia(SocialMediaType::Telagram); },
         {{"Firebase", "select_content", {{"social_name", "Telagram"}}},
          {"Metrix", "zxoil", {{"social_target", "Telagram"}, {"user_id", "4711"}}}}},
        {"StartLevel",
         [] { GameAnalytics::StartLevel("2", "14", LevelStartType::OpenNewLevel); },
         {{"Firebase", "level_start_OpenNewLevel", {{"level_name", "2:14"}}}}},
        {"EndLevelWin",
         [] { GameAnalytics::EndLevel("1", "3", LevelEndType::GameWin); },
         {{"Firebase", "level_end_GameWin", {{"level_name", "1:3"}}},
          {"Metrix", "usnmq", {{"level_end_type", "GameWin"}, {"seasson", "1"}, {"level", "3"}, {"user_id", "4711"}}}}},
        {"EndLevelChanceTimeout",
         [] { GameAnalytics::EndLevel("1", "7", LevelEndType::ChanseWindowTimeout); },
         {{"Firebase", "level_end_ChanseWindowTimeout", {{"level_name", "1:7"}}},
          {"Metrix",
           "usnmq",
           {{"level_end_type", "GameLoss"}, {"seasson", "1"}, {"level", "7"}, {"user_id", "4711"}}}}},
        {"ContinueLevelWithChance",
         [] { GameAnalytics::ContinueLevelWithChance("3", "40"); },
         {{"Firebase", "continue_level_with_chance", {{"level_name", "3-40"}}}}},
        {"UnlockNewSeasson",
         [] { GameAnalytics::UnlockNewSeasson("2"); },
         {{"Firebase", "unlock_new_seasson", {{"seasson_number", "2"}}},
          {"Metrix", "jfhfx", {{"seasson", "2"}, {"user_id", "4711"}}}}},
        {"ComplateAllLevelsInDB",
         [] { GameAnalytics::ComplateAllLevelsInDB(); },
         {{"Firebase", "complate_all_levels_in_db", {}}}},
        {"LoginUser",
         [] { GameAnalytics::LoginUser(UserLoginType::OldUser_RestoreData); },
         {{"Firebase", "login", {{"login_type", "OldUser_RestoreData"}}}}},
        {"NativeADBanner",
         [] { GameAnalytics::NativeAD(NativeAdState::OpenBannerNativeAD); },
         {{"Firebase", "view_native_ad", {{"native_ad_tapsell", "OpenBannerNativeAD"}}},
          {"Metrix", "eyyey", {{"نحوه کلیک", "بنر"}}}}},
        {"NativeADButton",
         [] { GameAnalytics::NativeAD(NativeAdState::OpenButtonNativeAD); },
         {{"Firebase", "view_native_ad", {{"native_ad_tapsell", "OpenButtonNativeAD"}}},
          {"Metrix", "eyyey", {{"نحوه کلیک", "پیشنهاد ویژه"}}}}},
        {"NativeADView",
         [] { GameAnalytics::NativeAD(NativeAdState::ViewButtonNativeAD); },
         {{"Firebase", "view_native_ad", {{"native_ad_tapsell", "ViewButtonNativeAD"}}},
          {"Metrix", "eyyey", {{"نحوه کلیک", "tapsell"}}}}},
        {"ErrorWithoutDescription",
         [] { GameAnalytics::SaveErrorMessage("CoinManager", "ReductCoin", "boom", ""); },
         {{"Firebase",
           "error_managment",
           {{"Class", "CoinManager"}, {"Methode", "ReductCoin"}, {"Error_Message", "boom"}}}}},
        {"ErrorWithDescription",
         [] { GameAnalytics::SaveErrorMessage("GameServiceClient", "Start", "timeout", "step 3"); },
         {{"Firebase",
           "error_managment",
           {{"Class", "GameServiceClient"},
            {"Methode", "Start"},
            {"Error_Message", "timeout"},
            {"Description", "step 3"}}}}},
        {"ErrorFromException",
         [] { GameAnalytics::SaveErrorMessage("AdvertiseManager", "OnSceneLoad", std::runtime_error("bad ad"), "x"); },
         {{"Firebase",
           "error_managment",
           {{"Class", "AdvertiseManager"},
            {"Methode", "OnSceneLoad"},
            {"Error_Message", "bad ad"},
            {"Description", "x"}}},
          {"Crashlytics",
           "RecordException",
           {{"Class", "AdvertiseManager"}, {"Methode", "OnSceneLoad"}, {"message", "bad ad"}}}}},
        {"DirectMetrix",
         [] {
             // The direct call passes name and parameters on unchanged and writes no Firebase
             // line.
             GameAnalytics::SendMetrixEvent("sushm", {{"Result", "Rating"}});
         },
         {{"Metrix", "sushm", {{"Result", "Rating"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares whole vectors, so an extra line, a missing one or a swapped Firebase and Metrix
        // pair fails the row.
        EXPECT_EQ(LinesOf(c.call), c.lines);
    }
}

TEST_F(AnalyticsTest, MetrixSwitchOffOrAbsentSendsFirebaseOnly) {
    // An unknown switch must act exactly like one that is off: Metrix events are dropped, not kept
    // for later.
    for (bool absent : {false, true}) {
        SCOPED_TRACE(absent ? "no remote config yet" : "switch off");
        SetMetrix(absent ? std::nullopt : std::optional<bool>(false));
        auto lines = LinesOf([] {
            GameAnalytics::PlayViedoAd(PlayRewardedVideoType::Success, PlayRVLocation::Store, ADPublisher::Admob);
            // A fake code is reported to Metrix only, so this call adds nothing here and the three
            // calls leave two lines.
            GameAnalytics::RegisteringGiftCode(GiftCodeType::Unsuccess_Fake, "x");
            GameAnalytics::EndLevel("1", "1", LevelEndType::GameLoss);
        });
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0].event, "admob_play_ad");
        EXPECT_EQ(lines[1].event, "level_end_GameLoss");
        for (const auto& l : lines) EXPECT_EQ(l.service, "Firebase");
    }
    // Differs from the loop above, where a reader exists but returns no value or false. Here there
    // is nothing to call, and the event must still be dropped.
    GameAnalytics::SetMetrixSwitch({});  // no reader installed
    EXPECT_TRUE(LinesOf([] { GameAnalytics::SendMetrixEvent("sushm", {}); }).empty());
}

TEST_F(AnalyticsTest, FirebaseNotStartedSendsOnlyMetrix) {
    // StartLevel writes only to Firebase, and an exception goes to Firebase and Crashlytics, so
    // both calls leave nothing. Of EndLevel's two lines the Metrix one remains, which makes one in
    // total.
    FirebaseManager::FirebaseManagerInitialized = false;
    auto lines = LinesOf([] {
        GameAnalytics::StartLevel("1", "2", LevelStartType::TryAgain);
        GameAnalytics::EndLevel("1", "2", LevelEndType::KeepLevel);
        GameAnalytics::SaveErrorMessage("A", "B", std::runtime_error("c"), "");
    });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].service, "Metrix");
    EXPECT_EQ(lines[0].params.at("level_end_type"), "KeepLevel");
    // The smallest 32-bit int, sent as text when no UserID entry has been stored.
    EXPECT_EQ(lines[0].params.at("user_id"), "-2147483648");  // no account yet
}

TEST_F(AnalyticsTest, LinesAccumulateInOrder) {
    GameAnalytics::StartLevel("1", "5", LevelStartType::OpenOldLevel);
    GameAnalytics::EndLevel("1", "5", LevelEndType::GameWin);
    // ReadLines is used without LinesOf, which would delete the log first. StartLevel gives one
    // line and EndLevel two, Firebase before Metrix.
    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].event, "level_start_OpenOldLevel");
    EXPECT_EQ(lines[1].event, "level_end_GameWin");
    EXPECT_EQ(lines[2].event, "usnmq");
}

TEST_F(AnalyticsTest, DamagedUserIdStillSendsTheEvent) {
    // A value that does not decipher is reported by the store; analytics goes on.
    engine::PlayerPrefs::SetString(SecurePlayerPrefs::EntryName("UserID"), "not cipher text");
    auto lines = LinesOf([] { GameAnalytics::UnlockNewSeasson("4"); });
    ASSERT_EQ(lines.size(), 2u);
    // An entry that cannot be deciphered gives the same fallback number as a missing one. Only the
    // second line, for Metrix, carries the user id.
    EXPECT_EQ(lines[1].params.at("user_id"), "-2147483648");
}

TEST_F(AnalyticsTest, UnwritableLogNeverStopsTheGame) {
    // A folder at that path makes opening the file for writing fail without any change to access
    // rights.
    fs::create_directories(dir_ / "analytics.jsonl");  // a folder where the file should be
    EXPECT_NO_THROW(GameAnalytics::StartLevel("1", "1", LevelStartType::OpenNewLevel));
    // Write reports the failure through its result, while the GameAnalytics operations above
    // swallow it.
    EXPECT_FALSE(AnalyticsEventLog::Write("Firebase", "x", {}));
    fs::remove_all(dir_ / "analytics.jsonl");
    // Once the path is free the next write succeeds, so an earlier failure must not switch the log
    // off for good.
    EXPECT_TRUE(AnalyticsEventLog::Write("Firebase", "x", {}));
}

TEST_F(AnalyticsTest, FullLogIsRotated) {
    {
        // Binary mode keeps the newline at one byte on every platform, which the exact size check
        // below needs. The inner block closes the stream, so the data is on disk before the next
        // event is written.
        std::ofstream big(dir_ / "analytics.jsonl", std::ios::binary);
        big << std::string(AnalyticsEventLog::kMaxFileBytes - 10, 'x') << "\n";
    }
    // The file now holds kMaxFileBytes - 10 characters and a newline, that is kMaxFileBytes - 9
    // bytes. The new line is longer than the nine bytes left, so the old file moves to ".1" whole
    // and the event starts a new one.
    GameAnalytics::ShareToFriend();
    EXPECT_TRUE(fs::exists(dir_ / "analytics.jsonl.1"));
    EXPECT_EQ(fs::file_size(dir_ / "analytics.jsonl.1"), AnalyticsEventLog::kMaxFileBytes - 9);
    // Parsing would throw on the filler text, so a successful read also shows that none of it
    // stayed in the new file.
    auto lines = ReadLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].event, "share");
}

// Format takes the time as an argument, so the result is fixed. The line break must be escaped
// because readers split the log by lines. The byte 0xFF is never valid in UTF-8 and comes back as
// the replacement character U+FFFD, the three bytes EF BF BD, instead of making the write fail.
TEST(AnalyticsEventLogFormat, OneLineWithEscapedTexts) {
    const std::string line =
        AnalyticsEventLog::Format("Metrix", "eyyey", {{"k\"ey", "a\nb"}, {"bad", "\xFF"}}, "2025-01-31T12:00:00.123Z");
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["params"]["k\"ey"], "a\nb");
    EXPECT_EQ(j["params"]["bad"], "\xEF\xBF\xBD");
    EXPECT_EQ(j["time"], "2025-01-31T12:00:00.123Z");
}

}  // namespace
