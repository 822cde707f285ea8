// The black moment before a wave: the CPU time of switching into a wave's play state (the old
// screen torn down, the map read, the street's tile maps, sheets, sounds and actors made), headless,
// seed 1, for waves 1, 13 and 25.
//
//   Cold: the wave is the first thing the game shows: fresh engine globals and asset library, so no
//         image, sound or texture is cached.
//   First: a game's first wave: as cold, but the title screen was shown for two seconds before,
//          as it always is before a game.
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
// of microseconds). Everything before runs unmeasured.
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
#include "game/screens/KolboismState.h"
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

private:
    static void askFor(int wave) {
        skorvex::Globals::currentWave = wave;
        skorvex::Globals::currentZone = (wave - 1) / skorvex::Globals::WAVES_PER_ZONE + 1;
        flixkit::FlxG::switchState(std::make_shared<skorvex::PlayState>());
    }

    flixkit::Ref<flixkit::FlxGame> _game;
    double _switchedAt = -1;
    double _setUpMs = 0;
};

enum class Before { Nothing, Title, Waves };

void waveStart(benchmark::State& bench, Before before) {
    const int wave = static_cast<int>(bench.range(0));
    double setUp = 0, frame = 0, faults = 0;
    std::int64_t runs = 0;
    for (auto _ : bench) {
        Game game;
        if (before == Before::Title) {
            game.switchTo(std::make_shared<skorvex::TitleState>());
            game.frames(120);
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
}

void BM_WaveStartCold(benchmark::State& bench) {
    waveStart(bench, Before::Nothing);
}
void BM_WaveStartFirst(benchmark::State& bench) {
    waveStart(bench, Before::Title);
}
void BM_WaveStartWarm(benchmark::State& bench) {
    waveStart(bench, Before::Waves);
}

// Waves 1, 13 and 25, five set-ups each.
void waveRows(benchmark::internal::Benchmark* rows) {
    rows->Arg(1)->Arg(13)->Arg(25)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
}

BENCHMARK(BM_WaveStartCold)->Name("BM_WaveStart/cold")->Apply(waveRows);
BENCHMARK(BM_WaveStartFirst)->Name("BM_WaveStart/first")->Apply(waveRows);
BENCHMARK(BM_WaveStartWarm)->Name("BM_WaveStart/warm")->Apply(waveRows);

} // namespace wavestartbench
