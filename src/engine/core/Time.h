#pragma once
// Frame time, read by game code. Values change once per frame, at its start.
// The engine's clock is real in the app and a fixed simulated step in tests (see
// engine/core/Engine.h), so every test sees the same numbers.
namespace engine {

class Time {
public:
    static float deltaTime();          // game seconds of this frame (scaled)
    static float unscaledDeltaTime();  // real seconds of this frame
    static float time();               // game seconds since start (scaled)
    static double timeAsDouble();
    static float unscaledTime();          // real seconds at this frame's start
    static float realtimeSinceStartup();  // real seconds now (simulated in tests)
    static double realtimeSinceStartupAsDouble();
    static int frameCount();  // frames started so far
    static float timeScale();
    // Negative values count as 0 (time stands still; real-time waits go on).
    static void SetTimeScale(float scale);
    // Longest frame delta game time may take (a slow frame does not jump tweens far).
    static float maximumDeltaTime();
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
