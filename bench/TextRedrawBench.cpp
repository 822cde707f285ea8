// Redrawing a text sprite whose size does not grow, as the play screen's heads-up display does
// during a wave: the new text is laid out, painted and composited into the sprite's bitmap again.
// Headless, without a window. Every case first shows each text once (as a screen's set-up and
// first frames would); then each step changes the text and draws the sprite.
//   - counter: a right-aligned 32-pixel score of two digits counting 00 … 99 (the ink narrows
//     and widens inside a box of fixed width).
//   - shadowed: a 72-pixel banner with a 4-pixel shadow, switching between two texts.
//   - recoloured: the same counter, only its colour changing.
// Counters: per_render (CPU time of one redraw), new/redraw and allocs/redraw (heap allocations on
// this thread per redraw: through operator new, and in all). With SKORVEX_ALLOC_SITES=N in the
// environment, the N most frequent stacks that called operator new inside the measured redraws go
// to standard error (scripts/alloc-sites 20 TextRedraw names them).
#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/text/FlxText.h"
#include "support/EngineBoot.h"
#include "support/AllocCounter.h"

namespace textredrawbench {

using namespace flixkit;

const std::string kFont = "assets/fonts/TextFont.ttf";

using benchsupport::bootEngine;

void redraw(FlxText& text) {
    text.draw();
    FlxG::camera->clearDrawStack();
}

// Two digits of n, written into out without making a new string.
void twoDigits(int n, std::string& out) {
    std::array<char, 2> digits{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    out.assign(digits.data(), digits.size());
}

enum Case { COUNTER = 0, SHADOWED = 1, RECOLOURED = 2 };

void BM_TextRedraw(benchmark::State& state) {
    bootEngine();
    const auto which = static_cast<Case>(state.range(0));
    std::shared_ptr<FlxText> text;
    if (which == SHADOWED) {
        text = std::make_shared<FlxText>(0, 0, FlxG::width, "KOLBO SUPPORTERS!", 72);
        text->setFormat(kFont, 72, 0xFFFFFF, "center", FlxText::BORDER_SHADOW, 0x000000);
        text->set_borderSize(4);
    } else {
        text = std::make_shared<FlxText>(32, 12, 214, "00", 32);
        text->setFormat(kFont, 32, 0xFFFFFF, "right");
    }
    const std::string banners[2] = {"KOLBO SUPPORTERS!", "DRONE ATTACK!"};
    std::string value;
    int step = 0;
    const auto change = [&] {
        ++step;
        if (which == SHADOWED) {
            text->set_text(banners[step % 2]);
        } else if (which == COUNTER) {
            twoDigits(step % 100, value);
            text->set_text(value);
        } else {
            text->set_color(step % 2 ? 0xFF0000 : 0x00FF00);
        }
    };
    // Every text once, twice over, before measuring.
    for (int i = 0; i < 200; ++i) {
        change();
        redraw(*text);
    }
    const char* sites = std::getenv("SKORVEX_ALLOC_SITES");
    const int top = sites ? std::atoi(sites) : 0;
    std::uint64_t allocs = 0, news = 0;
    for (auto _ : state) {
        const auto before = benchsupport::AllocCounter::now();
        if (top > 0) benchsupport::AllocCounter::recordSites(true);
        change();
        redraw(*text);
        if (top > 0) benchsupport::AllocCounter::recordSites(false);
        const auto made = benchsupport::AllocCounter::now() - before;
        allocs += made.total;
        news += made.cxx;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["per_render"] =
        benchmark::Counter(n, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["new/redraw"] = n > 0 ? static_cast<double>(news) / n : 0;
    state.counters["allocs/redraw"] = n > 0 ? static_cast<double>(allocs) / n : 0;
    text->destroy();
    if (top > 0) benchsupport::AllocCounter::dumpSites(top);
}
BENCHMARK(BM_TextRedraw)
    ->ArgName("case")
    ->Arg(COUNTER)
    ->Arg(SHADOWED)
    ->Arg(RECOLOURED)
    ->Unit(benchmark::kMicrosecond);

} // namespace textredrawbench
