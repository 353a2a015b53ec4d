#pragma once
// The embedded game service for `./game play`: unless the settings point the game at
// another address, a zerafin-service child process is started on a free loopback
// port (its data in <data folder>/service) and the game's addresses are pointed at
// it. The child ends with the game (and is told to end if the game dies).
//
// Starting never waits: the child is spawned and the game goes on to its first
// frame; Settled() is asked later (each frame) and points the addresses at the child
// once it has said where it listens, at most 5 s after the start.
//
// Settings: localService.autoStart (true: open-ended runs only; "always": bounded runs
// too; false: never), localService.binary (default: zerafin-service beside the build's
// server folder, then PATH). It starts only while gameService.baseUrl is on loopback.
#include <chrono>
#include <filesystem>
#include <string>
#include <sys/types.h>

#include "AppOptions.h"

class LocalService {
public:
    explicit LocalService(const AppOptions& options);
    ~LocalService();
    LocalService(const LocalService&) = delete;
    LocalService& operator=(const LocalService&) = delete;

    bool running() const { return pid_ > 0; }
    const std::string& base() const { return base_; }
    // Whether the start is over: the addresses point at the child, or it gave no
    // address (or none was wanted) and the game plays offline. Never blocks.
    bool Settled();
    // Settled() after waiting for the child (at most the rest of the 5 s).
    void WaitUntilSettled();

    // "http://127.0.0.1:PORT/" from the service's start-up line, or "".
    static std::string ParseStartUpLine(const std::string& text);

private:
    void start(const std::filesystem::path& binary);
    void stop();
    void useAddress();
    pid_t pid_ = -1;
    std::string base_;
    bool settled_ = true;
    std::filesystem::path data_, out_;
    std::chrono::steady_clock::time_point until_;
};
