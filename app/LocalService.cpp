/*
 * Runs the game service as a child process and points the game's addresses at it. The constructor
 * decides whether a child is wanted and start() spawns it with its output going to a log file.
 * Settled() then polls that file for the line naming the address, and useAddress() merges the
 * result into the settings. A child that exits early or stays silent too long leaves the game
 * offline. The destructor stops a child that is still running.
 */
#include "LocalService.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/Settings.h"

#ifndef ZERAFIN_SERVICE_BINARY
#define ZERAFIN_SERVICE_BINARY ""
#endif

namespace {

// The colon or slash after the host is part of the match, so a longer host name that merely begins
// with "localhost" is refused.
bool OnLoopback(const std::string& url) {
    return url.rfind("http://127.0.0.1:", 0) == 0 || url.rfind("http://localhost:", 0) == 0 ||
           url.rfind("http://127.0.0.1/", 0) == 0 || url.rfind("http://localhost/", 0) == 0;
}

// A configured path is returned without a check that it exists; if it cannot be run, the child
// exits with 127 and Settled() reports it. An empty result means nothing was found.
std::filesystem::path FindBinary() {
    const std::string configured = engine::Settings::GetString("localService.binary");
    if (!configured.empty()) return configured;
    const std::filesystem::path built = ZERAFIN_SERVICE_BINARY;
    std::error_code ec;
    if (!built.empty() && std::filesystem::exists(built, ec)) return built;
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');) {
            const auto candidate = std::filesystem::path(dir) / "zerafin-service";
            if (::access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return {};
}

}  // namespace

// Returns the address with a final slash, so callers can append paths directly. Text before the
// marker is skipped, so earlier log lines do no harm.
std::string LocalService::ParseStartUpLine(const std::string& text) {
    const std::string marker = "zerafin-service listening on ";
    const auto at = text.find(marker);
    if (at == std::string::npos) return "";
    const auto end = text.find('\n', at);
    if (end == std::string::npos) return "";  // the line is not complete yet
    std::string url = text.substr(at + marker.size(), end - at - marker.size());
    while (!url.empty() && (url.back() == '\r' || url.back() == ' ')) url.pop_back();
    if (url.rfind("http://", 0) != 0) return "";
    if (url.back() != '/') url.push_back('/');
    return url;
}

LocalService::LocalService(const AppOptions& options) {
    const nlohmann::json* autoStart = engine::Settings::Find("localService.autoStart");
    bool wanted = false;
    // A plain true starts the service only when neither --frames nor --seconds limits the run; the
    // string "always" ignores the limits. A missing setting or another type leaves it off.
    if (autoStart && autoStart->is_boolean()) wanted = autoStart->get<bool>() && !options.frames && !options.seconds;
    if (autoStart && autoStart->is_string()) wanted = autoStart->get<std::string>() == "always";
    if (!wanted) return;
    if (!OnLoopback(engine::Settings::GetString("gameService.baseUrl"))) return;  // another service is named
    const std::filesystem::path binary = FindBinary();
    if (binary.empty()) {
        engine::Log::Warning("zerafin: no local game service (zerafin-service not found); the game plays offline");
        return;
    }
    start(binary);
}

void LocalService::start(const std::filesystem::path& binary) {
    const std::filesystem::path data = engine::Application::persistentDataPath() / "service";
    // A failure to create the folder does not throw; it shows when the log cannot be opened.
    std::error_code ec;
    std::filesystem::create_directories(data, ec);
    const std::filesystem::path out = data / "service.log";
    // O_TRUNC removes the last run's start-up line, which Settled() would otherwise take for the
    // new address. O_CLOEXEC closes this descriptor in the service, while the copies made by dup2
    // stay open.
    const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Warning("zerafin: cannot write " + out.string() + "; the game plays offline");
        return;
    }
    // Everything the child needs is made before fork: only async-signal-safe calls after it.
    const std::string bin = binary.string(), dataDir = data.string();
    // Port 0 lets the system pick a free port, so the address has to be read back from the log.
    // The pointers refer to bin, dataDir and content, which must live until execv.
    std::vector<const char*> argv = {bin.c_str(), "--host", "127.0.0.1", "--port", "0", "--data-dir", dataDir.c_str()};
    // The shipped content host files (remote configuration, message list), when the
    // build has them; without, the service serves its data folder's own.
    const std::string content = ZERAFIN_SERVICE_CONTENT_DIR;
    if (std::filesystem::is_directory(content)) {
        argv.push_back("--content-dir");
        argv.push_back(content.c_str());
    }
    argv.push_back(nullptr);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // PR_SET_PDEATHSIG ends the child with the game, even when the game dies.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the game died before prctl took effect, no signal would come; a changed parent shows
        // that, and the child leaves.
        if (::getppid() != parent) ::_exit(0);
        ::dup2(fd, STDOUT_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::execv(bin.c_str(), const_cast<char* const*>(argv.data()));
        ::_exit(127);
    }
    ::close(fd);
    if (pid < 0) {
        engine::Log::Warning("zerafin: cannot start the local game service; the game plays offline");
        return;
    }
    // Set only once a child exists. On the earlier returns settled_ stays true, and the game does
    // not wait.
    pid_ = pid;
    data_ = data;
    out_ = out;
    settled_ = false;
    until_ = std::chrono::steady_clock::now() + std::chrono::seconds(5);
}

bool LocalService::Settled() {
    if (settled_) return true;
    // The log is read from the start on each call, so a line that was half written last time is
    // seen whole.
    std::ifstream in(out_);
    std::stringstream text;
    text << in.rdbuf();
    base_ = ParseStartUpLine(text.str());
    if (!base_.empty()) {
        useAddress();
        settled_ = true;
        return true;
    }
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child runs. Once it has been reaped, pid_ must be
    // cleared, or stop() could signal an unrelated process that got the same number.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        engine::Log::Warning("zerafin: the local game service stopped at start (see " + out_.string() +
                             "); the game plays offline");
        settled_ = true;
        return true;
    }
    if (std::chrono::steady_clock::now() >= until_) {
        engine::Log::Warning("zerafin: the local game service did not say where it listens; the game plays offline");
        stop();
        settled_ = true;
        return true;
    }
    return false;
}

void LocalService::WaitUntilSettled() {
    while (!Settled()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void LocalService::useAddress() {
    // Point every online address of this run at the child.
    const std::string host = base_.substr(7);
    nlohmann::json over;
    over["gameService"]["baseUrl"] = base_ + "Services/ZerafinService.svc/";
    over["contentHost"]["baseUrl"] = base_ + "content/";
    over["timeService"]["baseUrl"] = base_ + "worldtime/";
    over["timeService"]["timePageUrl"] = base_ + "Time.aspx";
    over["probeUrls"] = {host + "time-site/", host + "store-site/", host + "ad-site/",
                         host + "Services/ZerafinService.svc/TestConnection", host + "Time.aspx"};
    const std::filesystem::path merged = data_ / "addresses.json";
    {
        // The inner block closes the file, so its contents are written out before Merge reads it.
        std::ofstream file(merged, std::ios::trunc);
        file << over.dump(2) << "\n";
    }
    engine::Settings::Merge(merged);
    engine::Log::Info("zerafin: local game service at " + base_ + " (data in " + data_.string() + ")");
}

// Gives the child 100 waits of 20 ms, about 2 s, to end after SIGTERM, then kills it. The last
// waitpid blocks until it is reaped, so no zombie remains. Calling it again does nothing.
void LocalService::stop() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 100; ++i) {
        if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
            pid_ = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

LocalService::~LocalService() { stop(); }
