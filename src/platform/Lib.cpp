/*
 * Runs the SDL platform layer. boot() opens the window and renderer (falling back to software
 * drawing, and in headless runs to the dummy driver), builds the stage and input objects, and
 * stores them in one process-wide Runtime. runFrame() feeds SDL events to the stage, ticks audio,
 * broadcasts enterFrame, renders and keeps to the frame rate, and runLoop() repeats it until quit,
 * turning any exception into exit code 1. create() chains boot, the start continuation, the loop,
 * an optional screenshot and shutdown(). Accessors give neutral values before boot, except those
 * going through rt(), which throw; Runtime.context names the current work for reportError.
 */
#include "platform/Lib.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/PlatformError.h"
#include "platform/Trace.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FocusEvent.h"
#include "platform/input/InputInjector.h"
#include "platform/input/InputTranslator.h"
#include "platform/media/AudioDevice.h"
#include "platform/render/SdlRenderer.h"
#include "platform/text/Font.h"
#include "platform/ui/Mouse.h"

namespace platform {

namespace {

// Holds what setPackage stores; every string is empty until it is called.
struct Package {
    std::string company, file, packageId, version;
};

// Holds everything boot() creates. As the stage's host, it turns display-state requests into SDL
// fullscreen changes.
struct Runtime final : StageHost {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::shared_ptr<Stage> stage;
    std::shared_ptr<Sprite> current;
    std::unique_ptr<InputTranslator> translator;
    std::unique_ptr<InputInjector> injector;
    bool headless = false;
    // The virtual clock: whole frames at the current rate on top of the time before the rate last
    // changed, so that 60 frames at 60 per second are exactly 1000 ms.
    double virtualBase = 0.0;
    int virtualFrames = 0;
    double virtualRate = 60.0;
    // With rate 60, 90 frames give 1500 ms. A change to 30 then rebases to 1500 with 0 frames, and
    // 15 more frames give 1500 + 15 × 1000 / 30 = 2000.
    double virtualMs() const { return virtualBase + virtualFrames * 1000.0 / virtualRate; }
    // Performance-counter ticks at boot, and the tick at which the next frame is due, used by
    // getTimer and the frame pacing.
    Uint64 startCounter = 0;
    Uint64 nextFrame = 0;
    // Incremented at the start of runFrame, so the first frame is 1. The scripted input, the frame
    // limit and error reports use it.
    int frame = 0;
    bool quit = false;
    std::string context = "start-up";

    // NORMAL gives windowed mode (flag 0), and any other state gives desktop fullscreen. A failure
    // is only traced.
    void applyDisplayState(StageDisplayState state) override {
        if (!window) return;
        const Uint32 mode =
            state == StageDisplayState::NORMAL ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (SDL_SetWindowFullscreen(window, mode) != 0)
            trace(std::string("[Lib] cannot change the display state: ") + SDL_GetError());
    }
    void stageLayoutChanged() override {}
};

// These function-local statics are created on first use, so they exist before boot and outlive
// shutdown(); only the Runtime is reset.
std::unique_ptr<Runtime>& runtime() {
    static std::unique_ptr<Runtime> rt;
    return rt;
}

RunOptions& options() {
    static RunOptions o;
    return o;
}

Package& package() {
    static Package p;
    return p;
}

int& exitCodeRef() {
    static int code = 0;
    return code;
}

std::vector<std::function<void()>>& shutdownHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

// Throws before boot() and after shutdown(), when runtime() holds nothing.
Runtime& rt() {
    if (!runtime()) throw PlatformError("The platform has not been started (Lib::create)");
    return *runtime();
}

// Used only to label r.context for error reports; unlisted types read as "event".
const char* eventName(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
        return "keyDown";
    case SDL_KEYUP:
        return "keyUp";
    case SDL_MOUSEMOTION:
        return "mouseMove";
    case SDL_MOUSEBUTTONDOWN:
        return "mouseDown";
    case SDL_MOUSEBUTTONUP:
        return "mouseUp";
    case SDL_MOUSEWHEEL:
        return "mouseWheel";
    case SDL_FINGERDOWN:
        return "touchBegin";
    case SDL_FINGERMOTION:
        return "touchMove";
    case SDL_FINGERUP:
        return "touchEnd";
    case SDL_JOYAXISMOTION:
        return "axisMove";
    case SDL_JOYBUTTONDOWN:
        return "buttonDown";
    case SDL_JOYBUTTONUP:
        return "buttonUp";
    case SDL_JOYHATMOTION:
        return "hatMove";
    case SDL_JOYBALLMOTION:
        return "ballMove";
    case SDL_WINDOWEVENT:
        return "window";
    default:
        return "event";
    }
}

void dispatchOnStage(Runtime& r, Event& e) {
    r.stage->dispatchEvent(e);
}

void windowEvent(Runtime& r, const SDL_WindowEvent& w) {
    // Events for another window ID are ignored.
    if (r.window && w.windowID != SDL_GetWindowID(r.window)) return;
    switch (w.event) {
    // The focus event goes to the stage, then activate is broadcast; focus loss mirrors this with
    // focusOut and deactivate.
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
        r.context = "focusIn";
        FocusEvent focus(FocusEvent::FOCUS_IN, false, false);
        dispatchOnStage(r, focus);
        r.context = "activate";
        Event activate(Event::ACTIVATE);
        EventDispatcher::broadcast(activate, r.stage.get());
        break;
    }
    case SDL_WINDOWEVENT_FOCUS_LOST: {
        r.context = "focusOut";
        FocusEvent focus(FocusEvent::FOCUS_OUT, false, false);
        dispatchOnStage(r, focus);
        r.context = "deactivate";
        Event deactivate(Event::DEACTIVATE);
        EventDispatcher::broadcast(deactivate, r.stage.get());
        break;
    }
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(r.window, &ww, &wh);
        const bool full = (SDL_GetWindowFlags(r.window) & SDL_WINDOW_FULLSCREEN) != 0;
        // When the window has left fullscreen outside the stage's own request, the stage is told
        // it is NORMAL again. A resize event goes out only when windowResized reports a change.
        if (!full && r.stage->get_displayState() != StageDisplayState::NORMAL)
            r.stage->displayStateChanged(StageDisplayState::NORMAL);
        if (r.stage->windowResized(ww, wh)) {
            r.context = "resize";
            Event resize(Event::RESIZE);
            dispatchOnStage(r, resize);
        }
        break;
    }
    case SDL_WINDOWEVENT_LEAVE:
        r.context = "mouseLeave";
        r.translator->mouseLeft();
        break;
    case SDL_WINDOWEVENT_CLOSE:
        r.quit = true;
        break;
    default:
        break;
    }
}

// Drains every pending SDL event. Quit and window events are handled here; all others go to the
// translator, with the context set to the event's name.
void pumpEvents(Runtime& r) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            r.quit = true;
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            windowEvent(r, e.window);
            continue;
        }
        r.context = eventName(e);
        r.translator->handle(e);
    }
}

// Every frame allocates and frees the same large buffers (the renderer's vertices, the GL driver's
// command memory). By default glibc maps big blocks afresh and gives the top of the heap back to
// the system after each frame, so the next frame faults the same pages in again; keeping them is
// far cheaper. Set once per process.
void keepHeapBetweenFrames() {
#if defined(__GLIBC__)
    // The static initializer runs once. Blocks under 32 MiB come from the heap instead of a fresh
    // mapping, and up to 64 MiB of free heap top is kept rather than returned.
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
        return true;
    }();
    (void)done;
#endif
}

void setDriverHint(const char* hint, const char* value) {
    // Override priority lets the hint win over the matching environment variable.
    SDL_SetHintWithPriority(hint, value, SDL_HINT_OVERRIDE);
}

// Opens the window and its renderer; false (with nothing left open) when either fails.
bool openWindow(Runtime& r, int width, int height, int flags, const std::string& title, bool software) {
    // A headless window is hidden and never fullscreen.
    Uint32 windowFlags = r.headless ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (flags & Lib::RESIZABLE) windowFlags |= SDL_WINDOW_RESIZABLE;
    if (flags & Lib::BORDERLESS) windowFlags |= SDL_WINDOW_BORDERLESS;
    if ((flags & Lib::FULLSCREEN) && !r.headless) windowFlags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (!software) windowFlags |= SDL_WINDOW_OPENGL;
    r.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                windowFlags);
    // When an OpenGL window cannot be made, the same window is tried without OpenGL.
    if (!r.window && !software) {
        windowFlags &= ~static_cast<Uint32>(SDL_WINDOW_OPENGL);
        r.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                    height, windowFlags);
    }
    if (!r.window) return false;
    SDL_Renderer* ren = nullptr;
    if (!software) {
        Uint32 rf = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        // Vertical sync is requested only when asked for and not headless.
        if ((flags & Lib::VSYNC) && !r.headless) rf |= SDL_RENDERER_PRESENTVSYNC;
        ren = SDL_CreateRenderer(r.window, -1, rf);
    }
    // Also reached when the accelerated renderer fails, so drawing falls back to software.
    if (!ren) ren = SDL_CreateRenderer(r.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!ren) {
        // The window is destroyed so that a failure leaves nothing open.
        SDL_DestroyWindow(r.window);
        r.window = nullptr;
        return false;
    }
    r.renderer = std::make_unique<SdlRenderer>(ren);
    r.renderer->finishEachFrame(r.headless);
    return true;
}

// Writes to standard error, adding for example "while handling \"render\" in frame 12" once a
// runtime exists; before boot only the first line is written.
void reportError(const std::string& what) {
    const Runtime* r = runtime().get();
    std::cerr << "Error: " << what << "\n";
    if (r) std::cerr << "    while handling \"" << r->context << "\" in frame " << r->frame << "\n";
    std::cerr.flush();
}

} // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageId,
                     const std::string& version) {
    package() = {company, file, packageId, version};
}

const std::string& Lib::company() {
    return package().company;
}
const std::string& Lib::file() {
    return package().file;
}
const std::string& Lib::packageId() {
    return package().packageId;
}
const std::string& Lib::version() {
    return package().version;
}

const RunOptions& Lib::runOptions() {
    return options();
}
void Lib::setRunOptions(RunOptions o) {
    options() = std::move(o);
}

bool Lib::booted() {
    return runtime() != nullptr;
}
std::size_t Lib::textureBytes() {
    return runtime() && runtime()->renderer ? runtime()->renderer->textureBytes() : 0;
}

// Before boot this reads the options, and after boot the flag that boot() copied from them.
bool Lib::headless() {
    return runtime() ? runtime()->headless : options().headless;
}
int Lib::frameCount() {
    return runtime() ? runtime()->frame : 0;
}
bool Lib::quitRequested() {
    return runtime() && runtime()->quit;
}
int Lib::exitCode() {
    return exitCodeRef();
}

std::shared_ptr<Sprite> Lib::current() {
    return runtime() ? runtime()->current : nullptr;
}
Stage* Lib::stage() {
    return runtime() ? runtime()->stage.get() : nullptr;
}
std::string Lib::rendererName() {
    return runtime() && runtime()->renderer ? runtime()->renderer->name() : "";
}
InputInjector& Lib::input() {
    return *rt().injector;
}
SDL_Window* Lib::window() {
    return runtime() ? runtime()->window : nullptr;
}

// Hooks run once, in the order added, at the next shutdown().
void Lib::addShutdownHook(std::function<void()> hook) {
    shutdownHooks().push_back(std::move(hook));
}

// Before boot, milliseconds since the first call here, so that call returns 0. In a headless run,
// the virtual clock. Otherwise counter ticks since boot, scaled: 3 × frequency ticks give 3000.
int Lib::getTimer() {
    const Runtime* r = runtime().get();
    if (!r) {
        static const auto start = std::chrono::steady_clock::now();
        return static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count());
    }
    if (r->headless) return static_cast<int>(r->virtualMs());
    const Uint64 ticks = SDL_GetPerformanceCounter() - r->startCounter;
    return static_cast<int>(ticks * 1000 / SDL_GetPerformanceFrequency());
}

void Lib::exit(int code) {
    // Quitting is not immediate: the current frame finishes, and runLoop checks quit before the
    // next one.
    exitCodeRef() = code;
    if (runtime()) runtime()->quit = true;
}

bool Lib::getURL(const std::string& url, const std::string&) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    const bool web = lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 32 || c == 127; });
    if (!web || !clean) {
        trace("[Lib] getURL refused \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    if (headless()) {
        trace("[Lib] getURL \"" + url + "\" not opened in a headless run");
        return false;
    }
    return SDL_OpenURL(url.c_str()) == 0;
}

bool Lib::setWorkingDirectoryToExecutable() {
    // The SDL base path is freed after use. False when SDL gives no path or the directory change
    // fails.
    char* base = SDL_GetBasePath();
    if (!base) return false;
    std::error_code ec;
    std::filesystem::current_path(std::filesystem::path(base), ec);
    SDL_free(base);
    return !ec;
}

void Lib::showError(const std::string& title, const std::string& message) {
    std::cerr << title << ": " << message << "\n";
    std::cerr.flush();
    // Standard error always gets the message; the message box appears only when not headless.
    if (!headless()) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), message.c_str(), nullptr);
}

void Lib::boot(int width, int height, double frameRate, std::uint32_t color, int flags,
               const std::string& title, const std::shared_ptr<BitmapData>& icon,
               const StageFactory& stageClass) {
    // A second boot shuts down the first, running its hooks, before starting again. The exit code
    // is reset, and width and height are raised to at least 1.
    if (runtime()) shutdown();
    keepHeapBetweenFrames();
    exitCodeRef() = 0;
    Font::installAssetLoader();
    auto r = std::make_unique<Runtime>();
    r->headless = options().headless;
    width = std::max(width, 1);
    height = std::max(height, 1);

    // Drawing is in software unless the HARDWARE flag is given.
    bool software = !(flags & HARDWARE);
    if (r->headless) {
        setDriverHint(SDL_HINT_VIDEODRIVER, "offscreen");
        setDriverHint(SDL_HINT_AUDIODRIVER, "dummy");
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The offscreen window never has the keyboard focus; joystick input must still count.
        setDriverHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }
    const bool videoUp = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    bool opened = videoUp && openWindow(*r, width, height, flags, title, software);
    // In a headless run where the offscreen driver fails, video is restarted on the dummy driver
    // with the software renderer.
    if (!opened && r->headless) {
        // No EGL here: the dummy driver with the software renderer.
        if (videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        setDriverHint(SDL_HINT_VIDEODRIVER, "dummy");
        opened = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0 && openWindow(*r, width, height, flags, title, true);
    }
    if (!opened) {
        // The SDL error is copied before SDL_Quit. The PlatformError then reaches main's guard,
        // which shows it and exits with −1.
        const std::string why = SDL_GetError();
        SDL_Quit();
        throw PlatformError("Cannot open the window: " + why);
    }
    // Missing joysticks are only traced; the boot goes on.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        trace(std::string("[Lib] joysticks are not available: ") + SDL_GetError());
    else
        SDL_JoystickEventState(SDL_ENABLE);
    if (!software && r->renderer->name() == "software")
        trace("[Lib] no accelerated renderer: drawing with the software renderer");
    if (icon && icon->pixels()) {
        // The surface wraps the icon's ARGB pixels with a pitch of 4 bytes per pixel, and is freed
        // right after SDL_SetWindowIcon.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(icon->pixels()),
                                                            icon->width(), icon->height(), 32,
                                                            icon->width() * 4, SDL_PIXELFORMAT_ARGB8888);
        if (s) {
            SDL_SetWindowIcon(r->window, s);
            SDL_FreeSurface(s);
        }
    }
    if (!Mouse::visible()) SDL_ShowCursor(SDL_DISABLE);
    AudioDevice::attach();

    int ww = width, wh = height;
    // The real window size can differ from the request, for example in fullscreen, so the stage is
    // given the actual size.
    SDL_GetWindowSize(r->window, &ww, &wh);
    // A factory that is missing or returns null gives a default Stage.
    r->stage = stageClass ? stageClass(width, height, color, frameRate) : nullptr;
    if (!r->stage) r->stage = std::make_shared<Stage>(width, height, color, frameRate);
    r->stage->windowResized(ww, wh);
    r->stage->setHost(r.get());
    if ((flags & FULLSCREEN) && !r->headless) r->stage->displayStateChanged(StageDisplayState::FULL_SCREEN);
    r->translator = std::make_unique<InputTranslator>(*r->stage);
    r->injector = std::make_unique<InputInjector>(SDL_GetWindowID(r->window));
    r->startCounter = SDL_GetPerformanceCounter();
    r->nextFrame = r->startCounter;
    // The runtime becomes visible to the accessors only once the window, stage and input objects
    // all exist.
    runtime() = std::move(r);

    Runtime& rr = *runtime();
    // The root sprite returned by Lib::current(). Scripted gamepads are then attached as the run
    // options need, and a failed attach is only traced.
    rr.current = std::make_shared<Sprite>();
    rr.stage->addChild(rr.current);
    for (int i = 0; i < options().input.padsNeeded(); ++i)
        if (rr.injector->pads().attach(6, 32, 1) < 0)
            trace(std::string("[Lib] cannot attach a scripted gamepad: ") + SDL_GetError());
}

void Lib::runFrame() {
    Runtime& r = rt();
    ++r.frame;
    // This frame's scripted input is applied before the event pump drains the queue.
    options().input.apply(r.frame, *r.injector);
    pumpEvents(r);
    if (r.headless) {
        const double rate = r.stage->get_frameRate();
        // When the stage rate changes, the virtual clock is rebased so the time already counted
        // stays the same.
        if (rate != r.virtualRate) {
            r.virtualBase = r.virtualMs();
            r.virtualFrames = 0;
            r.virtualRate = rate;
        }
        ++r.virtualFrames;
    }
    r.context = "soundComplete";
    AudioDevice::update();
    r.context = "enterFrame";
    Event enterFrame(Event::ENTER_FRAME);
    EventDispatcher::broadcast(enterFrame, r.stage.get());
    // A headless run that saves only its last frame leaves the others unrendered: rendering reads
    // the display list and changes nothing that the next frame reads, and the saved frame is
    // rendered afresh by captureFrame().
    if (!(r.headless && options().renderOnlySavedFrame)) {
        r.context = "render";
        r.renderer->renderFrame(*r.stage);
        r.renderer->present();
    }
    // A positive frames option ends the run after that frame; pacing is then skipped.
    if (options().frames > 0 && r.frame >= options().frames) r.quit = true;
    if (!r.headless && !r.quit) {
        // Keep to the stage frame rate (vertical sync, when on, paces too).
        const Uint64 freq = SDL_GetPerformanceFrequency();
        // At a frequency of 1e9 and 60 fps, the interval is 16,666,666 ticks. Time left before the
        // due tick is slept in whole milliseconds, and when more than four intervals behind, the
        // schedule restarts from now.
        const auto interval = static_cast<Uint64>(static_cast<double>(freq) / r.stage->get_frameRate());
        r.nextFrame += interval;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < r.nextFrame) {
            SDL_Delay(static_cast<Uint32>((r.nextFrame - now) * 1000 / freq));
        } else if (now - r.nextFrame > 4 * interval) {
            r.nextFrame = now; // far behind (a long frame): do not race to catch up
        }
    }
}

// Each frame runs inside its own try, so the first exception reports its context, sets exit code 1
// and ends the loop.
void Lib::runLoop() {
    while (runtime() && !runtime()->quit) {
        try {
            runFrame();
        } catch (const std::exception& e) {
            reportError(e.what());
            exitCodeRef() = 1;
            if (runtime()) runtime()->quit = true;
        } catch (...) {
            reportError("unknown error");
            exitCodeRef() = 1;
            if (runtime()) runtime()->quit = true;
        }
    }
}

// Renders afresh without presenting and reads the pixels back; throws before boot.
std::shared_ptr<BitmapData> Lib::captureFrame() {
    Runtime& r = rt();
    r.renderer->renderFrame(*r.stage);
    return r.renderer->readPixels();
}

void Lib::shutdown() {
    // The hooks are moved out first, so a hook added while they run waits for a later shutdown.
    // Only std::exception errors from hooks are caught and traced.
    auto hooks = std::move(shutdownHooks());
    shutdownHooks().clear();
    for (auto& h : hooks) {
        try {
            h();
        } catch (const std::exception& e) {
            trace(std::string("[Lib] error while shutting down: ") + e.what());
        }
    }
    // Before boot, only the hooks run. Otherwise the objects are released input first, then the
    // stage after detaching its host, and the renderer before the window, before SDL_Quit.
    if (!runtime()) return;
    Runtime& r = *runtime();
    r.injector.reset();
    r.translator.reset();
    if (r.stage) r.stage->setHost(nullptr);
    r.current.reset();
    r.stage.reset();
    r.renderer.reset();
    if (r.window) SDL_DestroyWindow(r.window);
    r.window = nullptr;
    runtime().reset();
    SDL_Quit();
}

void Lib::create(const std::function<void()>& startContinuation, int width, int height, double frameRate,
                 std::uint32_t color, int flags, const std::string& title,
                 const std::shared_ptr<BitmapData>& icon, const StageFactory& stageClass) {
    // An error thrown by boot() is not caught here and reaches the caller. An error in the
    // continuation sets exit code 1 and shuts down without running the loop.
    boot(width, height, frameRate, color, flags, title, icon, stageClass);
    try {
        runtime()->context = "start continuation";
        if (startContinuation) startContinuation();
    } catch (const std::exception& e) {
        reportError(e.what());
        exitCodeRef() = 1;
        shutdown();
        return;
    } catch (...) {
        // Inside the start continuation the platform owns the error, whatever was thrown.
        reportError("unknown error");
        exitCodeRef() = 1;
        shutdown();
        return;
    }
    runLoop();
    const std::string& shot = options().screenshot;
    // The screenshot is taken only when the loop ended with exit code 0 and the runtime still
    // exists; a failed write or render sets the code to 1. shutdown() runs in every case.
    if (!shot.empty() && exitCodeRef() == 0 && runtime()) {
        try {
            auto frame = captureFrame();
            if (!frame->savePNG(shot)) {
                std::cerr << "Error: cannot write the screenshot \"" << shot << "\"\n";
                exitCodeRef() = 1;
            }
        } catch (const std::exception& e) {
            reportError(e.what());
            exitCodeRef() = 1;
        }
    }
    shutdown();
}

} // namespace platform
