// The black moment before a wave: the CPU time of switching into a wave's play state (the old
// screen torn down, the map read, the street's tile maps, sheets, sounds and actors made), headless,
// seed 1, for waves 1, 13 and 25.
//
//   Cold: the wave is the first thing the game shows: fresh engine globals and asset library, so no
//         image, sound or texture is cached.
//   Direct: as cold, but the title screen was shown for two seconds before, and the wave follows it
//           at once (as from the debug menu).
//   First: a game's first wave: the title for two seconds, then the zone's newspaper for three (a
//          quick reader), which decodes the wave's sheets meanwhile, then the wave. Waves 13 and 25
//          open zones, and the game shows their newspaper before them as well: their rows take the
//          same way, the title standing for the screens that close the zone before.
//   Warm: the wave follows others, as in a game: the two waves before it (wave 1 before wave 1)
//         are each set up, played for two seconds and left for the sayings screen, which is shown
//         for half a second, and only then is the measured wave switched in. Two, because every
//         fourth wave is a crowd of other actors, and the wave after it meets the enemies of the
//         wave before again. (After every fourth wave the game shows other screens in between;
//         they leave the caches alike.)
//
// The measured time (manual time, and setup_ms) is the process's CPU time from the engine's
// "state switched" signal to the first update of the wave; frame_ms is the CPU time of the whole
// frame that switches, its first update and draw included, and faults the page faults the process
// took in that frame (memory touched for the first time: on some virtual machines each costs tens
// of microseconds). Everything before runs unmeasured. The first rows also give news_worst_ms, the
// main thread's CPU time in the newspaper's dearest frame (the one that switches to it left out).
//
//   Prepare: the newspaper's share of a frame: after the title, the wave's sheets are prepared as
//            the newspaper does, a step a frame; worst_step_ms and mean_step_ms are the main
//            thread's CPU time in one step (manual time: all of them), worst_user_ms the most one
//            step spent in user mode (the kernel's share, first touches of fresh memory, left out),
//            steps how many it takes.
//
// Instruction counts of the measured frames alone, by function (everything before them runs
// uninstrumented, many times faster; the main thread's file is the one ending in -01):
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --separate-threads=yes
//       --toggle-collect='wavestartbench::measuredFrame*' build/bench_skorvex
//       --benchmark_filter='BM_WaveStart/warm/13/'
#include <sys/resource.h>
#include <time.h>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxState.h"
#include "flixkit/system/Statics.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "game/PlayState.h"
#include "game/core/ColorCycler.h"
#include "game/core/Globals.h"
#include "game/core/WaveSheets.h"
#include "game/screens/KolboismState.h"
#include "game/screens/NewsFlashState.h"
#include "game/screens/TitleState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "support/HeadlessBoot.h"

namespace wavestartbench {

long pageFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The calling thread's alone: the renderer's and the mixer's threads run beside the main thread.
double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// The calling thread's CPU time in user mode alone: without the kernel's share (first touches of
// fresh memory, which the kernel may take long over when memory is short).
double threadUserMs() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec) * 1e3 +
           static_cast<double>(usage.ru_utime.tv_usec) * 1e-3;
}

void boot() {
    // The staged assets and their manifest lie beside the executable.
    platform::Lib::setWorkingDirectoryToExecutable();
    benchsupport::bootHeadless("skorvex-wavestart", "Skorvex wave start bench");
}

// The frame that switches into the measured wave, out of line so that an instruction counter can
// take in exactly this frame.
[[gnu::noinline]] void measuredFrame() {
    platform::Lib::runFrame();
    benchmark::ClobberMemory();
}

// A game on the stage, showing an empty screen; every engine and game static starts afresh.
class Game {
public:
    Game() {
        boot();
        flixkit::Statics::resetAll();
        // The asset library reads its manifest again here, not inside the measured set-up.
        platform::Assets::exists(platform::Assets::DEFAULT_MANIFEST);
        skorvex::Globals::resetStatics();
        skorvex::ColorCycler::resetStatics();
        skorvex::Globals::resetGameGlobals();
        skorvex::Globals::playerGodMode = true;
        _game = std::make_shared<flixkit::FlxGame>(1024, 768, flixkit::FlxStateClass::of<flixkit::FlxState>(),
                                                   1, 60, 60, true, false);
        platform::Lib::current()->addChild(_game);
        flixkit::FlxRandom::set_globalSeed(1);
        using Listener = flixkit::FlxSignalListener<>;
        flixkit::FlxG::signals->stateSwitched->add(Listener([this] { _switchedAt = cpuMs(); }));
        flixkit::FlxG::signals->preUpdate->add(Listener([this] {
            if (_switchedAt >= 0) _setUpMs = cpuMs() - _switchedAt;
            _switchedAt = -1;
        }));
    }
    ~Game() {
        if (_game->parent()) _game->parent()->removeChild(_game.get());
        if (_game->_state) _game->_state->destroy();
        _game = nullptr;
        flixkit::Statics::resetAll();
        skorvex::Globals::resetStatics();
    }
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void frames(int n) {
        for (int i = 0; i < n; ++i) platform::Lib::runFrame();
    }
    // Runs n frames; the main thread's CPU time in the dearest.
    double worstOfFrames(int n) {
        double worst = 0;
        for (int i = 0; i < n; ++i) {
            const double t0 = threadCpuMs();
            platform::Lib::runFrame();
            worst = std::max(worst, threadCpuMs() - t0);
        }
        return worst;
    }
    void switchTo(const flixkit::Ref<flixkit::FlxState>& state) {
        flixkit::FlxG::switchState(state);
        platform::Lib::runFrame();
    }
    void startWave(int wave) {
        askFor(wave);
        platform::Lib::runFrame();
    }
    struct Start {
        double setUpMs, frameMs;
        long faults;
    };
    // Switches into the wave.
    Start measureWave(int wave) {
        askFor(wave);
        _setUpMs = 0;
        const long faults = pageFaults();
        const double t0 = cpuMs();
        // No-ops outside valgrind.
        CALLGRIND_START_INSTRUMENTATION;
        measuredFrame();
        CALLGRIND_STOP_INSTRUMENTATION;
        const double frameMs = cpuMs() - t0;
        return {_setUpMs, frameMs, pageFaults() - faults};
    }

    static void setWave(int wave) {
        skorvex::Globals::currentWave = wave;
        skorvex::Globals::currentZone = (wave - 1) / skorvex::Globals::WAVES_PER_ZONE + 1;
    }

private:
    static void askFor(int wave) {
        setWave(wave);
        flixkit::FlxG::switchState(std::make_shared<skorvex::PlayState>());
    }

    flixkit::Ref<flixkit::FlxGame> _game;
    double _switchedAt = -1;
    double _setUpMs = 0;
};

enum class Before { Nothing, Title, Newspaper, Waves };

void waveStart(benchmark::State& bench, Before before) {
    const int wave = static_cast<int>(bench.range(0));
    double setUp = 0, frame = 0, faults = 0, newsWorst = 0;
    std::int64_t runs = 0;
    for (auto _ : bench) {
        Game game;
        if (before == Before::Title || before == Before::Newspaper) {
            game.switchTo(std::make_shared<skorvex::TitleState>());
            game.frames(120);
        }
        if (before == Before::Newspaper) {
            Game::setWave(wave);
            game.switchTo(std::make_shared<skorvex::NewsFlashState>());
            newsWorst = std::max(newsWorst, game.worstOfFrames(179));
        }
        if (before == Before::Waves)
            for (int earlier = std::max(wave - 2, 1); earlier <= std::max(wave - 1, 1); ++earlier) {
                game.startWave(earlier);
                game.frames(120);
                game.switchTo(std::make_shared<skorvex::KolboismState>());
                game.frames(30);
            }
        const Game::Start start = game.measureWave(wave);
        bench.SetIterationTime(start.setUpMs / 1e3);
        setUp += start.setUpMs;
        frame += start.frameMs;
        faults += static_cast<double>(start.faults);
        ++runs;
    }
    if (runs == 0) return;
    bench.counters["setup_ms"] = setUp / static_cast<double>(runs);
    bench.counters["frame_ms"] = frame / static_cast<double>(runs);
    bench.counters["faults"] = faults / static_cast<double>(runs);
    if (before == Before::Newspaper) bench.counters["news_worst_ms"] = newsWorst;
}

void BM_WaveStartCold(benchmark::State& bench) {
    waveStart(bench, Before::Nothing);
}
void BM_WaveStartDirect(benchmark::State& bench) {
    waveStart(bench, Before::Title);
}
void BM_WaveStartFirst(benchmark::State& bench) {
    waveStart(bench, Before::Newspaper);
}
void BM_WaveStartWarm(benchmark::State& bench) {
    waveStart(bench, Before::Waves);
}

// The newspaper's preparation of the wave, a step a frame, each step timed alone.
void BM_WaveStartPrepare(benchmark::State& bench) {
    const int wave = static_cast<int>(bench.range(0));
    double worst = 0, worstUser = 0, all = 0;
    std::int64_t steps = 0, runs = 0;
    for (auto _ : bench) {
        Game game;
        game.switchTo(std::make_shared<skorvex::TitleState>());
        game.frames(120);
        Game::setWave(wave);
        game.switchTo(std::make_shared<flixkit::FlxState>());
        skorvex::WaveSheets::prepare(wave);
        double run = 0;
        for (bool more = true; more;) {
            const double t0 = threadCpuMs(), u0 = threadUserMs();
            more = skorvex::WaveSheets::prepareStep();
            const double step = threadCpuMs() - t0;
            worst = std::max(worst, step);
            worstUser = std::max(worstUser, threadUserMs() - u0);
            run += step;
            ++steps;
            platform::Lib::runFrame();
        }
        bench.SetIterationTime(run / 1e3);
        all += run;
        ++runs;
    }
    if (runs == 0) return;
    bench.counters["worst_step_ms"] = worst;
    bench.counters["worst_user_ms"] = worstUser;
    bench.counters["mean_step_ms"] = all / static_cast<double>(steps);
    bench.counters["steps"] = static_cast<double>(steps) / static_cast<double>(runs);
}

// Waves 1, 13 and 25, five set-ups each.
void waveRows(benchmark::internal::Benchmark* rows) {
    rows->Arg(1)->Arg(13)->Arg(25)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_WaveStartCold)->Name("BM_WaveStart/cold")->Apply(waveRows);
BENCHMARK(BM_WaveStartDirect)->Name("BM_WaveStart/direct")->Apply(waveRows);
BENCHMARK(BM_WaveStartFirst)->Name("BM_WaveStart/first")->Apply(waveRows);
BENCHMARK(BM_WaveStartWarm)->Name("BM_WaveStart/warm")->Apply(waveRows);
BENCHMARK(BM_WaveStartPrepare)->Name("BM_WaveStart/prepare")->Apply(waveRows);

} // namespace wavestartbench
