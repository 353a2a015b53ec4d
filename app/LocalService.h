#pragma once
// The embedded game service for `./game play`: unless the settings point the game at
// another address, a zerafin-service child process is started on a free loopback
// port (its data in <data folder>/service) and the game's addresses are pointed at
// it. The child ends with the game (and is told to end if the game dies).
//
// Settings: localService.autoStart (true: open-ended runs only; "always": bounded runs
// too; false: never), localService.binary (default: zerafin-service beside the build's
// server folder, then PATH). It starts only while gameService.baseUrl is on loopback.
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

    // "http://127.0.0.1:PORT/" from the service's start-up line, or "".
    static std::string ParseStartUpLine(const std::string& text);

private:
    void start(const std::filesystem::path& binary);
    pid_t pid_ = -1;
    std::string base_;
};
