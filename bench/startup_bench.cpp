// Start-up of the real program: the time from exec of the dravolin beside this bench (the
// same build, data.bin beside it) to its console line "MainLoop: first frame drawn", printed
// once the first frame has been swapped to the window. Each run starts on a save folder of
// its own, as a first start does, and is killed once the line came. Goal: 300 ms.
// Needs an X display.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kFirstFrameLine = "MainLoop: first frame drawn";

// Milliseconds from exec to the first-frame line; negative when the program ended or stayed
// silent for 30 s first.
double startOnce() {
    namespace fs = std::filesystem;
    std::string home = (fs::temp_directory_path() / "dvstart-XXXXXX").string();
    if (!mkdtemp(home.data())) return -1;
    const std::string data = home + "/data", run = home + "/run";
    mkdir(data.c_str(), 0700);
    mkdir(run.c_str(), 0700);
    int out[2];
    if (pipe(out) != 0) return -1;
    const std::string program = std::string(DRAVOLIN_BINARY_DIR) + "/dravolin";

    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) dup2(quiet, STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    double ms = -1;
    std::string seen;
    char buffer[4096];
    while (pid > 0) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 30000) <= 0) break;
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        seen.append(buffer, static_cast<size_t>(n));
        if (seen.find(kFirstFrameLine) != std::string::npos) {
            const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - t0;
            ms = took.count();
            break;
        }
        // Only the tail can hold the start of a line still to come.
        if (seen.size() > 1 << 16) seen.erase(0, seen.size() - 64);
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    std::error_code ec;
    fs::remove_all(home, ec);
    return ms;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !display[0]) {
        state.SkipWithError("no X display (DISPLAY unset)");
        return;
    }
    for (auto _ : state) {
        const double ms = startOnce();
        if (ms < 0) {
            state.SkipWithError("the program showed no first frame");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
