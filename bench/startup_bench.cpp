// Start-up of the real program (the dravolin beside this bench, the same build, data.bin
// beside it), timed at its window's buffer swaps by the swap watcher loaded into it
// (bench/support/frame_watch.cpp):
//   BM_StartUpToFirstFrame: exec to the first drawn frame. Goal: 300 ms, and no slower than
//   before the splash was decoded ahead.
//   BM_FirstFrameToSplash: the first drawn frame to the first one with anything on it (the
//   splash menu). Goal: 30 ms.
// Each run starts on a save folder of its own, as a first start does, and is killed once its
// first frame with anything on it was swapped. Needs an X display.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The two moments of one start, in milliseconds after exec; negative when the program ended
// or stayed silent for 30 s first.
struct StartTimes {
    double firstFrameMs = -1;
    double shownMs = -1;
};

double nsToMsAfter(long long ns, std::chrono::steady_clock::time_point t0) {
    const auto at = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns));
    return std::chrono::duration<double, std::milli>(at - t0).count();
}

StartTimes startOnce() {
    namespace fs = std::filesystem;
    StartTimes times;
    std::string home = (fs::temp_directory_path() / "dvstart-XXXXXX").string();
    if (!mkdtemp(home.data())) return times;
    const std::string data = home + "/data", run = home + "/run", watch = home + "/frames";
    mkdir(data.c_str(), 0700);
    mkdir(run.c_str(), 0700);
    const std::string program = std::string(DRAVOLIN_BINARY_DIR) + "/dravolin";

    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet >= 0) {
            dup2(quiet, STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
        }
        setenv("XDG_DATA_HOME", data.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        setenv("DRAVOLIN_FRAME_WATCH", watch.c_str(), 1);
        setenv("LD_PRELOAD", DRAVOLIN_FRAME_WATCH_LIBRARY, 1);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    // The watcher appends one line per moment; polled every millisecond.
    for (int waited = 0; pid > 0 && waited < 30000; ++waited) {
        std::ifstream in(watch);
        std::string what;
        long long ns = 0;
        while (in >> what >> ns) {
            if (what == "first") times.firstFrameMs = nsToMsAfter(ns, t0);
            if (what == "shown") times.shownMs = nsToMsAfter(ns, t0);
        }
        if (times.shownMs >= 0) break;
        if (waitpid(pid, nullptr, WNOHANG) == pid) return times;
        usleep(1000);
    }
    if (pid > 0) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    std::error_code ec;
    fs::remove_all(home, ec);
    return times;
}

bool haveDisplay(benchmark::State& state) {
    const char* display = std::getenv("DISPLAY");
    if (display && display[0]) return true;
    state.SkipWithError("no X display (DISPLAY unset)");
    return false;
}

void BM_StartUpToFirstFrame(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        const StartTimes t = startOnce();
        if (t.firstFrameMs < 0) {
            state.SkipWithError("the program showed no first frame");
            return;
        }
        state.SetIterationTime(t.firstFrameMs / 1000.0);
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_FirstFrameToSplash(benchmark::State& state) {
    if (!haveDisplay(state)) return;
    for (auto _ : state) {
        const StartTimes t = startOnce();
        if (t.firstFrameMs < 0 || t.shownMs < 0) {
            state.SkipWithError("the program showed no frame with anything on it");
            return;
        }
        state.SetIterationTime((t.shownMs - t.firstFrameMs) / 1000.0);
    }
}
BENCHMARK(BM_FirstFrameToSplash)->UseManualTime()->Iterations(3)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
