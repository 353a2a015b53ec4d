// Players racing for the same thing: limited gift codes, referral payments and device
// moves are never given out more often than allowed, on either storage.
#include <thread>

#include "ServiceFixture.h"

namespace zsvc::test {
namespace {

// Runs fn(i) for i in [0, n) on n threads started together; returns the answers.
std::vector<Answer> Together(int n, const std::function<Answer(int)>& fn) {
    // The vector has its full size before a thread starts, so each thread writes its own element
    // and no lock is needed; growing it during the run would move the elements under the other
    // threads.
    std::vector<Answer> out(n);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < n; ++i) {
        // i is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined before this function returns.
        threads.emplace_back([&, i] {
            // Each thread reports in and then spins until n have done so, which brings the
            // requests close together instead of in the order of thread creation.
            ++ready;
            while (ready.load() < n) std::this_thread::yield();
            out[i] = fn(i);
        });
    }
    for (auto& t : threads) t.join();
    return out;
}

int CountBody(const std::vector<Answer>& answers, const std::string& body) {
    int n = 0;
    // The comparison gives 0 or 1, so the sum is the number of matching bodies.
    for (const auto& a : answers) n += a.body == body;
    return n;
}

TEST_P(ServiceTest, RacingRedemptionsNeverExceedTheCodesUses) {
    TestService& s = Start();
    std::vector<Account> players;
    for (int i = 0; i < 16; ++i) players.push_back(s.Register(Imei(100 + i)));
    s.service().AddGiftCode("FIVEONLY", 40, 5, std::nullopt);
    s.service().AddGiftCode("EVERYONE", 7, 0, std::nullopt);

    auto many = Together(16, [&](int i) {
        return s.Get("CosumingGiftCode", {{"giftCode", "FIVEONLY"}, {"UserID", std::to_string(players[i].id)}},
                     players[i].token);
    });
    // Sixteen players race for five uses: exactly five get the 40 coins and the other eleven must
    // see 410, not a server error from colliding transactions.
    EXPECT_EQ(CountBody(many, "40"), 5);
    for (const auto& a : many) EXPECT_TRUE(a.status == 200 || a.status == 410) << a.status << " " << a.body;

    const Account& one = players[0];
    auto same = Together(8, [&](int) {
        return s.Get("CosumingGiftCode", {{"giftCode", "EVERYONE"}, {"UserID", std::to_string(one.id)}}, one.token);
    });
    // Here one account races with itself on a code without a cap, so the rule of once per account
    // decides: one success, and 409 for the other seven.
    EXPECT_EQ(CountBody(same, "7"), 1);
    for (const auto& a : same) EXPECT_TRUE(a.status == 200 || a.status == 409) << a.status << " " << a.body;
}

TEST_P(ServiceTest, RacingReadersShareOutEachReferralOnce) {
    TestService& s = Start();
    Account host = s.Register(Imei(1));
    for (int i = 0; i < 12; ++i) {
        Account f = s.Register(Imei(10 + i));
        ASSERT_EQ(s.Get("RegisterNewReagentByUserID",
                        {{"presenterUserID", std::to_string(f.id)}, {"presentedID", host.referral}}, f.token)
                      .body,
                  "true");
    }
    auto reads = Together(6, [&](int) {
        return s.Get("GetUserPresentersCountByUserID", {{"userID", std::to_string(host.id)}}, host.token);
    });
    int paid = 0;
    for (const auto& a : reads) {
        ASSERT_EQ(a.status, 200) << a.body;
        paid += std::stoi(a.body);
    }
    // How the reads share the twelve referrals is left to chance, for example 12 and five times 0,
    // or 7 and 5. Only the sum is fixed: more would mean paid twice, less would mean lost.
    EXPECT_EQ(paid, 12);
}

TEST_P(ServiceTest, RacingDeviceMovesUseUpTheAllowanceExactly) {
    TestService& s = Start([](ServiceConfig& c) { c.deviceMoves = 3; });
    Account a = s.Register(Imei(1));
    auto moves = Together(10, [&](int) {
        return s.Get("ReductAllowSwitch", {{"userID", std::to_string(a.id)}}, a.token);
    });
    // Three moves for ten callers. If reading and lowering the counter were separate steps, two
    // calls could see the same value and more than three would succeed.
    EXPECT_EQ(CountBody(moves, "true"), 3);
    EXPECT_EQ(CountBody(moves, "false"), 7);
}

}  // namespace
}  // namespace zsvc::test
