// Process start to the first frame shown, as the game itself reports it ("sdl: first
// frame shown N ms after start"), with the offscreen driver: the preloader and a level
// opened straight away, on a player's very first start (an empty data folder) and on
// a later one, with the pictures the build paints for the first screens and without
// them (an assets folder that lacks them), to show what they save.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// A folder of this run's own, removed at exit.
struct ScratchDir {
    fs::path path;
    ScratchDir() {
        std::string templ = (fs::temp_directory_path() / "zerafin-bench-first-XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        path = templ;
    }
    ~ScratchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& Scratch() {
    static const ScratchDir dir;
    return dir.path;
}

// The build's assets without the pictures painted for the first screens.
fs::path AssetsWithoutPictures() {
    const fs::path at = Scratch() / "assets-bare";
    if (!fs::exists(at)) {
        fs::create_directories(at);
        for (const auto& e : fs::directory_iterator(ZERAFIN_TEST_ASSETS_DIR))
            if (e.path().filename() != "pictures") fs::create_directory_symlink(e.path(), at / e.path().filename());
    }
    return at;
}

// Runs one start to its first frame; the game's own figure in ms, or -1.
double FirstFrame(const fs::path& data, const fs::path& assets, bool level) {
    std::vector<std::string> args{ZERAFIN_BINARY, "--frames",    "1",        "--verbose",
                                  "--data-dir",   data.string(), "--assets", assets.string()};
    if (level) args.insert(args.end(), {"--level", "12"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStore{"SDL_VIDEODRIVER=offscreen"};
    for (char** e = environ; *e; ++e)
        if (std::string_view(*e).rfind("SDL_VIDEODRIVER=", 0) != 0) envStore.emplace_back(*e);
    std::vector<char*> envp;
    for (auto& e : envStore) envp.push_back(e.data());
    envp.push_back(nullptr);
    const fs::path log = Scratch() / "stderr.txt";
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, ZERAFIN_BINARY, &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    if (spawned != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    std::FILE* in = std::fopen(log.c_str(), "r");
    if (!in) return -1;
    char line[512];
    double ms = -1;
    while (std::fgets(line, sizeof line, in))
        if (const char* at = std::strstr(line, "first frame shown ")) ms = std::atof(at + 18);
    std::fclose(in);
    return ms;
}

void BM_FirstFrame(benchmark::State& state, bool level, bool firstStart, bool shipped) {
    const fs::path assets = shipped ? fs::path(ZERAFIN_TEST_ASSETS_DIR) : AssetsWithoutPictures();
    const fs::path data = Scratch() / "data";
    fs::remove_all(data);
    if (!firstStart && FirstFrame(data, assets, level) < 0) {  // a start before: its cache is there
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state) {
        if (firstStart) fs::remove_all(data);
        const double ms = FirstFrame(data, assets, level);
        if (ms < 0) {
            state.SkipWithError("no first frame in the log");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_FirstFrame, preloader_first_start, false, true, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, preloader_later_start, false, false, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, level_first_start, true, true, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, level_later_start, true, false, true)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FirstFrame, level_first_start_nothing_shipped, true, true, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
