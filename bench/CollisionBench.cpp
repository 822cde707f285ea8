// Pixel-perfect checks of two 152 × 144 sprites (upright and turned, overlapping and apart, plus the
// small and disjoint pairs the game's collision pass meets most), and FlxG::overlap of 1,000 objects
// against 100 through the quad tree.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "flixkit/FlxG.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/util/FlxCollision.h"
#include "flixkit/util/FlxRect.h"

using namespace flixkit;

namespace collisionbench {

// An actor-like frame: opaque inside a transparent margin, so the early exit is not immediate.
Ref<FlxSprite> actor(double x, double y, std::int32_t w = 152, std::int32_t h = 144) {
    auto s = std::make_shared<FlxSprite>(x, y);
    s->makeGraphic(w, h, 0, true);
    s->get_pixels()->fillRect(platform::Rectangle(w / 4, h / 8, w / 2, h * 3 / 4), 0xFFFFFFFF);
    s->dirty = true;
    return s;
}

void pair(benchmark::State& state, double bx, double by, double angle, std::int32_t w = 152,
          std::int32_t h = 144) {
    const auto a = actor(0, 0, w, h);
    const auto b = actor(bx, by, w, h);
    a->set_angle(angle);
    bool hit = false;
    for (auto _ : state) {
        hit = FlxCollision::pixelPerfectCheck(a, b);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit"] = hit ? 1 : 0;
}

} // namespace collisionbench

using namespace collisionbench;

// Boxes overlap, opaque parts touch after a scan of the transparent margins.
static void BM_PixelPerfect_Upright_Overlapping(benchmark::State& s) {
    pair(s, 60, 20, 0);
}
// Boxes overlap only where both are transparent: every pixel of the overlap is read.
static void BM_PixelPerfect_Upright_MarginsOnly(benchmark::State& s) {
    pair(s, 130, 0, 0);
}
static void BM_PixelPerfect_Upright_Apart(benchmark::State& s) {
    pair(s, 400, 0, 0);
}
static void BM_PixelPerfect_Turned_Overlapping(benchmark::State& s) {
    pair(s, 60, 20, 30);
}
static void BM_PixelPerfect_Turned_Apart(benchmark::State& s) {
    pair(s, 400, 0, 30);
}
// The collision pass's usual pair: a bullet-sized sprite far from an actor.
static void BM_PixelPerfect_Small_Apart(benchmark::State& s) {
    pair(s, 300, 50, 0, 8, 4);
}
BENCHMARK(BM_PixelPerfect_Upright_Overlapping);
BENCHMARK(BM_PixelPerfect_Upright_MarginsOnly);
BENCHMARK(BM_PixelPerfect_Upright_Apart);
BENCHMARK(BM_PixelPerfect_Turned_Overlapping);
BENCHMARK(BM_PixelPerfect_Turned_Apart);
BENCHMARK(BM_PixelPerfect_Small_Apart);

// A peak step of the collision pass: 3,000 checks, 90 % of them between boxes that do not meet.
static void BM_PixelPerfect_PeakStep(benchmark::State& state) {
    const auto a = actor(0, 0);
    const auto near = actor(60, 20);
    const auto bullet = actor(500, 0, 8, 4);
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 3000; ++i)
            hits += FlxCollision::pixelPerfectCheck(i % 10 == 0 ? near : bullet, a);
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_PixelPerfect_PeakStep)->Unit(benchmark::kMillisecond);

static void BM_Overlap_1000_Against_100(benchmark::State& state) {
    FlxG::worldBounds->set(-10, -10, 8212, 788);
    auto many = std::make_shared<FlxGroup>();
    auto few = std::make_shared<FlxGroup>();
    std::uint32_t seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<double>((seed >> 8) % static_cast<std::uint32_t>(range));
    };
    for (int i = 0; i < 1000; ++i) many->add(std::make_shared<FlxObject>(next(8150), next(740), 8, 4));
    for (int i = 0; i < 100; ++i) few->add(std::make_shared<FlxObject>(next(8100), next(700), 40, 60));
    int pairs = 0;
    const FlxG::NotifyCallback count = [&pairs](const Ref<FlxObject>&, const Ref<FlxObject>&) { ++pairs; };
    for (auto _ : state) {
        pairs = 0;
        benchmark::DoNotOptimize(FlxG::overlap(many, few, count));
    }
    state.counters["pairs"] = pairs;
    many->destroy();
    few->destroy();
}
BENCHMARK(BM_Overlap_1000_Against_100)->Unit(benchmark::kMicrosecond);
