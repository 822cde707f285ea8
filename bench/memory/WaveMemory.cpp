// Memory of the game played headless through several waves in a row, the way a player would reach
// them: the program's own start-up (logos, rating, title), the debug code typed on the title, the
// debug menu set to the first wave with invincibility and infinite rockets, and then, wave after
// wave, down to the kerb and right along the street to the helicopter, shooting every 12 frames and
// firing a rocket every 60, with ENTER every 40 frames through the cut-scenes between waves. Every
// frame is drawn, as in a window.
//
//   wave_memory [--from N] [--waves K] [--frames-per-wave F] [--trace T]
//
// One line per phase goes to standard output as key=value pairs (MB are 10^6 bytes):
//   phase=start   the program up to the debug menu (logos, rating picture, title)
//   phase=waveN   from the switch into wave N's play state up to the switch into the next one
//                 (the take-off and the screens between waves included); the last wave ends at
//                 its take-off, or after F frames when it is not reached by then
// with peak_rss (the process's high-water mark within the phase: /proc/self/status VmHWM, reset
// through /proc/self/clear_refs at the phase's start), and a snapshot taken at the phase's last
// frame (phase=waveN.street: the same, 300 frames into the wave, with the peak so far): rss (VmRSS), rss_file (pages of mapped files: program, libraries, the GL driver's code),
// rss_anon, heap_used and heap_kept (glibc's mallinfo2: bytes in use, and free bytes the allocator
// keeps), pixels (every bitmap's CPU pixels), frame_pixels (the part that sprites keep for pixel
// tests, reachable from the state), textures (the renderer's textures, held by the GL driver), and
// sounds (decoded sound data). The last line, phase=all, has the highest peak of all and the
// growth of the waves' peaks from the first wave to the last. With --trace T, a line phase=waveN.t
// with the same snapshot follows every T frames of each wave, to see where in a wave memory goes.
#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unordered_set>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "game/ApplicationMain.h"
#include "game/PlayState.h"
#include "game/core/Globals.h"
#include "game/screens/DebugState.h"
#include "game/screens/TitleState.h"
#include "platform/Lib.h"
#include "platform/RunOptions.h"
#include "platform/display/BitmapData.h"
#include "platform/input/InputInjector.h"
#include "platform/media/PcmData.h"

namespace {

constexpr double kMB = 1e6;
// The frame of a wave whose snapshot shows what the street holds while it is played.
constexpr int kStreetSnapshot = 300;

long statusKB(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::size_t n = std::strlen(key);
    while (std::getline(in, line))
        if (line.compare(0, n, key) == 0 && line.size() > n && line[n] == ':') return std::atol(line.c_str() + n + 1);
    return 0;
}

// The kernel's high-water mark starts again from the present size.
void resetPeak() {
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
}

// Frame bitmaps of every sprite the state (with its sub-state and the play state's spares) holds.
struct FrameBitmaps {
    std::unordered_set<const platform::BitmapData*> seen;
    std::size_t bytes = 0;

    void visit(const flixkit::Ref<flixkit::FlxBasic>& basic) {
        if (!basic) return;
        if (const auto* sprite = dynamic_cast<const flixkit::FlxSprite*>(basic.get())) {
            const auto& px = sprite->framePixels;
            if (px && seen.insert(px.get()).second)
                bytes += static_cast<std::size_t>(px->width()) * static_cast<std::size_t>(px->height()) * 4;
        }
        if (const auto* group = dynamic_cast<const flixkit::FlxTypedGroupBase*>(basic.get()))
            for (std::int32_t i = 0; i < group->length; ++i) visit(group->memberAt(i));
        if (const auto* state = dynamic_cast<const flixkit::FlxState*>(basic.get())) visit(state->subState);
        if (const auto* play = dynamic_cast<const skorvex::PlayState*>(basic.get()))
            for (const auto& spare : play->spareActors()) visit(spare);
    }
};

struct Snapshot {
    double peak = 0, rss = 0, file = 0, anon = 0, heapUsed = 0, heapKept = 0;
    double pixels = 0, framePixels = 0, textures = 0, sounds = 0;
};

Snapshot snapshot() {
    Snapshot s;
    s.peak = statusKB("VmHWM") * 1024.0 / kMB;
    s.rss = statusKB("VmRSS") * 1024.0 / kMB;
    s.file = statusKB("RssFile") * 1024.0 / kMB;
    s.anon = statusKB("RssAnon") * 1024.0 / kMB;
    const struct mallinfo2 mi = mallinfo2();
    s.heapUsed = static_cast<double>(mi.uordblks + mi.hblkhd) / kMB;
    s.heapKept = static_cast<double>(mi.fordblks) / kMB;
    s.pixels = static_cast<double>(platform::BitmapData::liveBytes()) / kMB;
    FrameBitmaps frames;
    if (flixkit::FlxG::game) frames.visit(flixkit::FlxG::game->_state);
    s.framePixels = static_cast<double>(frames.bytes) / kMB;
    s.textures = static_cast<double>(platform::Lib::textureBytes()) / kMB;
    s.sounds = static_cast<double>(platform::PcmData::liveBytes()) / kMB;
    return s;
}

void print(const std::string& phase, int frames, const Snapshot& s) {
    std::printf("phase=%s frames=%d peak_rss=%.1f rss=%.1f rss_file=%.1f rss_anon=%.1f heap_used=%.1f "
                "heap_kept=%.1f pixels=%.1f frame_pixels=%.1f textures=%.1f sounds=%.1f\n",
                phase.c_str(), frames, s.peak, s.rss, s.file, s.anon, s.heapUsed, s.heapKept, s.pixels,
                s.framePixels, s.textures, s.sounds);
    std::fflush(stdout);
}

// Keys pressed for one frame and let go the next.
class Keys {
public:
    void tap(const char* name) {
        platform::Lib::input().key(name, true);
        _up = name;
    }
    void hold(const char* name, bool down) { platform::Lib::input().key(name, down); }
    // Lets go of the key tapped last frame.
    void settle() {
        if (_up) platform::Lib::input().key(_up, false);
        _up = nullptr;
    }

private:
    const char* _up = nullptr;
};

int argument(int argc, char** argv, const char* name, int fallback) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
    return fallback;
}

} // namespace

int main(int argc, char** argv) {
    const int from = std::max(1, std::min(25, argument(argc, argv, "--from", 1)));
    const int waves = std::max(1, argument(argc, argv, "--waves", 5));
    const int perWave = std::max(1, argument(argc, argv, "--frames-per-wave", 8000));
    const int traceEvery = std::max(0, argument(argc, argv, "--trace", 0));

    platform::RunOptions options;
    options.headless = true;
    options.seed = 1;
    platform::Lib::setRunOptions(std::move(options));
    platform::Lib::setPackage("Fizzwick", "Skorvex", "com.fizzwick.skorvex", "1.0.0");
    platform::Lib::boot(1024, 768, 60.0, 0x000000,
                        platform::Lib::ALLOW_SHADERS | platform::Lib::HARDWARE | platform::Lib::RESIZABLE |
                            platform::Lib::VSYNC,
                        "Skorvex");
    skorvex::ApplicationMain::start();

    Keys keys;
    auto frame = [&keys] {
        platform::Lib::runFrame();
        keys.settle();
    };
    auto current = [] { return flixkit::FlxG::game ? flixkit::FlxG::game->_state.get() : nullptr; };

    // The start: to the title, the debug code, then the menu.
    int frames = 0;
    for (; frames < 3000 && !dynamic_cast<skorvex::TitleState*>(current()); ++frames) frame();
    // The title reads codes once its tag lines are typed.
    for (; frames < 6000; ++frames) {
        const auto* title = dynamic_cast<skorvex::TitleState*>(current());
        if (!title || title->tagLineComplete) break;
        frame();
    }
    for (const char* digit : {"FIVE", "ONE", "NINE", "ONE", "FOUR", "THREE", "ONE"}) {
        keys.tap(digit);
        frame();
        frame();
        frames += 2;
    }
    for (int i = 0; i < 120 && !dynamic_cast<skorvex::DebugState*>(current()); ++i, ++frames) frame();
    if (!dynamic_cast<skorvex::DebugState*>(current())) {
        std::fprintf(stderr, "the debug menu did not open\n");
        return 1;
    }
    // Level select: one step right per wave past the first; then invincibility and infinite rockets.
    for (int i = 1; i < from; ++i) {
        keys.tap("RIGHT");
        frame();
        frame();
        frames += 2;
    }
    for (int row = 0; row < 2; ++row) {
        for (const char* key : {"DOWN", "RIGHT"}) {
            keys.tap(key);
            frame();
            frame();
            frames += 2;
        }
    }
    keys.tap("ENTER");

    // A phase ends just before the frame that sets up the next wave, so each wave's set-up counts
    // in its own phase.
    auto playRequested = [&current] {
        const auto* game = flixkit::FlxG::game.get();
        return game && game->_requestedState && game->_requestedState.get() != current() &&
               dynamic_cast<const skorvex::PlayState*>(game->_requestedState.get()) != nullptr;
    };
    std::string tracePhase;
    auto traced = [&](int f) {
        if (traceEvery > 0 && !tracePhase.empty() && f % traceEvery == 0) print(tracePhase + ".t", f, snapshot());
    };
    auto untilNextWave = [&](int limit, int f0) {
        int n = 0;
        for (; n < limit && !playRequested(); ++n) {
            if (n % 40 == 20 && !dynamic_cast<skorvex::PlayState*>(current())) keys.tap("ENTER");
            frame();
            traced(f0 + n + 1);
        }
        return n;
    };
    frames += untilNextWave(600, 0);
    if (!playRequested()) {
        std::fprintf(stderr, "the debug menu did not start a wave\n");
        return 1;
    }
    print("start", frames, snapshot());

    double firstPeak = 0, lastPeak = 0, highest = 0;
    for (int w = 0; w < waves; ++w) {
        resetPeak();
        frame(); // the wave's set-up
        const auto* play = dynamic_cast<skorvex::PlayState*>(current());
        if (!play) {
            std::fprintf(stderr, "no play state\n");
            return 1;
        }
        const std::string phase = "wave" + std::to_string(skorvex::Globals::currentWave);
        tracePhase = phase;
        traced(0);
        int f = 1;
        // The street, until the take-off begins: down to the kerb, then right, shooting.
        for (; f < perWave && current() == play && !play->subState; ++f) {
            if (f == 10) keys.hold("DOWN", true);
            if (f == 45) keys.hold("DOWN", false);
            if (f == 50) keys.hold("RIGHT", true);
            if (f > 50 && f % 12 == 0) keys.tap("CONTROL");
            if (f > 50 && f % 60 == 30) keys.tap("ALT");
            frame();
            traced(f);
            if (f == kStreetSnapshot) print(phase + ".street", f, snapshot());
        }
        keys.hold("RIGHT", false);
        const bool boarded = f < perWave;
        // The take-off and the screens up to the next wave.
        if (boarded && w + 1 < waves) f += untilNextWave(perWave, f);
        const Snapshot s = snapshot();
        print(phase, f, s);
        // The last wave has no next one to reach: a short run ends it where its frames end.
        if (w + 1 < waves && (!boarded || !playRequested())) {
            std::fprintf(stderr, "%s did not reach the next wave within %d frames\n", phase.c_str(), perWave);
            return 1;
        }
        if (w == 0) firstPeak = s.peak;
        lastPeak = s.peak;
        highest = std::max(highest, s.peak);
    }
    std::printf("phase=all waves=%d highest_peak_rss=%.1f growth=%.1f\n", waves, highest, lastPeak - firstPeak);
    std::fflush(stdout);
    if (flixkit::FlxG::game && flixkit::FlxG::game->_state) flixkit::FlxG::game->_state->destroy();
    platform::Lib::shutdown();
    return 0;
}
