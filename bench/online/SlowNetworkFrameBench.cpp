// Frame time while web requests are slow or failing: one iteration is one engine
// frame with requests in flight to a peer that answers late, a port where nobody
// listens and a peer that cuts replies short. No frame may wait on the network, so
// the frame time stays that of an idle frame plus curl's bookkeeping.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Log.h"

namespace {

struct Peer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    Peer() {
        server.set_keep_alive_max_count(1);
        server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            res.set_content("late", "text/plain");
        });
        server.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("\"internal-error\"", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Peer() {
        server.stop();
        thread.join();
    }
    std::string url(const char* path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

void BM_FrameWithRequestsInFlight(benchmark::State& state) {
    engine::Log::SetQuiet(true);
    engine::Engine::Reset();
    Peer peer;
    const int perKind = static_cast<int>(state.range(0));
    double worst = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Keep the load up: refill what finished.
        state.PauseTiming();
        while (engine::WebRequestLoop::InFlight() < 3 * perKind) {
            for (const char* path : {"/slow", "/fail"}) {
                auto r = engine::WebRequest::Get(peer.url(path));
                r->timeout = 1;
                r->SendWebRequest();
            }
            auto refused = engine::WebRequest::Get("http://127.0.0.1:9/nothing");
            refused->timeout = 1;
            refused->SendWebRequest();
        }
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::RunFrame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        worst = std::max(worst, ms);
        ++frames;
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["in_flight"] = engine::WebRequestLoop::InFlight();
    engine::WebRequestLoop::AbortAll();
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithRequestsInFlight)->Arg(1)->Arg(10)->MinTime(3.0)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    engine::Engine::Reset();
    double worst = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        engine::Engine::RunFrame();
        worst =
            std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["worst_frame_ms"] = worst;
}
BENCHMARK(BM_IdleFrame)->MinTime(1.0)->Unit(benchmark::kMicrosecond);

}  // namespace
