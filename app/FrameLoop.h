#pragma once
// Runs frames until the frame or time limit of the options, or until the game
// asks to quit (Application::Quit, SIGINT, SIGTERM).
#include <cstdint>
#include <functional>

#include "AppOptions.h"

struct FrameLoopResult {
    std::uint64_t frames = 0;
    double gameSeconds = 0;
};

// Fixed step of the headless clock.
inline constexpr double kHeadlessStepSeconds = 1.0 / 60.0;

// step(dt) runs one frame of dt seconds. Without limits the loop runs until quit.
FrameLoopResult RunFrameLoop(const AppOptions& options, const std::function<void(double)>& step);

// SIGINT and SIGTERM ask the loop to stop, so the store is saved on the way out.
void InstallQuitSignals();
// True once SIGINT or SIGTERM has arrived (for loops other than RunFrameLoop).
bool QuitSignalReceived();
