#pragma once
// The engine's process-wide globals: the game object, the game's size, the step timing, the world
// bounds of collision tests, the default camera, the input managers and the front ends, and the
// entry points game code calls (state switches and resets, overlap and collision tests, frame rates,
// full screen, the scale mode, opening a web page).
//
// The statics get their start-up values when the program's statics are initialised, in declaration
// order (the point and rectangle pools are constant-initialised before them); init() runs once from
// the game object's constructor and reset() at every game reset. resetStatics() puts everything back
// to the start-up values for tests.
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"
#include "flixkit/system/FlxVersion.h"

namespace platform {
class Stage;
} // namespace platform

namespace flixkit {

class BaseScaleMode;
class BitmapLogFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class FlxBasic;
class FlxCamera;
class FlxGamepadManager;
class FlxKeyboard;
class FlxMouse;
class FlxObject;
class FlxSave;
class FlxSprite;
class FlxSwipe;
class FlxTouchManager;
class InputFrontEnd;
class LogFrontEnd;
class PluginFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;
class VCRFrontEnd;
class WatchFrontEnd;
class BitmapFrontEnd;
class FlxRect;
class CameraFrontEnd;
class FlxGame;

class FlxG {
public:
    // The two objects of an overlapping pair.
    using NotifyCallback = std::function<void(const Ref<FlxObject>&, const Ref<FlxObject>&)>;
    // Decides whether an overlapping pair counts.
    using ProcessCallback = std::function<bool(const Ref<FlxObject>&, const Ref<FlxObject>&)>;

    // Losing window focus freezes the frame loop.
    static bool autoPause;
    // Steps of fixed length; otherwise one step per frame of the measured length.
    static bool fixedTimestep;
    // Multiplier of elapsed.
    static double timeScale;
    // Subdivision depth of the quad tree of overlap tests.
    static std::int32_t worldDivisions;
    // The default camera.
    static Ref<FlxCamera> camera;
    static FlxVersion VERSION;
    // Draw frames per second, written by set_drawFramerate.
    static std::int32_t drawFramerate;
    // Seconds the current step advances.
    static double elapsed;
    // Upper bound of a variable step in seconds (multiplied by timeScale).
    static double maxElapsed;
    // Game size in game pixels.
    static std::int32_t width;
    static std::int32_t height;
    // Full-screen display, written by set_fullscreen.
    static bool fullscreen;
    // Area covered by overlap and collision tests.
    static Ref<FlxRect> worldBounds;
    // The engine's save slot, bound to "flixkit" by init.
    static Ref<FlxSave> save;
    // Written through set_mouse.
    static Ref<FlxMouse> mouse;
    static Ref<FlxTouchManager> touches;
    // The swipes of the current step; emptied after every update.
    static std::vector<Ref<FlxSwipe>> swipes;
    static Ref<FlxKeyboard> keys;
    static Ref<FlxGamepadManager> gamepads;
    static Ref<InputFrontEnd> inputs;
    static Ref<ConsoleFrontEnd> console;
    static Ref<LogFrontEnd> log;
    static Ref<BitmapLogFrontEnd> bitmapLog;
    static Ref<WatchFrontEnd> watch;
    static Ref<DebuggerFrontEnd> debugger;
    static Ref<VCRFrontEnd> vcr;
    // The graphics cache.
    static Ref<BitmapFrontEnd> bitmap;
    // The camera list and the per-frame camera calls.
    static Ref<CameraFrontEnd> cameras;
    // The game object: the root display object the cameras are shown in (null in headless tests).
    static Ref<FlxGame> game;
    static Ref<PluginFrontEnd> plugins;
    static Ref<SoundFrontEnd> sound;
    static Ref<SignalFrontEnd> signals;
    // The active scale mode; install another through set_scaleMode.
    static Ref<BaseScaleMode> _scaleMode;

    // Called once, by the game object's constructor: the game, its size, the cameras' default zoom,
    // the first measurement of the stage, the input managers, the save slot and the sound settings.
    static void init(const Ref<FlxGame>& Game, std::int32_t Width, std::int32_t Height, double Zoom);
    // Every game reset: caches cleared, random generator reseeded, engine defaults restored.
    static void reset();
    // Takes effect at the next update. A null state is refused with an error.
    static void switchState(const Ref<FlxState>& State);
    // As above; also records State's class (when it can be made with no arguments) for resetState.
    template <class T>
    requires(std::is_base_of_v<FlxState, T> &&
             !std::is_same_v<FlxState, T>) static void switchState(const Ref<T>& State) {
        if constexpr (std::is_default_constructible_v<T>) {
            if (State) {
                const FlxState& state = *State;
                if (typeid(state) == typeid(T)) FlxStateClass::of<T>();
            }
        }
        switchState(Ref<FlxState>(State));
    }
    // Switches to a new instance of the current state's class. The class must be known: named
    // through FlxStateClass::of, or the static type of an earlier switchState.
    static void resetState();
    // Takes effect at the start of the next step.
    static void resetGame();
    // Re-measures the stage through the scale mode; the volume tray and input container stay.
    static void resizeGame(std::int32_t Width, std::int32_t Height);
    // Tests the first object or group (null: the whole current state) against the second (null or
    // the same: the first against itself) over the world bounds. True when a pair overlapped and,
    // with a process callback, that callback answered true for it.
    static bool overlap(const Ref<FlxBasic>& ObjectOrGroup1 = nullptr,
                        const Ref<FlxBasic>& ObjectOrGroup2 = nullptr, const NotifyCallback& Notify = nullptr,
                        const ProcessCallback& Process = nullptr);
    // overlap with the separation as process callback.
    static bool collide(const Ref<FlxBasic>& ObjectOrGroup1 = nullptr,
                        const Ref<FlxBasic>& ObjectOrGroup2 = nullptr,
                        const NotifyCallback& Notify = nullptr);
    // The pixel-exact test of the two sprites as Camera (null: the default camera) shows them.
    static bool pixelPerfectOverlap(const Ref<FlxSprite>& Sprite1, const Ref<FlxSprite>& Sprite2,
                                    std::int32_t AlphaTolerance = 255,
                                    const Ref<FlxCamera>& Camera = nullptr);
    // Opens the address ("http://" put in front when it has no http or https scheme).
    static void openURL(const std::string& URL, const std::string& Target = "_blank");
    // Installs the mode and measures the stage with it at once.
    static Ref<BaseScaleMode> set_scaleMode(const Ref<BaseScaleMode>& ScaleMode);
    static Ref<BaseScaleMode> get_scaleMode() { return _scaleMode; }
    // The mouse in use afterwards: the old one when the input front end refuses the replacement.
    static Ref<FlxMouse> set_mouse(const Ref<FlxMouse>& NewMouse);
    // 1000 / the step length in whole milliseconds (62 at 60 updates per second).
    static std::int32_t get_updateFramerate();
    static std::int32_t set_updateFramerate(std::int32_t Framerate);
    static std::int32_t set_drawFramerate(std::int32_t Framerate);
    static bool set_fullscreen(bool Value);
    // The stage of the root display object; null before the platform has one.
    static platform::Stage* get_stage();
    // The current state.
    static Ref<FlxState> get_state();

    // Start-up values for tests: fresh front ends, no game, default timing and bounds.
    static void resetStatics();
};

} // namespace flixkit
