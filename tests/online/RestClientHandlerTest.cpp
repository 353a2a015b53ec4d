/*
 * Runs the REST client against a loopback host whose replies are scripted, and checks both what it
 * sends and what it makes of the answers. The tests keep two failures apart: a reply that arrives
 * but cannot be read gives a neutral value in silence, while a transport failure gives the same
 * neutral value and calls OnError once. Neutral means an empty string, INT_MIN or nullopt,
 * depending on the operation. The log is checked too, since operation names belong in it and query
 * values and tokens do not.
 */
#include "online/RestClientHandler.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/tasks/Task.h"
#include "online/OnlineFixture.h"
#include "online/ScriptedService.h"
#include "persistence/SecurePlayerPrefs.h"

namespace {

class RestClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        client = env.MakeClient();
        // The client is also reached through the static instance, so both must be the same object.
        ASSERT_EQ(RestClientHandler::instance, client);
    }
    OnErrorAction Record() {
        // The texts pile up over all the calls of one test, so a count covers everything since the
        // start or the last clear.
        return [this](const std::string& e) { errors.push_back(e); };
    }

    OnlineFixture env{"rest"};
    ScriptedService service{env.peer};
    RestClientHandler* client = nullptr;
    std::vector<std::string> errors;
};

TEST_F(RestClientTest, StringRepliesLoseTheirQuotesAndSavesTheirBackslashes) {
    struct Case {
        std::string body;
        std::string expected;
    };
    // A body shorter than two characters cannot hold a pair of quotes; it yields an empty string
    // and no error.
    const std::vector<Case> strings = {{"\"123\"", "123"}, {"\"\"", ""}, {"x", ""}, {"", ""}};
    for (const auto& c : strings) {
        SCOPED_TRACE(c.body);
        service.Op("GetIMEIByUserID", c.body);
        EXPECT_EQ(env.Await(client->GetIMEIByUserID(7, Record())), c.expected);
    }
    // Escapes are not decoded by the transport; the cloud-save reads drop every backslash.
    service.Op("GetUserData", R"("ab\"cd\\e")");
    // The raw body holds three backslashes, one before the quote and two before the e. Dropping
    // them all leaves ab"cde.
    EXPECT_EQ(env.Await(client->GetUserData(7, Record())), "ab\"cde");
    service.Op("GetString", R"("a\"b")");
    // GetString loses only the outer quotes, so the backslash before the inner quote is still
    // there.
    EXPECT_EQ(env.Await(client->GetString("", "k", Record())), "a\\\"b");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RestClientTest, UnreadableScalarsAreNeutralWithoutOnError) {
    service.Op("GetUserIDByIMEI", "letters");
    // INT_MIN marks "no answer", which keeps it apart from 0 and from ordinary IDs.
    EXPECT_EQ(env.Await(client->GetUserIDByIMEI("dev", Record())), INT_MIN);
    EXPECT_TRUE(env.Logged("*_*: RCH - Retrun Result - GetUserIDByIMEI()"));
    service.Op("GetUserIDByIMEI", " 42\n");
    EXPECT_EQ(env.Await(client->GetUserIDByIMEI("dev", Record())), 42);
    // 99999999999 does not fit an int, whose largest value is 2147483647, so it counts as
    // unreadable instead of being cut down to some other user's ID.
    service.Op("GetUserIDByIMEI", "99999999999");
    EXPECT_EQ(env.Await(client->GetUserIDByIMEI("dev", Record())), INT_MIN);

    // Case and outer spaces are ignored. Anything else is nullopt rather than false, so a caller
    // can tell "no" from "unknown".
    const std::vector<std::pair<std::string, std::optional<bool>>> bools = {
        {"true", true}, {"FALSE", false}, {"  True ", true}, {"yes", std::nullopt}, {"", std::nullopt}};
    for (const auto& [body, expected] : bools) {
        service.Op("IsIMEIExists", body);
        EXPECT_EQ(env.Await(client->IsIMEIExists("dev", Record())), expected) << body;
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(RestClientTest, TransportFailuresGiveNeutralValuesAndOneOnError) {
    service.Op("TestConnection", "\"not-found\"", 404);
    EXPECT_EQ(env.Await(client->TestConnection(Record())), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    // The text comes from the status line; the body "not-found" is not passed on.
    EXPECT_EQ(errors[0], "network-error: HTTP/1.1 404 Not Found");
    EXPECT_TRUE(env.Logged("*_*: RCH - Error Result - TestConnection() - HTTP/1.1 404 Not Found"));

    service.Op("GetUserIDByIMEI", "\"internal-error\"", 500);
    EXPECT_EQ(env.Await(client->GetUserIDByIMEI("dev", Record())), INT_MIN);
    service.Op("RegisterNewUser", "\"x\"", 500);
    EXPECT_EQ(env.Await(client->RegisterNewUser("dev", Record())), "");
    // One error from each of the three failed calls above.
    EXPECT_EQ(errors.size(), 3u);

    // Nobody listening at all.
    OnlineFixture::PointSettingsAt(ClosedBase());
    // The client holds the addresses it loaded earlier, so changed settings count only after this
    // call.
    client->LoadAddresses();
    errors.clear();
    EXPECT_EQ(env.Await(client->IsUserDataExists(3, Record())), std::nullopt);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "network-error: Cannot connect to destination host");
}

// The arguments are copied into the coroutine's frame, but what they point to is not: the caller
// has to keep the string alive until it is filled.
engine::Task AwaitThrowing(RestClientHandler* client, std::string* caught) {
    try {
        // The exception thrown inside OnError has to surface at this co_await, in the caller's own
        // try block.
        co_await client->GetUserIDByIMEI("dev", [](const std::string& e) { throw std::runtime_error("abort: " + e); });
        *caught = "no exception";
    } catch (const std::runtime_error& e) {
        *caught = e.what();
    }
}

TEST_F(RestClientTest, AnExceptionFromOnErrorReachesTheAwaitingCode) {
    service.Op("GetUserIDByIMEI", "\"x\"", 500);
    std::string caught;
    engine::RunTask(AwaitThrowing(client, &caught));
    // The string is filled on both ways out, so a missing exception shows as a wrong text instead
    // of a time-out.
    ASSERT_TRUE(PumpUntil([&] { return !caught.empty(); }));
    EXPECT_EQ(caught, "abort: network-error: HTTP/1.1 500 Internal Server Error");
}

TEST_F(RestClientTest, QueryValuesAreEncodedAndNeverLogged) {
    service.Op("CosumingGiftCode", "25");
    EXPECT_EQ(env.Await(client->CosumingGiftCode("A&B+C D", 12, Record())), 25);
    // A raw & would begin a new parameter and a raw + is commonly read as a space, so they go out
    // as %26 and %2B.
    EXPECT_EQ(service.last().target, "/Services/ZerafinService.svc/CosumingGiftCode?giftCode=A%26B%2BC%20D&UserID=12");

    service.Op("GetUserDataWithEmailOrUpdate", "\"email-updated\"");
    // The code is handed over as text; as a number, 012345 would lose its leading zero.
    EXPECT_EQ(env.Await(client->GetUserDataWithEmailOrUpdate("dev-1", "a+b@x.com", "012345", Record())),
              "email-updated");
    EXPECT_EQ(
        service.last().target,
        "/Services/ZerafinService.svc/GetUserDataWithEmailOrUpdate?currentIemi=dev-1&email=a%2Bb%40x.com&code=012345");

    const std::string log = env.LogText();
    EXPECT_NE(log.find("*_*: RCH - Send Request - CosumingGiftCode()"), std::string::npos);
    EXPECT_NE(log.find("*_*: RCH - Retrun Result - CosumingGiftCode()"), std::string::npos);
    // The log is searched for the encoded forms, which is how the values would appear if the
    // request address were written out.
    EXPECT_EQ(log.find("A%26B"), std::string::npos);
    EXPECT_EQ(log.find("a%2Bb"), std::string::npos);
    EXPECT_EQ(log.find("012345"), std::string::npos);
}

TEST_F(RestClientTest, AccountBoundOperationsCarryTheTokenWhichIsNeverLogged) {
    RestClientHandler::SetAccountToken("0123456789abcdef0123456789abcdef");
    service.Op("IsAllowSwitch", "true");
    service.Op("IsIMEIExists", "true");
    EXPECT_EQ(env.Await(client->IsAllowSwitch(5, Record())), true);
    // The scripted service records the token sent with the request; the IsIMEIExists call below
    // must arrive without one even though a token is set.
    EXPECT_EQ(service.last().token, "0123456789abcdef0123456789abcdef");
    EXPECT_EQ(env.Await(client->IsIMEIExists("dev", Record())), true);
    EXPECT_EQ(service.last().token, "");  // not an account operation
    EXPECT_EQ(env.LogText().find("0123456789abcdef"), std::string::npos);
    // Kept enciphered: the plain store never shows it.
    EXPECT_EQ(SecurePlayerPrefs::GetString(RestClientHandler::kAccountTokenKey, ""),
              "0123456789abcdef0123456789abcdef");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RestClientHandler::kAccountTokenKey));
}

TEST_F(RestClientTest, TheUploadPostsTheRecordInOrderAndReadsItsAnswer) {
    RestClientHandler::SetAccountToken("tok");
    struct Case {
        std::string body;
        std::optional<bool> expected;
        std::string line;
    };
    // "False" and an unreadable answer log the same line; only the returned value, false or
    // nullopt, separates them.
    const std::vector<Case> cases = {{"true", true, "*_*: Save to Server is Success"},
                                     {"False", false, "*_*: Save to Server is Failed"},
                                     {"\"odd\"", std::nullopt, "*_*: Save to Server is Failed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        service.Op("InsertUpdateUserData", c.body);
        EXPECT_EQ(env.Await(client->InsertUpdateUserData(9, "QUJD", Record())), c.expected);
        EXPECT_TRUE(env.Logged(c.line));
    }
    const auto seen = service.last();
    EXPECT_EQ(seen.path, "/Services/ZerafinService.svc/InsertUpdateUserData");
    EXPECT_EQ(seen.contentType, "application/json");
    EXPECT_EQ(seen.token, "tok");
    // A find result of 0 means that the body starts with these members, so their order is fixed as
    // well as their values.
    EXPECT_EQ(seen.body.find("{\"userID\":9,\"encryptedString\":\"QUJD\",\"firebaseUserID\":"), 0u);
    EXPECT_NE(seen.body.find("\"appStore\":\"CafeBazaar\"}"), std::string::npos);
    EXPECT_LT(seen.body.find("lastVersion"), seen.body.find("appStore"));

    service.Op("InsertUpdateUserData", "\"x\"", 500);
    EXPECT_EQ(env.Await(client->InsertUpdateUserData(9, "QUJD", Record())), std::nullopt);
    // Just the failed request is counted; the unreadable "odd" answer earlier did not call
    // OnError.
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RestClientTest, TheLatestVersionMustLookLikeOne) {
    // Three numeric parts are required: "1.4" and the leading v are refused, while a pre-release
    // and a build suffix after the three parts are kept as they stand.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\"1.4.2\"", "1.4.2"}, {"\"v1.4\"", ""}, {"\"1.4\"", ""}, {"\"2.0.1-beta.1+77\"", "2.0.1-beta.1+77"}};
    for (const auto& [body, expected] : cases) {
        service.Op("GetLaststVersion", body);
        EXPECT_EQ(env.Await(client->GetLaststVersion(Record())), expected) << body;
    }
}

TEST_F(RestClientTest, TheTimeFallsBackToTheTimePageAndThenToTheMinimum) {
    service.Set("/worldtime/api/timezone/etc/utc", 200, R"({"datetime":"2026-12-30T19:10:17.5+03:30"})");
    service.Set("/Time.aspx", 200, R"({"datetime":"2025-01-02T03:04:05+00:00"})");
    // The offset is not applied: the clock time stays 19:10:17 instead of becoming 15:40:17 in
    // UTC. The fraction .5 is written as six digits, 500000.
    EXPECT_EQ(DateTimeText::Format(env.Await(client->GetNowUTC())), "2026-12-30T19:10:17.500000");
    EXPECT_TRUE(env.Logged("*_*: RCH - Get Now UTC - From 127.0.0.1:"));

    // The fallback to the time page is taken for a failed request and, further down, for a reply
    // whose date cannot be read.
    service.Set("/worldtime/api/timezone/etc/utc", 503, "down");
    EXPECT_EQ(DateTimeText::Format(env.Await(client->GetNowUTC())), "2025-01-02T03:04:05");
    EXPECT_TRUE(env.Logged("*_*: RCH - Get Now UTC - From Game-Service"));

    service.Set("/worldtime/api/timezone/etc/utc", 200, R"({"datetime":"not a date"})");
    EXPECT_EQ(DateTimeText::Format(env.Await(client->GetNowUTC())), "2025-01-02T03:04:05");

    service.Set("/Time.aspx", 200, "garbage");
    // With both sources useless the minimum date is returned and nothing is thrown, so callers
    // have to test for it with IsMin.
    EXPECT_TRUE(DateTimeText::IsMin(env.Await(client->GetNowUTC())));
    service.Set("/Time.aspx", 500, "");
    EXPECT_TRUE(DateTimeText::IsMin(env.Await(client->GetNowUTC())));
}

TEST_F(RestClientTest, ContentHostReads) {
    service.Set("/content/RemoteConfigData(1).json", 200, R"({"GamePlayBaseType": 1})");
    auto fields = env.Await(client->GetRemoteConfigDate());
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->GamePlayBaseType, GamePlayType::ChallangeBase);
    service.Set("/content/RemoteConfigData(1).json", 200, "");
    // An empty file and a failed request both give nullopt; a body that is there but has the wrong
    // shape is an error instead.
    EXPECT_EQ(env.Await(client->GetRemoteConfigDate()), std::nullopt);
    service.Set("/content/RemoteConfigData(1).json", 500, "x");
    EXPECT_EQ(env.Await(client->GetRemoteConfigDate()), std::nullopt);
    service.Set("/content/RemoteConfigData(1).json", 200, "[1,2]");
    // The task is kept rather than awaited, because its exception comes out of get(), which may be
    // called only once the task is done.
    auto bad = client->GetRemoteConfigDate();
    ASSERT_TRUE(PumpUntil([&] { return bad.isDone(); }));
    EXPECT_THROW(bad.get(), RemoteConfigError);

    // The list comes wrapped in one extra character on each side, here round brackets, and the
    // client cuts both off.
    service.Set("/content/MessagesItemList.json", 200, R"(({"Items":[]}))");
    EXPECT_EQ(env.Await(client->GetMessagesItemList(Record())), R"({"Items":[]})");
    // The line end has to be trimmed first; otherwise the cut would take the newline and leave the
    // closing bracket in the text.
    service.Set("/content/MessagesItemList.json", 200, "[{\"Items\":[]}]\r\n");  // as a text editor saves it
    EXPECT_EQ(env.Await(client->GetMessagesItemList(Record())), R"({"Items":[]})");
    // The length 5 is given because the data begins with a zero byte, at which a plain C string
    // would end. The comparison below shows that the bytes pass unchanged.
    service.Set("/content/news 1.bundle", 200, std::string("\x00\x01zip", 5));
    auto bytes = env.Await(client->GetMessagesAssetBundle("news 1.bundle", Record()));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(*bytes, std::string("\x00\x01zip", 5));
    EXPECT_TRUE(env.Logged("*_*: RCH - Retrun Result - GetMessagesAsset()"));
    // No reply is scripted under this name, so the read fails and accounts for the single error
    // checked next.
    EXPECT_EQ(env.Await(client->GetMessagesAssetBundle("missing", Record())), std::nullopt);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RestClientTest, TheCountryLookupIsOffUntilBothAddressesAreSet) {
    EXPECT_EQ(env.Await(client->IsIpAddressInIran()), std::nullopt);
    // With the addresses unset, not one request may leave the client.
    EXPECT_TRUE(service.seen().empty());

    // Both addresses now point at the loopback peer, and LoadAddresses makes the running client
    // take them over.
    OnlineFixture::PointSettingsAt(env.peer.base(), R"({"countryLookup": {"ipPageUrl": ")" + env.peer.base() +
                                                        R"(ip", "ipApiBaseUrl": ")" + env.peer.base() + R"(ipapi/"}})");
    client->LoadAddresses();
    service.Set("/ip", 200, "<html>Your address: 5.160.1.20 thanks</html>");
    // The address picked out of the page text becomes the last part of this path, so the reply is
    // found only if it was extracted exactly.
    service.Set("/ipapi/json/5.160.1.20", 200, R"({"status":"success","country":"Iran","countryCode":"IR"})");
    auto info = env.Await(client->IsIpAddressInIran());
    ASSERT_TRUE(info);
    EXPECT_EQ(info->countryCode, "IR");
    EXPECT_EQ(service.last().target, "/ipapi/json/5.160.1.20?fields=status,country,countryCode");

    service.Set("/ip", 200, "no address here");
    EXPECT_EQ(env.Await(client->IsIpAddressInIran()), std::nullopt);
}

TEST(DateTimeTextTest, ParsesIsoTextsWithOffsetsKeepingTheClockTime) {
    // Z, +00:00 and -0500 all leave the clock time as written. A date alone means midnight, and
    // missing seconds become 00.
    const std::vector<std::pair<std::string, std::string>> ok = {
        {"2026-12-30T19:10:17.123456+00:00", "2026-12-30T19:10:17.123456"},
        {"2026-12-30T19:10:17Z", "2026-12-30T19:10:17"},
        {"2026-12-30T19:10:17-0500", "2026-12-30T19:10:17"},
        {"2027-01-31", "2027-01-31T00:00:00"},
        {"2026-12-30 08:05", "2026-12-30T08:05:00"},
    };
    for (const auto& [in, out] : ok) {
        auto v = DateTimeText::Parse(in);
        ASSERT_TRUE(v) << in;
        EXPECT_EQ(DateTimeText::Format(*v), out);
    }
    // Month 13, February 30 and hour 25 have the right shape but do not exist, so the ranges are
    // checked too, and an unreadable offset spoils an otherwise good text.
    for (std::string bad :
         {"", "tomorrow", "2026-13-01T00:00:00Z", "2026-02-30", "2026-12-30T25:00:00", "2026-12-30T10:00:00+xx"})
        EXPECT_FALSE(DateTimeText::Parse(bad)) << bad;
    // ParseOrMin turns an unreadable text into the minimum, the same value that GetNowUTC gives
    // when no time could be had.
    EXPECT_TRUE(DateTimeText::IsMin(DateTimeText::ParseOrMin("nope")));
    EXPECT_EQ(DateTimeText::Format(DateTimeText::MinValue()), "0001-01-01T00:00:00");
}

}  // namespace
