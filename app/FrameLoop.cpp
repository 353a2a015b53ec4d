#include "FrameLoop.h"

#include <chrono>
#include <csignal>
#include <thread>

#include "engine/platform/Application.h"

namespace {
volatile std::sig_atomic_t gQuitSignal = 0;
void OnQuitSignal(int) { gQuitSignal = 1; }
}  // namespace

bool QuitSignalReceived() { return gQuitSignal != 0; }

void InstallQuitSignals() {
    struct sigaction sa {};
    sa.sa_handler = OnQuitSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

FrameLoopResult RunFrameLoop(const AppOptions& options, const std::function<void(double)>& step) {
    FrameLoopResult r;
    const auto limitReached = [&] {
        if (options.frames && r.frames >= *options.frames) return true;
        // A small allowance so that 1 s at 1/60 s per frame is 60 frames, not 61.
        if (options.seconds && r.gameSeconds + 1e-9 >= *options.seconds) return true;
        return false;
    };
    // A bounded run goes as fast as it can; an open-ended one keeps wall-clock pace
    // instead of spinning a core.
    const bool paced = !options.frames && !options.seconds;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(kHeadlessStepSeconds));
    auto next = std::chrono::steady_clock::now();
    while (!limitReached()) {
        if (gQuitSignal) engine::Application::Quit();
        if (engine::Application::IsQuitRequested()) break;
        step(kHeadlessStepSeconds);
        ++r.frames;
        r.gameSeconds += kHeadlessStepSeconds;
        if (paced) {
            next += period;
            std::this_thread::sleep_until(next);
        }
    }
    return r;
}
