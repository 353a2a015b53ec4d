/*
 * Starts the service binary as a child and learns its address from what it prints. The constructor
 * sends the child's output to service.out and polls that file until the address line is there;
 * after 30 seconds without one it gives up and base() stays empty, so callers check that first.
 * Stop ends and reaps the child, and the destructor calls it too. The mail readers look only at
 * the files of the outbox in the data folder.
 */
#pragma once
// The real game service (zerafin-service) as a child process on a loopback port with
// its own data folder, for end-to-end tests. Skips when the binary was not built.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

class ServiceProcess {
public:
    static std::filesystem::path Binary() {
        return std::filesystem::path(ZERAFIN_TEST_BINARY_DIR) / "server/zerafin-service";
    }
    static bool Available() { return std::filesystem::exists(Binary()); }

    ServiceProcess(const std::filesystem::path& dir, std::vector<std::string> extra = {}) : dir_(dir) {
        std::filesystem::create_directories(dir);
        const auto out = dir / "service.out";
        // Everything the child needs is made before fork: only async-signal-safe calls after it.
        std::vector<std::string> args = {Binary().string(), "--data-dir", dir.string()};
        // A caller that needs an earlier address back passes its own --port, and the default is
        // then left out.
        if (std::find(extra.begin(), extra.end(), "--port") == extra.end()) {
            args.push_back("--port");
            args.push_back("0");
        }
        args.insert(args.end(), extra.begin(), extra.end());
        // These pointers lead into the strings of args, so args must not change from here to the
        // exec.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // O_TRUNC removes the address line of an earlier run in the same folder, which the loop
        // below would take for this one's. O_CLOEXEC closes fd itself at the exec, while the
        // copies on stdout and stderr stay open.
        const int fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGTERM);
            ::dup2(fd, STDOUT_FILENO);
            ::dup2(fd, STDERR_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(fd);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (base_.empty() && std::chrono::steady_clock::now() < until) {
            std::ifstream in(out);
            std::stringstream text;
            text << in.rdbuf();
            const std::string s = text.str();
            const std::string marker = "zerafin-service listening on ";
            const auto at = s.find(marker);
            // The line break must be there too, or a half-written line would give a cut address.
            if (at != std::string::npos && s.find('\n', at) != std::string::npos)
                base_ = s.substr(at + marker.size(), s.find('\n', at) - at - marker.size());
            else
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~ServiceProcess() { Stop(); }
    void Stop() {
        // Makes a second Stop harmless, and covers a failed fork: kill with -1 would signal every
        // process the user may signal.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGTERM);
        for (int i = 0; i < 250; ++i) {  // 5 s, then it is made to stop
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
    const std::string& base() const { return base_; }  // "http://127.0.0.1:PORT/"

    int MailCount() const {
        int n = 0;
        std::error_code ec;
        // A missing outbox sets ec and gives no entries, so the count is 0 rather than an
        // exception.
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "outbox", ec))
            if (e.path().extension() == ".eml") ++n;
        return n;
    }
    // The code of the newest mail in the outbox, "" when none.
    std::string LatestCode() const {
        // Newest means the greatest file name; file times are not looked at.
        std::filesystem::path newest;
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(dir_ / "outbox", ec))
            if (e.path().extension() == ".eml" && (newest.empty() || e.path().filename() > newest.filename()))
                newest = e.path();
        if (newest.empty()) return "";
        std::ifstream in(newest);
        std::stringstream text;
        text << in.rdbuf();
        // The code is the six-digit number of the mail's body (after the blank line).
        const std::string mail = text.str();
        const auto body = mail.find("\r\n\r\n");
        if (body == std::string::npos) return "";
        for (std::size_t i = body; i + 6 <= mail.size(); ++i) {
            // Counting up to 7 tells a run of six digits from a longer one. In "1234567" the first
            // position counts 7, and the second counts 6 but has a digit before it, so neither is
            // taken.
            std::size_t n = 0;
            while (n < 7 && i + n < mail.size() && std::isdigit(static_cast<unsigned char>(mail[i + n]))) ++n;
            if (n == 6 && (i == 0 || !std::isdigit(static_cast<unsigned char>(mail[i - 1])))) return mail.substr(i, 6);
        }
        return "";
    }

private:
    std::filesystem::path dir_;
    pid_t pid_ = -1;
    std::string base_;
};
