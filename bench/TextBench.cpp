// Rendering text sprites on the CPU, headless without a window: each step changes the text and
// draws the sprite, so the whole text is laid out, painted and composited into its bitmap again.
//   - ParagraphTyping: eight 48-pixel lines across the screen with a 4-pixel shadow, one more
//     character each step, as the wanted list types its profile.
//   - FullScreen: 1024 × 768 of 16-pixel text, plain and with an outline (eight passes).
// Counter: per_render, the CPU time of one re-render.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/text/FlxText.h"
#include "support/EngineBoot.h"

namespace textbench {

using namespace flixkit;

const std::string kFont = "assets/fonts/TextFont.ttf";

using benchsupport::bootEngine;

std::string paragraph(int lines, int columns) {
    static const std::string words = "LAST SEEN NEAR THE DOCKS WITH A GREY COAT AND A FAST CAR ";
    std::string text;
    for (int l = 0; l < lines; ++l) {
        if (l) text += '\n';
        for (int c = 0; c < columns; ++c) text += words[static_cast<std::size_t>(l * 7 + c) % words.size()];
    }
    return text;
}

void report(benchmark::State& state) {
    state.counters["per_render"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ParagraphTyping(benchmark::State& state) {
    bootEngine();
    const std::string full = paragraph(8, 30);
    auto text = std::make_shared<FlxText>(360, 253, 994, "", 48, false);
    text->set_font(kFont);
    text->set_color(0xFFFFFF);
    text->setBorderStyle(FlxText::BORDER_SHADOW, 0x000000, 4, 1);
    std::size_t typed = 0;
    for (auto _ : state) {
        typed = typed >= full.size() ? 1 : typed + 1;
        text->set_text(full.substr(0, typed));
        text->draw();
        FlxG::camera->clearDrawStack();
    }
    report(state);
    text->destroy();
}
BENCHMARK(BM_ParagraphTyping)->Unit(benchmark::kMicrosecond);

void BM_FullScreen(benchmark::State& state) {
    bootEngine();
    const bool outlined = state.range(0) != 0;
    std::string full = paragraph(40, 120);
    auto text = std::make_shared<FlxText>(0, 0, 1024, full, 16, false);
    text->set_font(kFont);
    text->set_color(0xFFE040);
    if (outlined) text->setBorderStyle(FlxText::BORDER_OUTLINE, 0x202020, 1, 1);
    for (auto _ : state) {
        full[0] = full[0] == 'A' ? 'B' : 'A';
        text->set_text(full);
        text->draw();
        FlxG::camera->clearDrawStack();
    }
    report(state);
    text->destroy();
}
BENCHMARK(BM_FullScreen)->ArgName("outlined")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace textbench
