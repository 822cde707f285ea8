// A frame of the screens around a zone's end, headless with seed 1: the wanted list while it types
// its profile (each typed character renders the eight-line text again) and the zone tally while
// it counts figures. A screen that has finished its busy part is started afresh outside the
// measurement. Each measured frame is a whole platform frame ended by a one-pixel read-back.
//
// Counters: frame_ms (wall time of a frame), budget_pct (that against the 16.7 ms frame).
#include <SDL.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/system/FlxSplash.h"
#include "flixkit/util/FlxRandom.h"
#include "game/core/ColorCycler.h"
#include "game/core/Globals.h"
#include "game/screens/TallyState.h"
#include "game/screens/WantedListState.h"
#include "platform/Lib.h"
#include "platform/RunOptions.h"
#include "platform/display/Sprite.h"

namespace zonescreensbench {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

void ensureBooted() {
    if (platform::Lib::booted()) return;
    static const std::filesystem::path saves =
        std::filesystem::temp_directory_path() / ("skorvex-zonebench-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    setenv("SKORVEX_SAVE_DIR", saves.c_str(), 1);
    platform::RunOptions options;
    options.headless = true;
    platform::Lib::setRunOptions(std::move(options));
    platform::Lib::boot(kWidth, kHeight, 60.0, 0x000000, platform::Lib::HARDWARE, "Skorvex zone screens bench");
    std::atexit([] {
        platform::Lib::shutdown();
        std::error_code ignored;
        std::filesystem::remove_all(saves, ignored);
    });
}

void readBackOnePixel() {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(SDL_GetRenderer(platform::Lib::window()), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// One game showing one screen from fresh statics.
class Screen {
public:
    Screen(flixkit::FlxStateClass first, const std::function<void()>& prepare) {
        ensureBooted();
        flixkit::FlxG::resetStatics();
        flixkit::FlxSplash::nextState = nullptr;
        skorvex::Globals::resetStatics();
        skorvex::ColorCycler::resetStatics();
        skorvex::Globals::resetGameGlobals();
        if (prepare) prepare();
        _game = std::make_shared<flixkit::FlxGame>(kWidth, kHeight, first, 1, 60, 60, true, false);
        platform::Lib::current()->addChild(_game);
        flixkit::FlxRandom::set_globalSeed(1);
        platform::Lib::runFrame();
    }
    ~Screen() {
        if (_game->parent()) _game->parent()->removeChild(_game.get());
        if (_game->_state) _game->_state->destroy();
        _game = nullptr;
        flixkit::FlxG::resetStatics();
        skorvex::Globals::resetStatics();
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    template <class S> std::shared_ptr<S> state() const { return std::dynamic_pointer_cast<S>(_game->_state); }

private:
    flixkit::Ref<flixkit::FlxGame> _game;
};

// Measures frames of screens made by `make` while `busy` holds, starting a new one when it stops.
void measure(benchmark::State& bench, const std::function<std::unique_ptr<Screen>()>& make,
             const std::function<bool(const Screen&)>& busy) {
    auto screen = make();
    double totalMs = 0;
    std::uint64_t frames = 0;
    for (auto _ : bench) {
        if (!busy(*screen)) {
            screen.reset();
            screen = make();
        }
        const auto t0 = std::chrono::steady_clock::now();
        platform::Lib::runFrame();
        readBackOnePixel();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        bench.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        ++frames;
    }
    const double frameMs = frames ? totalMs / static_cast<double>(frames) : 0;
    bench.counters["frame_ms"] = frameMs;
    bench.counters["budget_pct"] = frameMs / (1000.0 / 60.0) * 100.0;
}

void BM_WantedListTyping(benchmark::State& bench) {
    measure(
        bench,
        [] {
            return std::make_unique<Screen>(flixkit::FlxStateClass::of<skorvex::WantedListState>(),
                                            [] { skorvex::Globals::nextWantedProfile = 2; });
        },
        [](const Screen& s) {
            const auto wanted = s.state<skorvex::WantedListState>();
            return wanted && !wanted->descriptionComplete;
        });
}

// The same screen once its profile has been typed: what the frame costs without the text work.
void BM_WantedListTyped(benchmark::State& bench) {
    measure(
        bench,
        [] {
            auto screen = std::make_unique<Screen>(flixkit::FlxStateClass::of<skorvex::WantedListState>(),
                                                   [] { skorvex::Globals::nextWantedProfile = 2; });
            for (int i = 0; i < 2000; ++i) {
                const auto wanted = screen->state<skorvex::WantedListState>();
                if (!wanted || wanted->descriptionComplete) break;
                platform::Lib::runFrame();
            }
            return screen;
        },
        [](const Screen& s) {
            const auto wanted = s.state<skorvex::WantedListState>();
            return wanted && wanted->descriptionComplete;
        });
}

void BM_TallyCounting(benchmark::State& bench) {
    measure(
        bench,
        [] {
            return std::make_unique<Screen>(flixkit::FlxStateClass::of<skorvex::TallyState>(), [] {
                skorvex::Globals::capturedLaborCount = 30;
                skorvex::Globals::savedBankerCount = 12;
                skorvex::Globals::savedBimboCount = 14;
            });
        },
        [](const Screen& s) {
            const auto tally = s.state<skorvex::TallyState>();
            return tally && !tally->doneCountingInnocents;
        });
}

BENCHMARK(BM_WantedListTyping)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_WantedListTyped)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);
BENCHMARK(BM_TallyCounting)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace zonescreensbench
