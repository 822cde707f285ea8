// The sprite scene, written the way a game would: N tinted, slightly turned 32-pixel sprites that
// move with a velocity and bounce off the edges of a 1024 x 768 view, under one camera. Each size is
// drawn twice in the same run, through the same SDL renderer and ended by the same sync (a
// one-pixel read-back): first by a plain SDL program (one SDL_RenderGeometry call per frame), then
// by the engine (a whole platform frame: events, the game's update and draw, the renderer).
//
// Counters: frame_ms (wall time per frame), main_us/sprite (main-thread CPU per sprite and frame
// for the update, the quads and handing them to SDL), frame_cpu_us/sprite (the same with the GL
// driver's work on the main thread), allocs/frame and new/frame (heap allocations on the main thread per frame after the first frames),
// and on the engine rows the ratios to the plain SDL program of the same size: x_sdl_frame and
// x_sdl_cpu; the paired rows run both programs frame by frame in turn (steadier on a busy
// machine) and give the ratios of wall time and of main-thread CPU time (x_sdl_thread_cpu, with each
// program's main-thread CPU per sprite beside it: engine_cpu_us/sprite, sdl_cpu_us/sprite). Also: making 10,000 sprites, and the program's start-up to its first shown frame beside
// a bare SDL program opening the same renderer.
#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/FlxState.h"
#include "flixkit/group/FlxGroup.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/system/FlxSplash.h"
#include "platform/Lib.h"
#include "platform/RunOptions.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/render/RenderTarget.h"
#include "support/AllocCounter.h"

namespace spritebench {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr int kSize = 32;
// Frames run before measuring: the first ones make textures, buffers and pools.
constexpr int kWarmUpFrames = 10;

// What every sprite starts with; the same list drives both programs.
struct Seed {
    double x, y, vx, vy, angle;
    std::uint32_t color;
};

std::vector<Seed> seeds(int count) {
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> px(0, kWidth - kSize), py(0, kHeight - kSize);
    std::uniform_real_distribution<double> speed(40, 160), turn(-12, 12);
    std::uniform_int_distribution<int> sign(0, 1), channel(64, 255);
    std::vector<Seed> out(static_cast<std::size_t>(count));
    for (Seed& s : out) {
        s.x = px(rng);
        s.y = py(rng);
        s.vx = speed(rng) * (sign(rng) ? 1 : -1);
        s.vy = speed(rng) * (sign(rng) ? 1 : -1);
        s.angle = turn(rng);
        s.color = static_cast<std::uint32_t>(channel(rng) << 16 | channel(rng) << 8 | channel(rng));
    }
    return out;
}

// A white ball with a grey rim on a clear background, so tint and rotation show. A new bitmap on
// every call: the graphics cache disposes what it held when a game ends.
std::shared_ptr<platform::BitmapData> ballImage() {
    auto b = std::make_shared<platform::BitmapData>(kSize, kSize, true, 0x00000000u);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double d = std::hypot(x + 0.5 - kSize / 2.0, y + 0.5 - kSize / 2.0);
            if (d < 13)
                b->setPixel32(x, y, 0xFFFFFFFFu);
            else if (d < 16)
                b->setPixel32(x, y, 0xFF909090u);
        }
    }
    return b;
}

// ---- the platform, booted once for the whole run ---------------------------------------------------

void ensureBooted() {
    static bool booted = [] {
        static const std::filesystem::path saves =
            std::filesystem::temp_directory_path() / ("skorvex-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(saves);
        setenv("SKORVEX_SAVE_DIR", saves.c_str(), 1);
        platform::RunOptions options;
        options.headless = true;
        platform::Lib::setRunOptions(std::move(options));
        platform::Lib::boot(kWidth, kHeight, 60.0, 0x000000, platform::Lib::HARDWARE, "Skorvex bench");
        std::atexit([] {
            platform::Lib::shutdown();
            std::error_code ignored;
            std::filesystem::remove_all(saves, ignored);
        });
        return true;
    }();
    (void)booted;
}

SDL_Renderer* renderer() {
    return SDL_GetRenderer(platform::Lib::window());
}

// The sync that ends every measured frame in both programs.
void readBackOnePixel() {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

struct Result {
    double frameMs = 0;
    double cpuUsPerSprite = 0;
};
std::map<int, Result>& sdlResults() {
    static std::map<int, Result> results;
    return results;
}

double threadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Main-thread CPU time at the moment the frame's last quads were handed to SDL (before SDL's
// queue runs on the GL driver at present), summed over the measured frames.
double& submitCpu() {
    static double total = 0;
    return total;
}
double& frameStartCpu() {
    static double t = 0;
    return t;
}
void markSubmitted() {
    submitCpu() += threadCpuSeconds() - frameStartCpu();
}

// Drawn last on the stage: marks the end of the engine's drawing, just before present.
class SubmitProbe : public platform::DisplayObject {
public:
    void renderSelf(platform::RenderTarget&, const platform::RenderState&) const override { markSubmitted(); }
};

// Runs frame() state.iterations() times after the warm-up and reports the counters.
template <class Frame> Result measure(benchmark::State& state, int sprites, Frame&& frame) {
    for (int i = 0; i < kWarmUpFrames; ++i) frame();
    submitCpu() = 0;
    const auto allocsBefore = benchsupport::AllocCounter::now();
    const double cpuBefore = threadCpuSeconds();
    const auto wallBefore = std::chrono::steady_clock::now();
    for (auto _ : state) {
        frameStartCpu() = threadCpuSeconds();
        frame();
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallBefore).count();
    const double cpu = threadCpuSeconds() - cpuBefore;
    const auto allocs = benchsupport::AllocCounter::now() - allocsBefore;
    const auto frames = static_cast<double>(state.iterations());
    Result r;
    r.frameMs = wall * 1e3 / frames;
    r.cpuUsPerSprite = submitCpu() * 1e6 / frames / sprites;
    state.counters["frame_ms"] = r.frameMs;
    // Update, building the quads and handing them to SDL.
    state.counters["main_us/sprite"] = r.cpuUsPerSprite;
    // The whole frame on the main thread (the GL driver's part included).
    state.counters["frame_cpu_us/sprite"] = cpu * 1e6 / frames / sprites;
    state.counters["allocs/frame"] = static_cast<double>(allocs.total) / frames;
    state.counters["new/frame"] = static_cast<double>(allocs.cxx) / frames;
    return r;
}

// ---- the plain SDL program ---------------------------------------------------------------------------

// The scene drawn with SDL alone: one vertex list rewritten in place, one index list, one
// SDL_RenderGeometry call per frame.
class PlainSdlScene {
public:
    explicit PlainSdlScene(int count) : _count(count), _renderer(renderer()) {
        const auto image = ballImage();
        _texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kSize, kSize);
        SDL_UpdateTexture(_texture, nullptr, image->pixels(), kSize * 4);
        SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(_texture, SDL_ScaleModeNearest);
        for (const Seed& s : seeds(count)) {
            const double rad = s.angle * std::numbers::pi / 180.0;
            _bodies.push_back({s.x, s.y, s.vx, s.vy, std::sin(rad), std::cos(rad),
                               SDL_Color{static_cast<Uint8>(s.color >> 16), static_cast<Uint8>(s.color >> 8),
                                         static_cast<Uint8>(s.color), 255}});
        }
        _vertices.resize(static_cast<std::size_t>(count) * 4);
        _indices.reserve(static_cast<std::size_t>(count) * 6);
        for (int i = 0; i < count; ++i)
            for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(i * 4 + k);
    }
    ~PlainSdlScene() { SDL_DestroyTexture(_texture); }
    PlainSdlScene(const PlainSdlScene&) = delete;
    PlainSdlScene& operator=(const PlainSdlScene&) = delete;

    void frame() {
        const double dt = 1.0 / 60.0;
        SDL_SetRenderTarget(_renderer, nullptr);
        SDL_RenderSetClipRect(_renderer, nullptr);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_Vertex* v = _vertices.data();
        for (Body& b : _bodies) {
            b.x += b.vx * dt;
            b.y += b.vy * dt;
            if (b.x < 0) { b.x = 0; b.vx = -b.vx; }
            if (b.x > kWidth - kSize) { b.x = kWidth - kSize; b.vx = -b.vx; }
            if (b.y < 0) { b.y = 0; b.vy = -b.vy; }
            if (b.y > kHeight - kSize) { b.y = kHeight - kSize; b.vy = -b.vy; }
            const double cx = b.x + kSize / 2.0, cy = b.y + kSize / 2.0, h = kSize / 2.0;
            const double ux = b.cos * h, uy = b.sin * h; // half of the turned x axis
            const double wx = -b.sin * h, wy = b.cos * h; // half of the turned y axis
            const double corners[4][2] = {{cx - ux - wx, cy - uy - wy}, {cx + ux - wx, cy + uy - wy},
                                          {cx + ux + wx, cy + uy + wy}, {cx - ux + wx, cy - uy + wy}};
            static constexpr SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k = 0; k < 4; ++k) {
                v[k].position = {static_cast<float>(corners[k][0]), static_cast<float>(corners[k][1])};
                v[k].color = b.color;
                v[k].tex_coord = uv[k];
            }
            v += 4;
        }
        SDL_RenderGeometry(_renderer, _texture, _vertices.data(), _count * 4, _indices.data(), _count * 6);
        markSubmitted();
        SDL_RenderPresent(_renderer);
        readBackOnePixel();
    }

private:
    struct Body {
        double x, y, vx, vy, sin, cos;
        SDL_Color color;
    };
    int _count;
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    std::vector<Body> _bodies;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

void BM_SpritesPlainSdl(benchmark::State& state) {
    ensureBooted();
    const int count = static_cast<int>(state.range(0));
    PlainSdlScene scene(count);
    sdlResults()[count] = measure(state, count, [&] { scene.frame(); });
}

// ---- the engine ----------------------------------------------------------------------------------------

class BouncingSprite : public flixkit::FlxSprite {
public:
    using FlxSprite::FlxSprite;

    void update() override {
        FlxSprite::update();
        if (x < 0) { x = 0; velocity->x = -velocity->x; }
        if (x > kWidth - kSize) { x = kWidth - kSize; velocity->x = -velocity->x; }
        if (y < 0) { y = 0; velocity->y = -velocity->y; }
        if (y > kHeight - kSize) { y = kHeight - kSize; velocity->y = -velocity->y; }
    }
};

// Adds the sprites of the seeds to a group.
void addSprites(flixkit::FlxGroup& group, const std::vector<Seed>& list) {
    const auto image = ballImage();
    for (const Seed& s : list) {
        auto sprite = std::make_shared<BouncingSprite>(s.x, s.y);
        sprite->loadGraphic(image, false, 0, 0, false, "bench-ball");
        sprite->velocity->set(s.vx, s.vy);
        sprite->set_angle(s.angle);
        sprite->set_color(s.color);
        group.add(sprite);
    }
}

int& sceneSize() {
    static int size = 0;
    return size;
}

class SpriteScene : public flixkit::FlxState {
public:
    void create() override {
        addSprites(*this, seeds(sceneSize()));
        // The plain program draws no mouse cursor, and the game hides it too: shown, it is one more
        // draw with its own texture, and two allocations in the GL driver, every frame.
        if (flixkit::FlxG::mouse) flixkit::FlxG::mouse->set_visible(false);
    }
};

// The game object with a SpriteScene of `count` sprites on the root sprite, removed again at the end.
class RunningGame {
public:
    explicit RunningGame(int count) {
        ensureBooted();
        flixkit::FlxG::resetStatics();
        flixkit::FlxSplash::nextState = nullptr;
        sceneSize() = count;
        _game = std::make_shared<flixkit::FlxGame>(kWidth, kHeight, flixkit::FlxStateClass::of<SpriteScene>(),
                                                   1, 60, 60, true, false);
        platform::Lib::current()->addChild(_game);
        platform::Lib::stage()->addChild(_probe);
    }
    ~RunningGame() {
        platform::Lib::stage()->removeChild(_probe.get());
        if (_game->parent()) _game->parent()->removeChild(_game.get());
        if (_game->_state) _game->_state->destroy();
        _game = nullptr;
        flixkit::FlxG::resetStatics();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

private:
    flixkit::Ref<flixkit::FlxGame> _game;
    std::shared_ptr<SubmitProbe> _probe = std::make_shared<SubmitProbe>();
};

void BM_SpritesEngine(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunningGame game(count);
    const Result r = measure(state, count, [] {
        platform::Lib::runFrame();
        readBackOnePixel();
    });
    // SPRITEBENCH_SHOT=folder saves the last engine frame of each size, to look at.
    if (const char* folder = std::getenv("SPRITEBENCH_SHOT"))
        platform::Lib::captureFrame()->savePNG(std::string(folder) + "/engine-" + std::to_string(count) + ".png");
    if (auto it = sdlResults().find(count); it != sdlResults().end()) {
        state.counters["x_sdl_frame"] = r.frameMs / it->second.frameMs;
        state.counters["x_sdl_cpu"] = r.cpuUsPerSprite / it->second.cpuUsPerSprite;
    }
}

// Both programs frame by frame in turn, so that a machine whose load changes during the run
// weighs on both alike: x_sdl_frame is the ratio of their summed frame times.
void BM_SpritesPaired(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunningGame game(count);
    PlainSdlScene plain(count);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        platform::Lib::runFrame();
        readBackOnePixel();
        plain.frame();
    }
    double engineSeconds = 0, plainSeconds = 0, engineCpu = 0, plainCpu = 0;
    for (auto _ : state) {
        const double c0 = threadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        platform::Lib::runFrame();
        readBackOnePixel();
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = threadCpuSeconds();
        plain.frame();
        const auto t2 = std::chrono::steady_clock::now();
        const double c2 = threadCpuSeconds();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
        engineCpu += c1 - c0;
        plainCpu += c2 - c1;
    }
    const auto frames = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engineSeconds * 1e3 / frames;
    state.counters["sdl_ms"] = plainSeconds * 1e3 / frames;
    state.counters["x_sdl_frame"] = engineSeconds / plainSeconds;
    // Main-thread CPU time, per sprite and frame and as the ratio engine / plain SDL. Both programs
    // run in this one process, so on the same heap settings (those the platform sets at boot).
    // With llvmpipe's own threads (LP_NUM_THREADS unset) the main thread does what each program
    // does per sprite, and hands the quads to the driver; with LP_NUM_THREADS=0 the driver also
    // draws on it, so the ratio is of the whole frame. Time spent waiting for a busy machine's
    // cores does not count.
    state.counters["engine_cpu_us/sprite"] = engineCpu * 1e6 / frames / count;
    state.counters["sdl_cpu_us/sprite"] = plainCpu * 1e6 / frames / count;
    state.counters["x_sdl_thread_cpu"] = engineCpu / plainCpu;
}

// ---- frames for an instruction counter --------------------------------------------------------------

// One frame of a scene, out of line so that an instruction counter can take in exactly the measured
// frames and nothing of the set-up or the warm-up:
//   LP_NUM_THREADS=0 valgrind --tool=callgrind --collect-atstart=no
//       --toggle-collect='spritebench::countedFrame*' build/bench_skorvex
//       --benchmark_filter=SpriteFrames/engine/1000
// (scripts/bench-sprites runs it for both programs and prints the difference per frame).
// With llvmpipe drawing on the main thread (LP_NUM_THREADS=0) the count holds the GL driver's
// drawing too, so it stands for the whole frame; unlike wall time it does not move with the load.
// The library may run a benchmark more than once: the frames taken in are counted and printed at
// exit, to divide the instruction count by.
int& countedFrames() {
    static int frames = 0;
    return frames;
}

[[gnu::noinline]] void countedFrame(void (*frame)(void*), void* context) {
    frame(context);
    benchmark::ClobberMemory();
}

void countFrame(void (*frame)(void*), void* context) {
    if (countedFrames()++ == 0)
        std::atexit([] { std::fprintf(stderr, "counted frames: %d\n", countedFrames()); });
    countedFrame(frame, context);
}

// Under callgrind started with --instr-atstart=no, the start-up and warm-up run uninstrumented
// (many times faster: the GL driver compiles its shaders then); no-ops outside valgrind.
void startInstrumentation() {
    CALLGRIND_START_INSTRUMENTATION;
}

void BM_FramesPlainSdl(benchmark::State& state) {
    ensureBooted();
    PlainSdlScene scene(static_cast<int>(state.range(0)));
    const auto frame = [](void* s) { static_cast<PlainSdlScene*>(s)->frame(); };
    for (int i = 0; i < kWarmUpFrames; ++i) scene.frame();
    startInstrumentation();
    for (auto _ : state) countFrame(frame, &scene);
}

void BM_FramesEngine(benchmark::State& state) {
    RunningGame game(static_cast<int>(state.range(0)));
    const auto frame = [](void*) {
        platform::Lib::runFrame();
        readBackOnePixel();
    };
    for (int i = 0; i < kWarmUpFrames; ++i) frame(nullptr);
    startInstrumentation();
    for (auto _ : state) countFrame(frame, nullptr);
}

// Plain SDL then the engine, size by size; fixed frame counts keep the run short and comparable.
void registerScenes() {
    for (auto [count, frames] : {std::pair{1000, 600}, std::pair{10000, 200}, std::pair{20000, 100}}) {
        benchmark::RegisterBenchmark("SpriteScene/plainSDL", BM_SpritesPlainSdl)
            ->Arg(count)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("SpriteScene/engine", BM_SpritesEngine)
            ->Arg(count)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("SpriteScene/paired", BM_SpritesPaired)
            ->Arg(count)
            ->Iterations(frames)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
}

// ---- making sprites ----------------------------------------------------------------------------------

void BM_CreateSprites(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    RunningGame game(0);
    const auto list = seeds(count);
    for (auto _ : state) {
        auto group = std::make_shared<flixkit::FlxGroup>();
        addSprites(*group, list);
        state.PauseTiming();
        group->destroy();
        group = nullptr;
        state.ResumeTiming();
    }
}

// ---- start-up ------------------------------------------------------------------------------------------

// Runs a program from the folder of this binary (the build folder) to its exit; extraEnv is added
// to its environment.
void runToExit(benchmark::State& state, const std::string& program, std::vector<std::string> args,
               const std::vector<std::string>& extraEnv = {}) {
    for (auto _ : state) {
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        env.insert(env.end(), extraEnv.begin(), extraEnv.end());
        std::vector<char*> envp;
        for (auto& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) {
            state.SkipWithError("cannot start the program");
            return;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the program failed");
            return;
        }
    }
}

std::filesystem::path buildFolder() {
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

// The program from start-up to its first frame and shut-down: `skorvex --headless --frames 1`
// (a headless run that saves no frame renders none), the same with the frame rendered and shown
// (--draw-every-frame), and a window (`skorvex --frames 1`, on the display DISPLAY names).
void startUp(benchmark::State& state, std::vector<std::string> args) {
    const std::string program = (buildFolder() / "skorvex").string();
    if (!std::filesystem::exists(program)) {
        state.SkipWithError("no skorvex binary next to the benchmark");
        return;
    }
    runToExit(state, program, std::move(args));
}
void BM_StartUpToFirstFrame(benchmark::State& state) {
    startUp(state, {"--headless", "--frames", "1"});
}
void BM_StartUpToFirstFrameDrawn(benchmark::State& state) {
    startUp(state, {"--headless", "--frames", "1", "--draw-every-frame"});
}
void BM_StartUpToFirstFrameWindow(benchmark::State& state) {
    startUp(state, {"--frames", "1"});
}

// The floor under them: this binary started again to open the same hidden window and GL renderer
// (or a shown window on DISPLAY), clear, present once and quit, with nothing of the engine.
void BM_StartUpBareSdl(benchmark::State& state) {
    runToExit(state, (buildFolder() / "bench_skorvex").string(), {}, {"SPRITEBENCH_BARE_SDL_START=1"});
}
void BM_StartUpBareSdlWindow(benchmark::State& state) {
    runToExit(state, (buildFolder() / "bench_skorvex").string(), {},
              {"SPRITEBENCH_BARE_SDL_START=1", "SPRITEBENCH_BARE_SDL_WINDOW=1"});
}

// In the child started by BM_StartUpBareSdl: runs before the benchmark library and exits.
const bool bareSdlStart = [] {
    if (!std::getenv("SPRITEBENCH_BARE_SDL_START")) return false;
    const bool window = std::getenv("SPRITEBENCH_BARE_SDL_WINDOW") != nullptr;
    if (!window) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::_Exit(1);
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight,
                                     (window ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN) | SDL_WINDOW_OPENGL);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!r) std::_Exit(1);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    std::_Exit(0);
}();

const bool registered = [] {
    registerScenes();
    // Few frames (SPRITEBENCH_COUNTED_FRAMES, 5 by default): these are for counting instructions
    // (see countedFrame), not for the clock.
    const char* counted = std::getenv("SPRITEBENCH_COUNTED_FRAMES");
    const int frames = std::clamp(counted ? std::atoi(counted) : 5, 1, 1000);
    for (int count : {1000, 10000, 20000}) {
        benchmark::RegisterBenchmark("SpriteFrames/plainSDL", BM_FramesPlainSdl)->Arg(count)->Iterations(frames);
        benchmark::RegisterBenchmark("SpriteFrames/engine", BM_FramesEngine)->Arg(count)->Iterations(frames);
    }
    benchmark::RegisterBenchmark("CreateSprites", BM_CreateSprites)
        ->Arg(10000)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    const auto startUpRow = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    startUpRow("StartUpToFirstFrame/engine", BM_StartUpToFirstFrame);
    startUpRow("StartUpToFirstFrame/bareSDL", BM_StartUpBareSdl);
    startUpRow("StartUpToFirstFrame/engineDrawn", BM_StartUpToFirstFrameDrawn);
    // A window needs a display (scripts/bench under xvfb-run, say).
    if (std::getenv("DISPLAY")) {
        startUpRow("StartUpToFirstFrame/window", BM_StartUpToFirstFrameWindow);
        startUpRow("StartUpToFirstFrame/bareSDLWindow", BM_StartUpBareSdlWindow);
    }
    return true;
}();

} // namespace spritebench
