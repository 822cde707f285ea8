// The whole game headless: tests/scenarios/all-waves.input (every wave from 1 to 25 through the
// debug menu, ending on the high-score table) played twice, each time in a fresh child of this
// binary that runs the program's own start-up (ApplicationMain, with the options of
// `skorvex --headless --seed 1 --frames N --input all-waves.input --screenshot FILE`) pinned to one
// core, with an empty save folder.
//
// Counters: cpu_s (user and system CPU time of one run), frames, frame_us (CPU per frame), score
// and wave (Globals at the end of the run), same (1 when the two runs saved the same final frame
// and ended with the same score and wave).
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/core/Globals.h"
#include "platform/Lib.h"
#include "platform/RunOptions.h"

extern char** environ;

namespace wholegamebench {

const char* const kChildVariable = "WHOLEGAME_BENCH_RUN";
const char* const kChildBenchmark = "AllWavesChild";

std::filesystem::path scenarioPath() {
    return std::filesystem::path(SKORVEX_SOURCE_DIR_PATH) / "tests" / "scenarios" / "all-waves.input";
}

// The frame count the scenario's header asks for ("--frames N"); 0 when it names none.
int scenarioFrames() {
    std::ifstream in(scenarioPath());
    std::string header;
    std::getline(in, header);
    const auto at = header.find("--frames ");
    return at == std::string::npos ? 0 : std::atoi(header.c_str() + at + 9);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Run {
    bool ok = false;
    double cpuSeconds = 0;
    std::string frame;  // the saved PNG's bytes
    std::string result; // "score wave" as the child wrote it
};

// Starts this binary as a child that plays the scenario into folder, pinned to cpu.
Run playOnce(const std::filesystem::path& folder, int frames, int cpu) {
    std::filesystem::create_directories(folder / "saves");
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back(std::string(kChildVariable) + "=" + folder.string() + ":" + std::to_string(frames) + ":" +
                  std::to_string(cpu));
    env.push_back("SKORVEX_SAVE_DIR=" + (folder / "saves").string());
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string filter = std::string("--benchmark_filter=^") + kChildBenchmark + "/";
    char* argv[] = {const_cast<char*>(program.c_str()), filter.data(), nullptr};
    // What the child prints (the benchmark library's header, the game's traces) stays in its folder.
    const std::string log = (folder / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    Run run;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                     static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    run.frame = readFile(folder / "last.png");
    run.result = readFile(folder / "result.txt");
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !run.frame.empty() && !run.result.empty();
    return run;
}

// The last core this process may run on.
int oneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    int last = 0;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &set)) last = c;
    return last;
}

void BM_AllWaves(benchmark::State& state) {
    const int frames = scenarioFrames();
    if (frames <= 0) {
        state.SkipWithError("all-waves.input names no frame count");
        return;
    }
    const auto root =
        std::filesystem::temp_directory_path() / ("skorvex-wholegame-" + std::to_string(getpid()));
    const int cpu = oneCore();
    std::vector<Run> runs;
    for (auto _ : state) {
        const Run run = playOnce(root / std::to_string(runs.size()), frames, cpu);
        if (!run.ok) {
            state.SkipWithError("the game did not play to its end");
            break;
        }
        runs.push_back(run);
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    if (runs.empty()) return;
    double cpuTotal = 0;
    bool same = true;
    for (const Run& r : runs) {
        cpuTotal += r.cpuSeconds;
        same = same && r.frame == runs.front().frame && r.result == runs.front().result;
    }
    int score = 0, wave = 0;
    std::sscanf(runs.front().result.c_str(), "%d %d", &score, &wave);
    const double cpuPerRun = cpuTotal / static_cast<double>(runs.size());
    state.counters["cpu_s"] = cpuPerRun;
    state.counters["frames"] = frames;
    state.counters["frame_us"] = cpuPerRun * 1e6 / frames;
    state.counters["score"] = score;
    state.counters["wave"] = wave;
    state.counters["same"] = same ? 1 : 0;
}

// The child started by BM_AllWaves: registered in that child only, and the one benchmark it runs
// (from main, once every static of the game is initialised); it plays and exits.
void playInThisProcess(benchmark::State&) {
    const std::string s = std::getenv(kChildVariable);
    const auto cpuAt = s.rfind(':');
    const auto framesAt = s.rfind(':', cpuAt - 1);
    const std::filesystem::path folder = s.substr(0, framesAt);
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(std::atoi(s.c_str() + cpuAt + 1), &set);
    sched_setaffinity(0, sizeof set, &set);
    auto parsed = platform::RunOptions::parse(std::vector<std::string>{
        "--headless", "--seed", "1", "--frames", s.substr(framesAt + 1, cpuAt - framesAt - 1), "--input",
        scenarioPath().string(), "--screenshot", (folder / "last.png").string()});
    if (!parsed.options) {
        std::fprintf(stderr, "%s\n", parsed.message.c_str());
        std::_Exit(2);
    }
    platform::Lib::setRunOptions(std::move(*parsed.options));
    skorvex::ApplicationMain::main();
    std::ofstream(folder / "result.txt")
        << skorvex::Globals::playerScore << " " << skorvex::Globals::currentWave << "\n";
    std::_Exit(platform::Lib::exitCode());
}

const bool registered = [] {
    if (std::getenv(kChildVariable))
        benchmark::RegisterBenchmark(kChildBenchmark, playInThisProcess)->Iterations(1);
    else
        benchmark::RegisterBenchmark("AllWaves", BM_AllWaves)
            ->Iterations(2)
            ->Unit(benchmark::kSecond)
            ->UseRealTime();
    return true;
}();

} // namespace wholegamebench
