#include "levelpack/AspellChecker.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace levelpack {

namespace {

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty()) continue;
        std::filesystem::path p = std::filesystem::path(dir) / name;
        if (::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

struct Pipe {
    int fd[2] = {-1, -1};
    ~Pipe() {
        for (int f : fd)
            if (f >= 0) ::close(f);
    }
    void CloseEnd(int i) {
        if (fd[i] >= 0) ::close(fd[i]);
        fd[i] = -1;
    }
};

}  // namespace

std::string AspellChecker::Run(const std::string& program, const std::vector<std::string>& args,
                               const std::string& input) {
    Pipe in, out;
    if (::pipe2(in.fd, O_CLOEXEC) != 0 || ::pipe2(out.fd, O_CLOEXEC) != 0)
        throw SpellCheckError(std::string("cannot create pipes: ") + std::strerror(errno));

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.fd[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.fd[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = -1;
    int rc = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) throw SpellCheckError("cannot start " + program + ": " + std::strerror(rc));
    in.CloseEnd(0);
    out.CloseEnd(1);

    // Write and read at the same time: the child answers while it reads, and a full
    // output pipe would otherwise stall both sides.
    std::string output;
    std::size_t written = 0;
    if (input.empty()) in.CloseEnd(1);
    char buf[4096];
    // A closed reader must not kill us with SIGPIPE.
    struct sigaction ignore {
    }, previous{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    bool failed = false;
    while (out.fd[0] >= 0) {
        pollfd fds[2];
        int n = 0;
        fds[n++] = {out.fd[0], POLLIN, 0};
        if (in.fd[1] >= 0) fds[n++] = {in.fd[1], POLLOUT, 0};
        if (::poll(fds, n, -1) < 0) {
            if (errno == EINTR) continue;
            failed = true;
            break;
        }
        if (n == 2 && (fds[1].revents & (POLLOUT | POLLERR | POLLHUP))) {
            ssize_t w = ::write(in.fd[1], input.data() + written, input.size() - written);
            if (w < 0 && errno != EINTR && errno != EAGAIN) in.CloseEnd(1);
            if (w > 0) written += static_cast<std::size_t>(w);
            if (written == input.size()) in.CloseEnd(1);
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            ssize_t r = ::read(out.fd[0], buf, sizeof buf);
            if (r > 0)
                output.append(buf, static_cast<std::size_t>(r));
            else if (r == 0 || (errno != EINTR && errno != EAGAIN))
                out.CloseEnd(0);
        }
    }
    in.CloseEnd(1);
    out.CloseEnd(0);
    ::sigaction(SIGPIPE, &previous, nullptr);

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    if (failed) throw SpellCheckError("lost the pipe to " + program);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw SpellCheckError(program + " failed (exit status " +
                              std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")");
    return output;
}

std::optional<AspellChecker> AspellChecker::Find(std::string* why) {
    std::string program = FindOnPath("aspell");
    if (program.empty()) {
        if (why) *why = "aspell is not installed";
        return std::nullopt;
    }
    try {
        std::istringstream dicts(Run(program, {"dump", "dicts"}, ""));
        for (std::string line; std::getline(dicts, line);)
            if (line == "fa") return AspellChecker(program);
    } catch (const SpellCheckError& e) {
        if (why) *why = e.what();
        return std::nullopt;
    }
    if (why) *why = "aspell has no Persian dictionary (install aspell-fa)";
    return std::nullopt;
}

std::set<std::string> AspellChecker::Unknown(const std::set<std::string>& words) const {
    std::string input;
    for (const auto& w : words) {
        input += w;
        input += '\n';
    }
    std::istringstream out(Run(program_, {"-d", "fa", "--encoding=utf-8", "list"}, input));
    std::set<std::string> unknown;
    for (std::string line; std::getline(out, line);)
        if (!line.empty()) unknown.insert(line);
    return unknown;
}

}  // namespace levelpack
