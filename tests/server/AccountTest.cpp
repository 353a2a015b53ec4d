// Accounts, device moves, tokens and the cloud save, on both storages.
#include <nlohmann/json.hpp>
#include <regex>

#include "ServiceFixture.h"

namespace zsvc::test {
namespace {

// Drives the service over its HTTP operations and checks who may touch an account, how it is bound
// to a device, and how bad input is answered. A test starts a service, registers accounts on
// made-up device identifiers, and passes an account's token as the last argument of later
// requests. Text answers come back as JSON string literals, which is why they are compared through
// Str, while numbers and booleans come back bare. Tests that need small allowances change the
// ServiceConfig in a lambda given to Start, and time moves by Advance instead of waiting. The
// restart test stands apart from the fixture and builds its own service on a fresh PostgreSQL
// database.
std::string SaveBody(std::int64_t id, const std::string& data) {
    return nlohmann::json{{"userID", id},
                          {"encryptedString", data},
                          {"firebaseUserID", "fb-1"},
                          {"lastVersion", "1.4.2"},
                          {"appStore", "CafeBazaar"}}
        .dump();
}

TEST_P(ServiceTest, RegistrationGivesIdCodesAndAWorkingToken) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    Account b = s.Register(Imei(2));
    EXPECT_GT(a.id, 0);
    EXPECT_NE(a.id, b.id);
    // regex_match must cover the whole string, so these patterns fix the lengths as well as the
    // alphabet: 8 and 12 characters without the digits 0 and 1, and 32 lower-case hex digits for
    // the token.
    EXPECT_TRUE(std::regex_match(a.referral, std::regex("[A-Z2-9]{8}"))) << a.referral;
    EXPECT_TRUE(std::regex_match(a.restore, std::regex("[A-Z2-9]{12}"))) << a.restore;
    EXPECT_TRUE(std::regex_match(a.token, std::regex("[0-9a-f]{32}"))) << a.token;
    EXPECT_NE(a.referral, b.referral);
    EXPECT_NE(a.token, b.token);

    // Looking up by device identifier takes no token. An unknown device is an ordinary answer
    // here, -1 or false, and not an error status.
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(1)}}).body, std::to_string(a.id));
    EXPECT_EQ(s.Get("IsIMEIExists", {{"imei", Imei(1)}}).body, "true");
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(99)}}).body, "-1");
    EXPECT_EQ(s.Get("IsIMEIExists", {{"imei", Imei(99)}}).body, "false");
    // The opposite direction, from id to device, does need the account's token.
    EXPECT_EQ(s.Get("GetIMEIByUserID", {{"userID", std::to_string(a.id)}}, a.token).body, Str(Imei(1)));
    EXPECT_EQ(s.Get("TestConnection").body, "true");
}

// Every operation keyed by a user id: without the account's own token it is refused
// and nothing of the account is shown or changed.
TEST_P(ServiceTest, AccountBoundOperationsNeedTheAccountsToken) {
    TestService& s = Start();
    Account victim = s.Register(Imei(1));
    Account other = s.Register(Imei(2));
    // The victim gets a save and a gift code exists before the refused calls, so a call that
    // slipped through would have something to show or change. ASSERT is used because the checks at
    // the end rely on this save.
    ASSERT_EQ(s.Post("InsertUpdateUserData", SaveBody(victim.id, "VklDVElN"), victim.token).body, "true");
    s.service().AddGiftCode("GIFT01", 50, 0, std::nullopt);
    const std::string id = std::to_string(victim.id);

    struct Case {
        std::string op;
        httplib::Params query;
    };
    // Apart from the token these queries are well formed: the referral code is real, the gift code
    // exists and the new device is unused. A 401 therefore comes from the token check and not from
    // bad input. The account id travels under three names, userID, UserID and presenterUserID, and
    // a new operation bound to an account belongs in this table too.
    const std::vector<Case> cases = {
        {"GetIMEIByUserID", {{"userID", id}}},
        {"IsUserDataExists", {{"userID", id}}},
        {"GetUserData", {{"userID", id}}},
        {"RenewUserFormDB", {{"userID", id}}},
        {"EditIMEI", {{"userID", id}, {"imei", Imei(3)}}},
        {"IsAllowSwitch", {{"userID", id}}},
        {"ReductAllowSwitch", {{"userID", id}}},
        {"GetUserPresentersCountByUserID", {{"userID", id}}},
        {"RegisterNewReagentByUserID", {{"presenterUserID", id}, {"presentedID", other.referral}}},
        {"CosumingGiftCode", {{"giftCode", "GIFT01"}, {"UserID", id}}},
        {"GetLuckySpineTime", {{"userID", id}}},
        {"InsertLuckySpineUserID", {{"userID", id}}},
        {"IsUserAllowToGetLuckySpine", {{"userID", id}}},
    };
    for (const auto& c : cases) {
        // Among the tokens tried are a valid one that belongs to another account and the victim's
        // own cut from 32 to 31 characters, which would pass if tokens were compared by prefix. 13
        // operations with 4 tokens make 52 refused requests.
        for (const std::string& token :
             {std::string(), other.token, std::string(32, '0'), victim.token.substr(0, 31)}) {
            Answer a = s.Get(c.op, c.query, token);
            EXPECT_EQ(a.status, 401) << c.op << " with token '" << token << "': " << a.body;
        }
    }
    // The upload names its account inside the JSON body and not in the query, so it cannot go
    // through the table above.
    EXPECT_EQ(s.Post("InsertUpdateUserData", SaveBody(victim.id, "SEFDS0VE"), other.token).status, 401);
    // Nothing was changed by the refused calls.
    EXPECT_EQ(s.Get("GetUserData", {{"userID", id}}, victim.token).body, Str("VklDVElN"));
    EXPECT_EQ(s.Get("GetIMEIByUserID", {{"userID", id}}, victim.token).body, Str(Imei(1)));
    // Getting the 50 coins proves that the refused redemptions did not mark the code as used by
    // this account; a second redemption would be answered with 409.
    EXPECT_EQ(s.Get("CosumingGiftCode", {{"giftCode", "GIFT01"}, {"UserID", id}}, victim.token).body, "50");
    // An unknown account is refused the same way, so ids cannot be probed.
    EXPECT_EQ(s.Get("GetUserData", {{"userID", "999999"}}, victim.token).status, 401);
}

TEST_P(ServiceTest, CloudSaveIsStoredReplacedAndKeptPerAccount) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    Account b = s.Register(Imei(2));
    const std::string ida = std::to_string(a.id);
    // Before the first upload both answers are still successful: false, and an empty JSON string,
    // which is two quote characters on the wire.
    EXPECT_EQ(s.Get("IsUserDataExists", {{"userID", ida}}, a.token).body, "false");
    EXPECT_EQ(s.Get("GetUserData", {{"userID", ida}}, a.token).body, "\"\"");

    // The text holds '+', '/' and '=', so a step that decodes or escapes the save on its way in or
    // out would show up in the comparison below.
    const std::string first = "K3x/9+ab==";
    EXPECT_EQ(s.Post("InsertUpdateUserData", SaveBody(a.id, first), a.token).body, "true");
    EXPECT_EQ(s.Get("IsUserDataExists", {{"userID", ida}}, a.token).body, "true");
    // The body is the text as a JSON string literal, '/' unescaped.
    EXPECT_EQ(s.Get("GetUserData", {{"userID", ida}}, a.token).body, "\"" + first + "\"");

    // The second upload replaces the first instead of adding to it, and it shows that a save of
    // 300,000 characters fits, well under the 2 MiB body that the malformed input test expects to
    // be refused.
    std::string big(300000, 'Q');
    EXPECT_EQ(s.Post("InsertUpdateUserData", SaveBody(a.id, big), a.token).body, "true");
    EXPECT_EQ(s.Get("GetUserData", {{"userID", ida}}, a.token).body, Str(big));
    // The other account still has no save after both uploads, so saves are kept by account id.
    EXPECT_EQ(s.Get("IsUserDataExists", {{"userID", std::to_string(b.id)}}, b.token).body, "false");
}

TEST_P(ServiceTest, DeviceMovesAreCountedAndTheNewestBindingAnswersForTheDevice) {
    TestService& s = Start([](ServiceConfig& c) { c.deviceMoves = 2; });
    Account a = s.Register(Imei(1));
    Account b = s.Register(Imei(2));  // the second device's own account
    const std::string id = std::to_string(a.id);

    EXPECT_EQ(s.Get("IsAllowSwitch", {{"userID", id}}, a.token).body, "true");
    // Moving to a device that already has an account is allowed. Both accounts now hold a binding
    // to Imei(2), and the lookup by device has to pick the newer one, which is a's. Imei(1) is
    // left without an account and answers -1.
    EXPECT_EQ(s.Get("EditIMEI", {{"userID", id}, {"imei", Imei(2)}}, a.token).body, "true");
    EXPECT_EQ(s.Get("GetIMEIByUserID", {{"userID", id}}, a.token).body, Str(Imei(2)));
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(2)}}).body, std::to_string(a.id));
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(1)}}).body, "-1");
    // b keeps its own binding record and its token.
    EXPECT_EQ(s.Get("GetIMEIByUserID", {{"userID", std::to_string(b.id)}}, b.token).body, Str(Imei(2)));

    // EditIMEI did not touch the allowance; ReductAllowSwitch is the call that counts it down.
    // With deviceMoves = 2 the count goes 2, 1, 0, so two calls succeed and the third answers
    // false.
    EXPECT_EQ(s.Get("ReductAllowSwitch", {{"userID", id}}, a.token).body, "true");
    EXPECT_EQ(s.Get("ReductAllowSwitch", {{"userID", id}}, a.token).body, "true");
    EXPECT_EQ(s.Get("ReductAllowSwitch", {{"userID", id}}, a.token).body, "false");
    EXPECT_EQ(s.Get("IsAllowSwitch", {{"userID", id}}, a.token).body, "false");
    // No moves left: another device is refused, the current one is still fine.
    EXPECT_EQ(s.Get("EditIMEI", {{"userID", id}, {"imei", Imei(3)}}, a.token).body, "false");
    // Naming the device the account is already on is not a move, so it succeeds even with an
    // allowance of 0.
    EXPECT_EQ(s.Get("EditIMEI", {{"userID", id}, {"imei", Imei(2)}}, a.token).body, "true");
    EXPECT_EQ(s.Get("GetIMEIByUserID", {{"userID", id}}, a.token).body, Str(Imei(2)));
}

TEST_P(ServiceTest, TokenByImeiRecoversTheDevicesAccountWithinItsLimit) {
    // A limit is a pair of count and window in seconds: here 3 token requests per device
    // identifier in 3600 seconds.
    TestService& s = Start([](ServiceConfig& c) { c.limits["token_per_imei"] = {3, 3600}; });
    Account a = s.Register(Imei(1));
    Answer t = s.Get("GetAccountTokenByIMEI", {{"imei", Imei(1)}});
    ASSERT_EQ(t.status, 200);
    // The body is a JSON string literal, so dropping its first and last character, the quotes,
    // leaves the bare token.
    std::string token = t.body.substr(1, t.body.size() - 2);
    EXPECT_NE(token, a.token);
    // Both the old and the new token work: one account, several devices' tokens.
    EXPECT_EQ(s.Get("IsAllowSwitch", {{"userID", std::to_string(a.id)}}, token).status, 200);
    EXPECT_EQ(s.Get("IsAllowSwitch", {{"userID", std::to_string(a.id)}}, a.token).status, 200);
    EXPECT_EQ(s.Get("GetAccountTokenByIMEI", {{"imei", Imei(77)}}).body, "\"\"");

    // These are the second and third requests for Imei(1); the one for Imei(77) counts against a
    // different identifier. The fourth request is then the first one over the limit.
    EXPECT_EQ(s.Get("GetAccountTokenByIMEI", {{"imei", Imei(1)}}).status, 200);
    EXPECT_EQ(s.Get("GetAccountTokenByIMEI", {{"imei", Imei(1)}}).status, 200);
    Answer limited = s.Get("GetAccountTokenByIMEI", {{"imei", Imei(1)}});
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(limited.body, Str("too-many-attempts"));
    // One second more than the window, so the earlier requests no longer count.
    s.Advance(3601);
    EXPECT_EQ(s.Get("GetAccountTokenByIMEI", {{"imei", Imei(1)}}).status, 200);
}

TEST_P(ServiceTest, AnAccountKeepsOnlyItsNewestTwentyTokens) {
    // The loop below asks 24 times for the same device's token, which a rate limit could refuse,
    // so the limits are removed for this test.
    TestService& s = Start([](ServiceConfig& c) { c.limits.clear(); });
    Account a = s.Register(Imei(1));
    const httplib::Params id = {{"userID", std::to_string(a.id)}};
    std::vector<std::string> tokens = {a.token};
    for (int i = 0; i < 24; ++i) {
        // Each token gets its own second, which leaves no doubt about which ones are the newest.
        s.Advance(1);
        Answer t = s.Get("GetAccountTokenByIMEI", {{"imei", Imei(1)}});
        tokens.push_back(t.body.substr(1, t.body.size() - 2));
    }
    // There are 25 tokens, the registration one and 24 more, so size() - 20 is 5: indices 0 to 4
    // must be refused and 5 to 24 must work. The subtraction is unsigned, so the list must hold at
    // least 20 tokens or the bound wraps to a huge number.
    for (std::size_t i = 0; i < tokens.size(); ++i)
        EXPECT_EQ(s.Get("IsAllowSwitch", id, tokens[i]).status, i < tokens.size() - 20 ? 401 : 200) << i;
}

TEST_P(ServiceTest, RenewKeepsTheIdAndStartsTheRestAfresh) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    const std::string id = std::to_string(a.id);
    // The save and the recorded lucky spin give the renewal something to wipe; without them the
    // checks after it would pass on an untouched account.
    ASSERT_EQ(s.Post("InsertUpdateUserData", SaveBody(a.id, "T0xE"), a.token).body, "true");
    ASSERT_EQ(s.Get("InsertLuckySpineUserID", {{"userID", id}}, a.token).body, "true");

    Answer r = s.Get("RenewUserFormDB", {{"userID", id}}, a.token);
    ASSERT_EQ(r.status, 200);
    std::smatch m;
    // The match results keep iterators into this string, so it has to live as long as m is read.
    std::string text = r.body;
    // The answer packs new referral code, restore code and token into one JSON string, separated
    // by %@%. The groups m[1] to m[3] follow that order.
    ASSERT_TRUE(std::regex_match(text, m, std::regex("\"([A-Z2-9]{8})%@%([A-Z2-9]{12})%@%([0-9a-f]{32})\""))) << text;
    std::string token = m[3];
    EXPECT_NE(m[1].str(), a.referral);
    EXPECT_EQ(s.Get("IsUserDataExists", {{"userID", id}}, a.token).status, 401);  // old token revoked
    EXPECT_EQ(s.Get("IsUserDataExists", {{"userID", id}}, token).body, "false");
    // The spin recorded above would have blocked another one, so true shows that its record went
    // with the renewal. The device binding, checked next, stays.
    EXPECT_EQ(s.Get("IsUserAllowToGetLuckySpine", {{"userID", id}}, token).body, "true");
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(1)}}).body, id);
}

TEST_P(ServiceTest, MalformedInputIsRefusedWithAClearStatus) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    struct Case {
        std::string op;
        httplib::Params query;
        std::string expect;  // body
    };
    // The expected body names the parameter at fault. Several values sit just past a bound:
    // 2147483648 is one more than a signed 32-bit integer holds, the identifier has 65 characters,
    // the long address has 250 + 6 = 256, and the referral code has 7 characters instead of 8. The
    // quotes, spaces and line breaks check that such text is refused outright and not cleaned up
    // and used.
    const std::vector<Case> cases = {
        {"GetIMEIByUserID", {}, "bad-request: userID"},
        {"GetIMEIByUserID", {{"userID", "abc"}}, "bad-request: userID"},
        {"GetIMEIByUserID", {{"userID", "0"}}, "bad-request: userID"},
        {"GetIMEIByUserID", {{"userID", "-1"}}, "bad-request: userID"},
        {"GetIMEIByUserID", {{"userID", "2147483648"}}, "bad-request: userID"},
        {"GetIMEIByUserID", {{"userID", "1 OR 1=1"}}, "bad-request: userID"},
        {"GetIMEIByUserID", {{"userID", " 1"}}, "bad-request: userID"},
        {"RegisterNewUser", {}, "bad-request: imei"},
        {"RegisterNewUser", {{"imei", ""}}, "bad-request: imei"},
        {"RegisterNewUser", {{"imei", "x'; DROP TABLE accounts; --"}}, "bad-request: imei"},
        {"RegisterNewUser", {{"imei", std::string(65, 'a')}}, "bad-request: imei"},
        {"EditIMEI", {{"userID", std::to_string(a.id)}, {"imei", "a b"}}, "bad-request: imei"},
        {"SendVerifyEmail", {{"email", "no-at-sign"}}, "bad-request: email"},
        {"SendVerifyEmail", {{"email", "a@b@c.com"}}, "bad-request: email"},
        {"SendVerifyEmail", {{"email", "a@nodot"}}, "bad-request: email"},
        {"SendVerifyEmail", {{"email", "a@b.com\r\nBcc: x@y.com"}}, "bad-request: email"},
        {"SendVerifyEmail", {{"email", std::string(250, 'a') + "@b.com"}}, "bad-request: email"},
        {"IsEmailExists", {{"email", "@b.com"}}, "bad-request: email"},
        {"CosumingGiftCode", {{"giftCode", "ABCD"}, {"UserID", "1"}}, "bad-request: giftCode"},
        {"CosumingGiftCode", {{"giftCode", std::string(16, 'A')}, {"UserID", "1"}}, "bad-request: giftCode"},
        {"CosumingGiftCode", {{"giftCode", "AB-CD1"}, {"UserID", "1"}}, "bad-request: giftCode"},
        {"RegisterNewReagentByUserID",
         {{"presenterUserID", "1"}, {"presentedID", "ABCDEFG"}},
         "bad-request: presentedID"},
        {"GetUserDataWithEmailOrUpdate", {{"currentIemi", Imei(1)}, {"email", "a@b.com"}}, "bad-request: code"},
        {"GetUserDataWithEmailOrUpdate",
         {{"currentIemi", Imei(1)}, {"email", "a@b.com"}, {"code", "12345"}},
         "bad-request: code"},
        {"GetUserDataWithEmailOrUpdate",
         {{"currentIemi", Imei(1)}, {"email", "a@b.com"}, {"code", "12345a"}},
         "bad-request: code"},
        {"GetString", {{"version", "1.0"}}, "bad-request: key"},
        {"GetString", {{"version", "1.0;"}, {"key", "k"}}, "bad-request: version"},
        {"GetAllKeyInVersion", {{"version", "' OR ''='"}}, "bad-request: version"},
    };
    // A real token goes along with each request, so a missing login is not the reason for a
    // refusal. The status must be 400, not 401 or 404.
    for (const auto& c : cases) {
        Answer r = s.Get(c.op, c.query, a.token);
        EXPECT_EQ(r.status, 400) << c.op << " " << httplib::detail::params_to_query_str(c.query);
        EXPECT_EQ(r.body, Str(c.expect)) << c.op;
    }

    struct Post {
        std::string body, expect;
    };
    // In the body the id has to be a JSON number, so "1" in quotes is refused. lastVersion may be
    // left out, as uploads in other tests do, but when present it must be a string.
    const std::vector<Post> posts = {
        {"not json", "bad-request: body is not JSON"},
        {"[1,2]", "bad-request: body is not a JSON object"},
        {R"({"encryptedString":"QUJD"})", "bad-request: userID"},
        {R"({"userID":"1","encryptedString":"QUJD"})", "bad-request: userID"},
        {R"({"userID":1})", "bad-request: encryptedString"},
        {R"({"userID":1,"encryptedString":""})", "bad-request: encryptedString"},
        {R"({"userID":1,"encryptedString":"<xml/>"})", "bad-request: encryptedString"},
        {R"({"userID":1,"encryptedString":"QUJD","lastVersion":5})", "bad-request: lastVersion"},
    };
    for (const auto& p : posts) {
        Answer r = s.Post("InsertUpdateUserData", p.body, a.token);
        EXPECT_EQ(r.status, 400) << p.body;
        EXPECT_EQ(r.body, Str(p.expect)) << p.body;
    }
    // 2u << 20 is 2,097,152 bytes. The text is not JSON either, so 413 instead of 400 shows that
    // the size is judged before the content.
    EXPECT_EQ(s.Post("InsertUpdateUserData", std::string(2u << 20, 'x'), a.token).status, 413);
    // An unknown operation gives 404, while a known one called with the wrong HTTP method gives
    // 405, in both directions.
    EXPECT_EQ(s.Get("NoSuchOperation").status, 404);
    EXPECT_EQ(s.Get("InsertUpdateUserData").status, 405);
    EXPECT_EQ(s.Post("GetUserData", "{}", a.token).status, 405);
    // Nothing was stored by the refused uploads.
    EXPECT_EQ(s.Get("IsUserDataExists", {{"userID", std::to_string(a.id)}}, a.token).body, "false");
}

// Service processes keep nothing of their own: what one wrote, another serves.
TEST_P(ServiceTest, AnyServiceProcessServesAnyAccount) {
    TestService& s = Start();
    // The peer has to work on the same storage as s. It accepts a token that s issued, so tokens
    // are looked up in the storage and not in the memory of the process that made them.
    auto peer = StartPeer();
    Account a = s.Register(Imei(1));
    EXPECT_EQ(peer->Post("InsertUpdateUserData", SaveBody(a.id, "UEVFUg=="), a.token).body, "true");
    EXPECT_EQ(s.Get("GetUserData", {{"userID", std::to_string(a.id)}}, a.token).body, Str("UEVFUg=="));
    Account b = peer->Register(Imei(2));
    // Ids come from the shared storage too; counters kept per process could hand out the same id
    // twice.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(2)}}).body, std::to_string(b.id));
}

}  // namespace
}  // namespace zsvc::test

namespace zsvc::test {
namespace {

// A restart of the shared database drops every pooled connection; the service opens new
// ones and the next requests are served as before.
TEST(PostgresRestart, ServiceCarriesOnAfterTheDatabaseRestarts) {
    std::string why;
    PgCluster* pg = PgCluster::Get(&why);
    // Without a usable PostgreSQL the test is skipped with the reason that Get left in why, so
    // such a machine does not report a failure.
    if (!pg) GTEST_SKIP() << "PostgreSQL not available: " << why;
    auto dir = MakeTempDir("pgrestart");
    {
        // The inner block ends the service's life before its data folder is removed below.
        TestService s(dir / "data", pg->FreshDatabase());
        Account a = s.Register(Imei(1));
        const httplib::Params id = {{"userID", std::to_string(a.id)}};
        // Use several pooled connections before the restart.
        for (int i = 0; i < 10; ++i) ASSERT_EQ(s.Get("IsAllowSwitch", id, a.token).body, "true");
        ASSERT_TRUE(pg->Restart());
        // The first request after the restart is held to the same standard as the tenth: a dead
        // pooled connection must be replaced within the request, without an error reaching the
        // client. The ten requests give several stale connections the chance to turn up.
        for (int i = 0; i < 10; ++i) {
            Answer r = s.Get("GetIMEIByUserID", id, a.token);
            EXPECT_EQ(r.status, 200) << "request " << i << ": " << r.body;
        }
        // Writing works again as well, and the new id continues above the old one, so the accounts
        // survived the restart.
        Account b = s.Register(Imei(2));
        EXPECT_GT(b.id, a.id);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace zsvc::test
