// One step of a busy wave: wave 22's settings with every pool live (player and enemy bullets,
// rockets, shards), a stampede or a drone strike started whenever the last is over, seed 1. Each
// measured frame is a whole platform frame (events, the play state's update and draw, the
// renderer) ended by a one-pixel read-back. Between frames, outside the measurement, dead pool
// members are sent back into the view so the wave stays at its busiest.
//
// Counters: frame_ms (wall time of a frame), budget_pct (that against the 16.7 ms frame),
// allocs/frame and new/frame (heap allocations on the main thread inside the measured frames),
// frames_with_new (how many measured frames called operator new at all) and last_frame_with_new
// (the last of them, counted from 1; 0 when none did). SKORVEX_WAVE_WARMUP=N steps N frames
// before measuring (30 by default; 1 measures from the first step after the wave's set-up), and
// SKORVEX_WAVE_FRAMES=N measures N frames.
// With SKORVEX_ALLOC_SITES=N in the environment, the N most frequent stacks that called operator
// new inside the measured frames go to standard error (scripts/alloc-sites names them).
//
// Instruction counts of the busy wave's measured frames, by function (the warm-up runs
// uninstrumented, many times faster):
//   valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no --separate-threads=yes
//       --toggle-collect='wavebench::countedFrame*' build/bench_skorvex
//       --benchmark_filter=BM_BusyWaveStep
// The main thread's file (the one ending in -01) holds the game's step and draw.
#include <SDL.h>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/FlxList.h"
#include "flixkit/system/FlxQuadTree.h"
#include "flixkit/system/FlxSplash.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxTimer.h"
#include "game/PlayState.h"
#include "game/actors/EnemyBullet.h"
#include "game/actors/Missile.h"
#include "game/actors/Player.h"
#include "game/actors/PlayerBullet.h"
#include "game/actors/Redneck.h"
#include "game/actors/Rocket.h"
#include "game/core/ColorCycler.h"
#include "game/core/Globals.h"
#include "game/effects/Shrapnel.h"
#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "support/AllocCounter.h"
#include "support/HeadlessBoot.h"

namespace wavebench {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
int warmUpFrames() {
    const char* n = std::getenv("SKORVEX_WAVE_WARMUP");
    return n && std::atoi(n) > 0 ? std::atoi(n) : 30;
}

void ensureBooted() {
    benchsupport::bootHeadless("skorvex-wavebench", "Skorvex wave bench");
}

void readBackOnePixel() {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(SDL_GetRenderer(platform::Lib::window()), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// One measured frame, out of line so that an instruction counter can take in exactly these frames.
[[gnu::noinline]] void countedFrame() {
    platform::Lib::runFrame();
    readBackOnePixel();
    benchmark::ClobberMemory();
}

// Every dead member of every pool back in the view, flying.
void refill(skorvex::PlayState& s) {
    const double S = flixkit::FlxG::camera->scroll->x;
    auto placeIn = [&](skorvex::Entity& e, double x, double y, std::int32_t facing) {
        e.revive();
        e.setPosition(S + x, y);
        e.z = y + e.frameHeight;
        e.set_facing(facing);
    };
    int i = 0;
    for (const auto& b : s.playerBullets->members)
        if (!b->alive) {
            ++i;
            placeIn(*b, 100 + (i * 37) % 800, 560 + (i * 13) % 150, flixkit::FlxObject::RIGHT);
        }
    for (const auto& b : s.enemyBullets->members)
        if (!b->alive) {
            ++i;
            placeIn(*b, 900 - (i * 29) % 800, 560 + (i * 17) % 150, flixkit::FlxObject::LEFT);
        }
    for (const auto& r : s.playerRockets->members)
        if (!r->alive) {
            ++i;
            placeIn(*r, 200 + (i * 61) % 600, 580 + (i * 11) % 120, flixkit::FlxObject::RIGHT);
        }
    for (const auto& sh : s.shrapnel->members)
        if (!sh->alive) {
            ++i;
            placeIn(*sh, 300 + (i * 23) % 500, 300 + (i * 7) % 300, flixkit::FlxObject::RIGHT);
            sh->velocity->set(((i * 41) % 700) - 350, ((i * 59) % 700) - 350);
        }
    // A new strike only once the last is over: its timers have fired (the flag drops when its five
    // seconds end) and its runners and missiles are gone. Starting one every frame until missiles
    // flew piled up drones and timers, and the wave differed from run to run.
    const auto fired = [](const flixkit::Ref<flixkit::FlxTimer>& t) { return !t || t->finished; };
    const bool underWay = s.specialAttackActive || !fired(s.specialAttackTimer) || !fired(s.missileTimer) ||
                          s.stampede->countLiving() > 0 || s.missiles->countLiving() > 0;
    if (!underWay) {
        skorvex::Globals::playerApprovalRating = 100;
        s.specialAttack();
    }
}

class BusyWave {
public:
    explicit BusyWave(int waveNumber = 22) {
        ensureBooted();
        flixkit::FlxG::resetStatics();
        flixkit::FlxSplash::nextState = nullptr;
        skorvex::Globals::resetStatics();
        skorvex::ColorCycler::resetStatics();
        skorvex::Globals::resetGameGlobals();
        skorvex::Globals::currentWave = waveNumber;
        skorvex::Globals::currentZone = (waveNumber - 1) / 4 + 1;
        skorvex::Globals::maxApproval = true;
        skorvex::Globals::playerGodMode = true;
        skorvex::Globals::playerApprovalRating = 100;
        _game = std::make_shared<flixkit::FlxGame>(kWidth, kHeight, flixkit::FlxStateClass::of<skorvex::PlayState>(),
                                                   1, 60, 60, true, false);
        platform::Lib::current()->addChild(_game);
        flixkit::FlxRandom::set_globalSeed(1);
        for (int f = 0, n = warmUpFrames(); f < n; ++f) frame();
    }
    ~BusyWave() {
        if (_game->parent()) _game->parent()->removeChild(_game.get());
        if (_game->_state) _game->_state->destroy();
        _game = nullptr;
        flixkit::FlxG::resetStatics();
        skorvex::Globals::resetStatics();
    }
    BusyWave(const BusyWave&) = delete;
    BusyWave& operator=(const BusyWave&) = delete;

    skorvex::PlayState& state() { return *std::dynamic_pointer_cast<skorvex::PlayState>(_game->_state); }
    void frame() {
        if (_game->_state && std::dynamic_pointer_cast<skorvex::PlayState>(_game->_state)) refill(state());
        platform::Lib::runFrame();
        readBackOnePixel();
    }

private:
    flixkit::Ref<flixkit::FlxGame> _game;
};

// Call-site recording around the measured frames, when asked for.
struct SiteRecording {
    int top = 0;
    SiteRecording() {
        if (const char* n = std::getenv("SKORVEX_ALLOC_SITES")) top = std::atoi(n);
    }
    void begin() const {
        if (top > 0) benchsupport::AllocCounter::recordSites(true);
    }
    void end() const {
        if (top > 0) benchsupport::AllocCounter::recordSites(false);
    }
    ~SiteRecording() {
        if (top > 0) benchsupport::AllocCounter::dumpSites(top);
    }
};

// Wall time between two engine signals, summed.
struct Span {
    std::chrono::steady_clock::time_point start;
    double totalMs = 0;
    void begin() { start = std::chrono::steady_clock::now(); }
    void end() { totalMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); }
};

void BM_BusyWaveStep(benchmark::State& bench) {
    BusyWave wave;
    auto update = std::make_shared<Span>(), draw = std::make_shared<Span>();
    using Listener = flixkit::FlxSignalListener<>;
    flixkit::FlxG::signals->preUpdate->add(Listener([update] { update->begin(); }));
    flixkit::FlxG::signals->postUpdate->add(Listener([update] { update->end(); }));
    flixkit::FlxG::signals->preDraw->add(Listener([draw] { draw->begin(); }));
    flixkit::FlxG::signals->postDraw->add(Listener([draw] { draw->end(); }));
    update->totalMs = draw->totalMs = 0;
    double totalMs = 0;
    std::uint64_t frames = 0, allocs = 0, news = 0, allocating = 0, lastAllocating = 0;
    const SiteRecording sites;
    // No-op outside valgrind.
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : bench) {
        refill(wave.state());
        const auto before = benchsupport::AllocCounter::now();
        sites.begin();
        const auto t0 = std::chrono::steady_clock::now();
        countedFrame();
        const auto t1 = std::chrono::steady_clock::now();
        sites.end();
        const auto made = benchsupport::AllocCounter::now() - before;
        const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        bench.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++frames;
        allocs += made.total;
        news += made.cxx;
        if (made.cxx > 0) {
            ++allocating;
            lastAllocating = frames;
        }
    }
    const double frameMs = frames ? totalMs / static_cast<double>(frames) : 0;
    bench.counters["frame_ms"] = frameMs;
    const double gameMs = frames ? (update->totalMs + draw->totalMs) / static_cast<double>(frames) : 0;
    bench.counters["update_ms"] = frames ? update->totalMs / static_cast<double>(frames) : 0;
    bench.counters["draw_ms"] = frames ? draw->totalMs / static_cast<double>(frames) : 0;
    // The game's own step: update and draw (quads handed to the renderer), without rasterising.
    bench.counters["budget_pct"] = gameMs / (1000.0 / 60.0) * 100.0;
    bench.counters["allocs/frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    bench.counters["new/frame"] = frames ? static_cast<double>(news) / static_cast<double>(frames) : 0;
    bench.counters["frames_with_new"] = static_cast<double>(allocating);
    bench.counters["last_frame_with_new"] = static_cast<double>(lastAllocating);
    auto& s = wave.state();
    bench.counters["live_actors"] = static_cast<double>(s.displayList->length);
    // Pooled quad tree links and nodes after the run: what the busiest collision pass needed.
    bench.counters["tree_links"] = flixkit::FlxList::_NUM_CACHED_FLX_LIST;
    bench.counters["tree_nodes"] = flixkit::FlxQuadTree::_NUM_CACHED_QUAD_TREES;
}
// A wave standing still (no refills, no attacks): what a plain step costs and allocates.
void quietSteps(benchmark::State& bench, int waveNumber) {
    BusyWave wave(waveNumber);
    std::uint64_t frames = 0, allocs = 0, news = 0, allocating = 0, lastAllocating = 0;
    const SiteRecording sites;
    for (auto _ : bench) {
        const auto before = benchsupport::AllocCounter::now();
        sites.begin();
        const auto t0 = std::chrono::steady_clock::now();
        platform::Lib::runFrame();
        readBackOnePixel();
        const auto t1 = std::chrono::steady_clock::now();
        sites.end();
        const auto made = benchsupport::AllocCounter::now() - before;
        bench.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        ++frames;
        allocs += made.total;
        news += made.cxx;
        if (made.cxx > 0) {
            ++allocating;
            lastAllocating = frames;
        }
    }
    bench.counters["allocs/frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0;
    bench.counters["new/frame"] = frames ? static_cast<double>(news) / static_cast<double>(frames) : 0;
    bench.counters["frames_with_new"] = static_cast<double>(allocating);
    bench.counters["last_frame_with_new"] = static_cast<double>(lastAllocating);
}
// Each of the 25 waves standing still (the argument is the wave): what every street allocates.
void BM_EveryWaveStep(benchmark::State& bench) {
    quietSteps(bench, static_cast<int>(bench.range(0)));
}
// The busy wave's street, standing still.
void BM_QuietWaveStep(benchmark::State& bench) {
    quietSteps(bench, 22);
}
// The last zone's crowd wave standing still for 30 seconds: Clerics hunt the Bimbos with their
// tongues, the Bimbos turn into Converts, and the Converts go for the player.
void BM_CrowdWaveStep(benchmark::State& bench) {
    quietSteps(bench, 24);
}
benchmark::IterationCount measuredFrames(benchmark::IterationCount frames) {
    const char* n = std::getenv("SKORVEX_WAVE_FRAMES");
    return n && std::atoi(n) > 0 ? std::atoi(n) : frames;
}
BENCHMARK(BM_QuietWaveStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(measuredFrames(600));

BENCHMARK(BM_BusyWaveStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(measuredFrames(600));

BENCHMARK(BM_EveryWaveStep)->UseManualTime()->Unit(benchmark::kMillisecond)->DenseRange(1, 25)->Iterations(measuredFrames(600));

BENCHMARK(BM_CrowdWaveStep)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(measuredFrames(1800));

} // namespace wavebench
