// Gift codes, referral codes and e-mail codes: what they grant, once, and their limits.
#include <nlohmann/json.hpp>

#include "ServiceFixture.h"

namespace zsvc::test {
namespace {

// Checks what the three kinds of codes give out and when they stop, by sending the same requests a
// game client would. Small helpers wrap the operations and add the calling account's token, so the
// tests read as a sequence of players' actions. Gift codes are created directly on the service
// object, and mailed codes are read back through MailedCode. State builds up inside a test, such
// as uses spent, failures counted and codes consumed, so the order of the calls is part of what is
// tested.
Answer Redeem(TestService& s, const Account& a, const std::string& code) {
    return s.Get("CosumingGiftCode", {{"giftCode", code}, {"UserID", std::to_string(a.id)}}, a.token);
}

TEST_P(ServiceTest, GiftCodesGrantTheirCoinsOncePerAccountWhileValid) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    Account b = s.Register(Imei(2));
    Account c = s.Register(Imei(3));
    // The arguments after the code are the coins, the number of uses and the expiry time in
    // seconds. 0 uses sets no cap, as two accounts redeeming this code show, and std::nullopt
    // means no expiry.
    s.service().AddGiftCode("NOWRUZ1405", 250, 0, std::nullopt);
    s.service().AddGiftCode("TWOUSES", 10, 2, std::nullopt);
    s.service().AddGiftCode("SHORTLIVED", 30, 0, s.NowSeconds() + 60);

    EXPECT_EQ(Redeem(s, a, "nowruz1405").body, "250");  // sent in any case
    Answer again = Redeem(s, a, "NOWRUZ1405");
    EXPECT_EQ(again.status, 409);
    EXPECT_EQ(again.body, Str("already-redeemed"));
    EXPECT_EQ(Redeem(s, b, "NOWRUZ1405").body, "250");

    EXPECT_EQ(Redeem(s, a, "TWOUSES").body, "10");
    EXPECT_EQ(Redeem(s, b, "TWOUSES").body, "10");
    // Both uses went to a and b, so the third account gets 410: the code exists but is spent. A
    // code that does not exist gives 404 instead.
    EXPECT_EQ(Redeem(s, c, "TWOUSES").status, 410);

    EXPECT_EQ(Redeem(s, a, "SHORTLIVED").body, "30");
    // The code ends 60 seconds after its creation, so 61 seconds later it is expired. Account b
    // tries it because a would be refused anyway for having redeemed it.
    s.Advance(61);
    EXPECT_EQ(Redeem(s, b, "SHORTLIVED").status, 410);

    Answer unknown = Redeem(s, a, "NOSUCHCODE");
    EXPECT_EQ(unknown.status, 404);
    EXPECT_EQ(unknown.body, Str("unknown-gift-code"));
}

TEST_P(ServiceTest, GuessingGiftCodesIsStoppedPerAccountAndPerClient) {
    TestService& s = Start([](ServiceConfig& c) {
        c.limits["gift_fail_per_account"] = {3, 3600};
        c.limits["gift_fail_per_client"] = {5, 3600};
    });
    Account a = s.Register(Imei(1));
    Account b = s.Register(Imei(2));
    s.service().AddGiftCode("REALCODE", 99, 0, std::nullopt);
    // These three failures bring a to its own limit of 3 and the shared client address to 3 of 5.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Redeem(s, a, "GUESS" + std::to_string(i)).status, 404);
    Answer blocked = Redeem(s, a, "REALCODE");  // even the right code, once over the limit
    EXPECT_EQ(blocked.status, 429);
    EXPECT_EQ(blocked.body, Str("too-many-attempts"));
    // A second account from the same client address hits the per-client limit.
    EXPECT_EQ(Redeem(s, b, "GUESSB1").status, 404);
    // This is the fifth failure for the address but only the second for b, so the 429 that follows
    // can come only from the client limit. The blocked try by a was not counted as a failure;
    // otherwise the address would have been full one guess earlier.
    EXPECT_EQ(Redeem(s, b, "GUESSB2").status, 404);
    EXPECT_EQ(Redeem(s, b, "REALCODE").status, 429);
    s.Advance(3601);
    // Both windows have passed, and the blocked attempts did not use up the code for a.
    EXPECT_EQ(Redeem(s, a, "REALCODE").body, "99");
}

// The caller's own id goes in presenterUserID and the other player's referral code in presentedID.
// The credit goes to the owner of the code, not to the caller.
Answer Refer(TestService& s, const Account& me, const std::string& code) {
    return s.Get("RegisterNewReagentByUserID", {{"presenterUserID", std::to_string(me.id)}, {"presentedID", code}},
                 me.token);
}
// Reading the count also settles it: the answer covers referrals not yet reported, and the next
// call starts again from 0. An extra call in a test therefore changes later results.
Answer Presenters(TestService& s, const Account& a) {
    return s.Get("GetUserPresentersCountByUserID", {{"userID", std::to_string(a.id)}}, a.token);
}

TEST_P(ServiceTest, ReferralsAreRecordedOncePerPlayerAndPaidOnce) {
    TestService& s = Start();
    Account host = s.Register(Imei(1));
    Account friend1 = s.Register(Imei(2));
    Account friend2 = s.Register(Imei(3));
    Account other = s.Register(Imei(4));
    EXPECT_EQ(Presenters(s, host).body, "0");

    EXPECT_EQ(Refer(s, friend1, host.referral).body, "true");
    EXPECT_EQ(Refer(s, friend2, host.referral).body, "true");
    EXPECT_EQ(Refer(s, friend1, host.referral).body, "true");    // the same code again: no change
    EXPECT_EQ(Refer(s, friend1, other.referral).body, "false");  // a second referrer is refused
    EXPECT_EQ(Refer(s, other, other.referral).body, "false");    // one's own code
    EXPECT_EQ(Refer(s, other, "ZZZZZZZZ").body, "false");        // nobody's code

    // Friend1 sent the code twice but counts once, so the sum is 2 and not 3.
    EXPECT_EQ(Presenters(s, host).body, "2");
    EXPECT_EQ(Presenters(s, host).body, "0");  // paid once
    EXPECT_EQ(Presenters(s, other).body, "0");
}

TEST_P(ServiceTest, GuessingReferralCodesIsLimited) {
    TestService& s = Start([](ServiceConfig& c) { c.limits["referral_fail_per_account"] = {2, 3600}; });
    Account host = s.Register(Imei(1));
    Account me = s.Register(Imei(2));
    EXPECT_EQ(Refer(s, me, "AAAAAAAA").body, "false");
    EXPECT_EQ(Refer(s, me, "BBBBBBBB").body, "false");
    // Two unknown codes filled the limit of 2, so even a real code is now refused. The wrong
    // guesses themselves were ordinary answers with the body false.
    EXPECT_EQ(Refer(s, me, host.referral).status, 429);
}

// One operation serves two purposes: it attaches a new address to the device's account, or, if the
// address already belongs to another account, it recovers that account's save. The body tells
// which of the two happened, or why neither did.
Answer Bind(TestService& s, const Account& device, const std::string& imei, const std::string& email,
            const std::string& code) {
    return s.Get("GetUserDataWithEmailOrUpdate", {{"currentIemi", imei}, {"email", email}, {"code", code}},
                 device.token);
}

// Gives a six-digit code that is sure to differ from the real one. It must stay well formed,
// because a malformed code is answered with 400 before it is compared.
std::string WrongCode(const std::string& code) { return code == "000000" ? "111111" : "000000"; }

TEST_P(ServiceTest, EmailCodeIsCheckedOnTheServiceAndRecoversTheSaveOnAnotherDevice) {
    TestService& s = Start();
    Account a = s.Register(Imei(1));
    ASSERT_EQ(s.Post("InsertUpdateUserData", nlohmann::json{{"userID", a.id}, {"encryptedString", "U0FWRUQ="}}.dump(),
                     a.token)
                  .body,
              "true");
    const std::string email = "Player@Example.com";

    Answer sent = s.Get("SendVerifyEmail", {{"email", email}});
    EXPECT_EQ(sent.body, "0");  // never the code
    // The address was sent in mixed case but the mail is looked up in lower case, so case makes no
    // difference to which address is meant.
    auto code = s.MailedCode("player@example.com");
    ASSERT_TRUE(code);
    // A wrong try leaves the code usable; the successful one right after it consumes the code.
    EXPECT_EQ(Bind(s, a, Imei(1), email, WrongCode(*code)).body, Str("wrong-code"));
    EXPECT_EQ(Bind(s, a, Imei(1), email, *code).body, Str("email-updated"));
    EXPECT_EQ(Bind(s, a, Imei(1), email, *code).body, Str("wrong-code"));  // used up
    EXPECT_EQ(s.Get("IsEmailExists", {{"email", "player@example.COM"}}).body, "true");

    // A new device registers its own account, then recovers the old one by the address.
    Account fresh = s.Register(Imei(9));
    // The first code is used up, so the second device needs a new one for the same address.
    ASSERT_EQ(s.Get("SendVerifyEmail", {{"email", email}}).body, "0");
    auto code2 = s.MailedCode("player@example.com");
    ASSERT_TRUE(code2);
    EXPECT_EQ(Bind(s, fresh, Imei(9), email, *code2).body, Str("U0FWRUQ="));
    // The device now answers for the recovered account and can get its token.
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(9)}}).body, std::to_string(a.id));
    Answer t = s.Get("GetAccountTokenByIMEI", {{"imei", Imei(9)}});
    std::string token = t.body.substr(1, t.body.size() - 2);
    // The answer requires a token of account a, so this shows that the token obtained through the
    // new device belongs to the recovered account and not to the one the device registered first.
    EXPECT_EQ(s.Get("GetIMEIByUserID", {{"userID", std::to_string(a.id)}}, token).body, Str(Imei(9)));
    // The move used one of the account's device moves (3 at the start).
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(s.Get("ReductAllowSwitch", {{"userID", std::to_string(a.id)}}, token).body, "true");
    // Recovery by e-mail takes a move from the allowance by itself, unlike EditIMEI: 3 - 1 leaves
    // the two successful calls above, and this one finds 0.
    EXPECT_EQ(s.Get("ReductAllowSwitch", {{"userID", std::to_string(a.id)}}, token).body, "false");
}

TEST_P(ServiceTest, EmailCodesExpireAndAllowOnlyAFewTries) {
    TestService& s = Start([](ServiceConfig& c) {
        c.emailCodeAttempts = 3;
        c.emailCodeMinutes = 10;
    });
    Account a = s.Register(Imei(1));
    ASSERT_EQ(s.Get("SendVerifyEmail", {{"email", "a@example.com"}}).body, "0");
    auto code = s.MailedCode("a@example.com");
    // 10 minutes are 600 seconds, so the right code is one second too old and gets the same answer
    // as a wrong one.
    s.Advance(601);
    EXPECT_EQ(Bind(s, a, Imei(1), "a@example.com", *code).body, Str("wrong-code"));

    // A fresh code comes with its own count of tries, so the attempt on the expired code does not
    // shorten the three below.
    ASSERT_EQ(s.Get("SendVerifyEmail", {{"email", "a@example.com"}}).body, "0");
    code = s.MailedCode("a@example.com");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Bind(s, a, Imei(1), "a@example.com", WrongCode(*code)).body, Str("wrong-code"));
    EXPECT_EQ(Bind(s, a, Imei(1), "a@example.com", *code).body, Str("wrong-code"));  // out of tries
    // Another device's token cannot use this device's identifier.
    Account b = s.Register(Imei(2));
    // The refusal is 401 and not "wrong-code": the token has to belong to the account that the
    // device identifier stands for.
    EXPECT_EQ(Bind(s, b, Imei(1), "a@example.com", *code).status, 401);
}

TEST_P(ServiceTest, EmailRecoveryRefusesWithoutSaveOrMovesLeft) {
    TestService& s = Start([](ServiceConfig& c) { c.deviceMoves = 0; });
    Account a = s.Register(Imei(1));
    // Asks for a new code on each use, because a successful check consumes it, and returns the
    // body of the binding call.
    auto sendAndBind = [&](const Account& dev, const std::string& imei) {
        EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "p@example.com"}}).body, "0");
        return Bind(s, dev, imei, "p@example.com", *s.MailedCode("p@example.com")).body;
    };
    // Attaching an address to the account's own device is not a move, so it works with an
    // allowance of 0.
    EXPECT_EQ(sendAndBind(a, Imei(1)), Str("email-updated"));
    Account b = s.Register(Imei(2));
    // At this point the address's account has neither a save nor a move left, and the answer names
    // the missing save, so that is the reason reported first. Once the save exists, the same call
    // reports the allowance instead.
    EXPECT_EQ(sendAndBind(b, Imei(2)), Str("failed-get-data"));
    ASSERT_EQ(
        s.Post("InsertUpdateUserData", nlohmann::json{{"userID", a.id}, {"encryptedString", "QQ=="}}.dump(), a.token)
            .body,
        "true");
    // The spelling is the exact text the service sends, so it must not be corrected on one side
    // alone.
    EXPECT_EQ(sendAndBind(b, Imei(2)), Str("not-allwed"));
    // The refused recovery left the device with its own account.
    EXPECT_EQ(s.Get("GetUserIDByIMEI", {{"imei", Imei(2)}}).body, std::to_string(b.id));
}

TEST_P(ServiceTest, EmailSendingAndCodeGuessingAreLimited) {
    TestService& s = Start([](ServiceConfig& c) {
        c.limits["email_send_per_address"] = {2, 3600};
        c.limits["email_code_fail_per_address"] = {2, 3600};
    });
    Account a = s.Register(Imei(1));
    EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "x@example.com"}}).body, "0");
    EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "x@example.com"}}).body, "0");
    // The sending limit is reported as the body -2, where 0 means sent, and not as a 429 like the
    // other limits here. Another address can still be used, as the next line shows.
    EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "x@example.com"}}).body, "-2");
    EXPECT_EQ(s.Get("SendVerifyEmail", {{"email", "y@example.com"}}).body, "0");
    auto code = s.MailedCode("x@example.com");
    EXPECT_EQ(Bind(s, a, Imei(1), "x@example.com", WrongCode(*code)).body, Str("wrong-code"));
    EXPECT_EQ(Bind(s, a, Imei(1), "x@example.com", WrongCode(*code)).body, Str("wrong-code"));
    // The limit counts failures for the address across codes, apart from the tries allowed for a
    // single code. That is why the right code gets 429 here, whereas running out of tries on one
    // code gives "wrong-code".
    EXPECT_EQ(Bind(s, a, Imei(1), "x@example.com", *code).status, 429);
}

}  // namespace
}  // namespace zsvc::test
