// Throughput and latency of zerafin-service on this machine: concurrent simulated
// players, each running the start-up check (connection test, device check, latest
// version, lucky wheel, referral count) and a cloud-save upload, over keep-alive HTTP
// on loopback. Reports requests per second and the p50 / p99 latency of a request.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "testkit/ServiceHarness.h"

namespace {
using namespace zsvc;
using namespace zsvc::test;
using Clock = std::chrono::steady_clock;

// range(0): players; range(1): total requests per second they aim for together
// (0 = as fast as they can: the service's ceiling, latency then is mostly queueing).
void Load(benchmark::State& state, bool postgres) {
    const int players = static_cast<int>(state.range(0));
    const double targetRps = static_cast<double>(state.range(1));
    const auto duration = std::chrono::seconds(4);
    std::string conninfo;
    if (postgres) {
        std::string why;
        PgCluster* pg = PgCluster::Get(&why);
        if (!pg) {
            state.SkipWithError(("PostgreSQL not available: " + why).c_str());
            for (auto _ : state) {}
            return;
        }
        conninfo = pg->FreshDatabase();
    }
    auto dir = MakeTempDir("bench");
    {
        TestService svc(dir / "data", conninfo, [&](ServiceConfig& c) {
            c.threads = players + 16;  // one worker per keep-alive connection
            c.dbPool = 16;
            c.limits.clear();  // every simulated player comes from one address
        });
        svc.service().PublishVersion("1.4.2");
        std::vector<Account> accounts;
        for (int i = 0; i < players; ++i) accounts.push_back(svc.Register(Imei(1000 + i)));
        const std::string save(8 * 1024, 'Q');  // a typical encrypted export

        for (auto _ : state) {
            std::atomic<bool> stop{false};
            std::vector<std::vector<double>> latencies(players);
            std::atomic<long> failures{0};
            std::vector<std::thread> threads;
            auto started = Clock::now();
            for (int p = 0; p < players; ++p) {
                threads.emplace_back([&, p] {
                    const Account& a = accounts[p];
                    httplib::Client cli("127.0.0.1", svc.port());
                    cli.set_keep_alive(true);
                    cli.set_tcp_nodelay(true);  // as libcurl does by default
                    cli.set_read_timeout(10, 0);
                    httplib::Headers h{{"X-Zerafin-Account-Token", a.token}};
                    const std::string base = "/Services/ZerafinService.svc/";
                    const std::string id = std::to_string(a.id);
                    const std::string body = nlohmann::json{
                        {"userID", a.id},
                        {"encryptedString", save},
                        {"firebaseUserID", ""},
                        {"lastVersion", "1.4.2"},
                        {"appStore",
                         "CafeBazaar"}}.dump();
                    // Paced players send on a fixed schedule (staggered), so a slow reply
                    // does not hide the requests that would have queued behind it.
                    const auto gap = targetRps > 0 ? std::chrono::duration_cast<Clock::duration>(
                                                         std::chrono::duration<double>(players / targetRps))
                                                   : Clock::duration::zero();
                    auto next = Clock::now() + gap * p / std::max(1, players);
                    auto timed = [&](auto&& send) {
                        if (targetRps > 0) {
                            std::this_thread::sleep_until(next);
                            next += gap;
                        }
                        auto t0 = targetRps > 0 ? std::min(Clock::now(), next - gap) : Clock::now();
                        auto r = send();
                        latencies[p].push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                        if (!r || r->status != 200) ++failures;
                    };
                    while (!stop.load(std::memory_order_relaxed)) {
                        timed([&] { return cli.Get(base + "TestConnection"); });
                        timed([&] { return cli.Get(base + "GetIMEIByUserID?userID=" + id, h); });
                        timed([&] { return cli.Get(base + "GetString?version=&key=LaststVersionCafeBazaar"); });
                        timed([&] { return cli.Get(base + "IsUserAllowToGetLuckySpine?userID=" + id, h); });
                        timed([&] { return cli.Get(base + "GetUserPresentersCountByUserID?userID=" + id, h); });
                        timed([&] { return cli.Post(base + "InsertUpdateUserData", h, body, "application/json"); });
                    }
                });
            }
            std::this_thread::sleep_for(duration);
            stop = true;
            for (auto& t : threads) t.join();
            double seconds = std::chrono::duration<double>(Clock::now() - started).count();
            std::vector<double> all;
            for (auto& l : latencies) all.insert(all.end(), l.begin(), l.end());
            std::sort(all.begin(), all.end());
            auto pct = [&](double q) {
                return all.empty() ? 0.0 : all[static_cast<std::size_t>(q * (all.size() - 1))];
            };
            state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
            state.counters["p50_ms"] = pct(0.50);
            state.counters["p99_ms"] = pct(0.99);
            state.counters["failed"] = static_cast<double>(failures.load());
            state.SetIterationTime(seconds);
        }
    }
    std::filesystem::remove_all(dir);
}

void BM_ServiceSqlite(benchmark::State& state) { Load(state, false); }
void BM_ServicePostgres(benchmark::State& state) { Load(state, true); }

#define ZSVC_LOADS Args({50, 0})->Args({200, 0})->Args({200, 5000})->Args({200, 10000})
BENCHMARK(BM_ServiceSqlite)->ZSVC_LOADS->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ServicePostgres)->ZSVC_LOADS->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
