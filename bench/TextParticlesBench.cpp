// A burst of 500 particles and 200 text sprites on screen, stepped and drawn as the frame loop does
// (update, draw into the camera's draw items, draw stack cleared), headless without a window. Each
// benchmark reports the CPU time per particle or text per step and the heap allocations per step
// after warm-up (operator new calls on the stepping thread).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "support/EngineBoot.h"
#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/effects/particles/FlxEmitter.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/text/FlxText.h"
#include "flixkit/ui/FlxBar.h"
#include "flixkit/util/FlxRandom.h"
#include "platform/display/BitmapData.h"
#include "support/AllocCounter.h"

namespace textparticlesbench {
// operator new calls made by this thread so far.
long long allocations() {
    return static_cast<long long>(benchsupport::AllocCounter::now().cxx);
}
} // namespace textparticlesbench

namespace textparticlesbench {

using namespace flixkit;

// Fresh engine globals with one 1024 × 768 camera.
void bootEngine() {
    benchsupport::bootEngine();
    FlxRandom::_internalSeed = 1;
}

void endFrame() {
    FlxG::camera->clearDrawStack();
}

void BM_ParticleBurst500(benchmark::State& state) {
    bootEngine();
    constexpr int COUNT = 500;
    auto emitter = std::make_shared<FlxEmitter>(512, 384, COUNT);
    emitter->makeParticles(std::make_shared<platform::BitmapData>(4, 4, true, 0xFFFFFFFFu), COUNT, 0, false, 0);
    emitter->setXSpeed(-200, 200);
    emitter->setYSpeed(-200, 200);
    emitter->set_gravity(100);
    emitter->setAlpha(1, 1, 0.1, 0.3);
    emitter->setColor(0xFFE040, 0xFF2000);
    emitter->setScale(1, 1, 0, 2);
    emitter->start(true, 1e6);
    for (int i = 0; i < 10; ++i) {
        emitter->update();
        emitter->draw();
        endFrame();
    }
    const long long before = allocations();
    for (auto _ : state) {
        emitter->update();
        emitter->draw();
        endFrame();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(allocations() - before) / steps;
    state.counters["per_particle"] =
        benchmark::Counter(steps * COUNT, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    emitter->destroy();
}
BENCHMARK(BM_ParticleBurst500)->Unit(benchmark::kMicrosecond);

// Emitting continuously: a full group relaunches its members in rotation every step.
void BM_ParticleStream500(benchmark::State& state) {
    bootEngine();
    constexpr int COUNT = 500;
    auto emitter = std::make_shared<FlxEmitter>(512, 384, COUNT);
    emitter->makeParticles(std::make_shared<platform::BitmapData>(4, 4, true, 0xFFFFFFFFu), COUNT, 0, false, 0);
    emitter->setAlpha(1, 1, 0, 0);
    emitter->start(false, 2, 0.001);
    for (int i = 0; i < 60; ++i) {
        emitter->update();
        emitter->draw();
        endFrame();
    }
    const long long before = allocations();
    for (auto _ : state) {
        emitter->update();
        emitter->draw();
        endFrame();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(allocations() - before) / steps;
    state.counters["per_particle"] =
        benchmark::Counter(steps * COUNT, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    emitter->destroy();
}
BENCHMARK(BM_ParticleStream500)->Unit(benchmark::kMicrosecond);

// 200 texts that do not change, plus the HUD's bar, as most frames see them.
void BM_Texts200(benchmark::State& state) {
    bootEngine();
    constexpr int COUNT = 200;
    std::vector<Ref<FlxText>> texts;
    for (int i = 0; i < COUNT; ++i) {
        auto text = std::make_shared<FlxText>((i % 10) * 100, (i / 10) * 38, 0, "SCORE " + std::to_string(i), 16);
        text->setFormat(std::nullopt, 16, 0xFFFFFF, std::nullopt, FlxText::BORDER_SHADOW, 0);
        texts.push_back(text);
    }
    auto bar = std::make_shared<FlxBar>(17, 57, FlxBar::FILL_LEFT_TO_RIGHT, 223, 6);
    for (int i = 0; i < 3; ++i) {
        for (const auto& t : texts) {
            t->update();
            t->draw();
        }
        endFrame();
    }
    const long long before = allocations();
    double value = 0;
    for (auto _ : state) {
        for (const auto& t : texts) {
            t->update();
            t->draw();
        }
        value = value >= 100 ? 0 : value + 0.5;
        bar->set_currentValue(value);
        bar->update();
        bar->draw();
        endFrame();
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["allocs/step"] = static_cast<double>(allocations() - before) / steps;
    state.counters["per_text"] =
        benchmark::Counter(steps * COUNT, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    for (const auto& t : texts) t->destroy();
    bar->destroy();
}
BENCHMARK(BM_Texts200)->Unit(benchmark::kMicrosecond);

// One HUD text whose content changes every step: the lazy re-render this costs.
void BM_TextRerender(benchmark::State& state) {
    bootEngine();
    auto text = std::make_shared<FlxText>(32, 12, 214, "00", 32);
    text->setFormat(std::nullopt, 32, 0xFFFFFF, std::string("right"));
    int score = 0;
    for (auto _ : state) {
        text->set_text(std::to_string(score += 10));
        text->draw();
        endFrame();
    }
    text->destroy();
}
BENCHMARK(BM_TextRerender)->Unit(benchmark::kMicrosecond);

} // namespace textparticlesbench
