/*
 * Defines FlxG's statics with their start-up values and the engine-wide operations built on them.
 * init wires the game, its size and the input managers into the front ends; reset restores the
 * per-game defaults. The state, collision and frame-rate calls forward to the game object, the
 * quad tree and the stage. Many operations do nothing, or return a fallback, when no game is set,
 * so tests can run headless. resetStatics rebuilds every static to the same values as the
 * initialisers below.
 */
#include "flixkit/FlxG.h"

#include <algorithm>
#include <cstdlib>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxObject.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/input/touch/FlxTouchManager.h"
#include "flixkit/system/FlxQuadTree.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/BitmapLogFrontEnd.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/ConsoleFrontEnd.h"
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/frontEnds/LogFrontEnd.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/system/frontEnds/VCRFrontEnd.h"
#include "flixkit/system/frontEnds/WatchFrontEnd.h"
#include "flixkit/system/scaleModes/RatioScaleMode.h"
#include "flixkit/effects/FlxFlicker.h"
#include "flixkit/text/pxText/PxBitmapFont.h"
#include "flixkit/util/FlxCollision.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/util/FlxSave.h"
#include "flixkit/util/FlxStringUtil.h"
#include "platform/Lib.h"
#include "platform/Std.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace flixkit {

// Defined in the order the statics are initialised at start-up.
double FlxG::timeScale = 1.0;
bool FlxG::autoPause = true;
bool FlxG::fixedTimestep = true;
std::int32_t FlxG::worldDivisions = 6;
Ref<FlxCamera> FlxG::camera;
FlxVersion FlxG::VERSION(3, 3, 12, "");
std::int32_t FlxG::drawFramerate = 0;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
std::int32_t FlxG::width = 0;
std::int32_t FlxG::height = 0;
bool FlxG::fullscreen = false;
// FlxRect::get draws from the rectangle pool, which is constant-initialised before these statics,
// so it can be used here; reset later replaces the zero size with the game's size plus a margin.
Ref<FlxRect> FlxG::worldBounds = FlxRect::get(0, 0, 0, 0);
Ref<FlxSave> FlxG::save = std::make_shared<FlxSave>();
Ref<FlxMouse> FlxG::mouse;
Ref<FlxTouchManager> FlxG::touches;
std::vector<Ref<FlxSwipe>> FlxG::swipes;
Ref<FlxKeyboard> FlxG::keys;
Ref<FlxGamepadManager> FlxG::gamepads;
Ref<InputFrontEnd> FlxG::inputs = std::make_shared<InputFrontEnd>();
Ref<ConsoleFrontEnd> FlxG::console = std::make_shared<ConsoleFrontEnd>();
Ref<LogFrontEnd> FlxG::log = std::make_shared<LogFrontEnd>();
Ref<BitmapLogFrontEnd> FlxG::bitmapLog = std::make_shared<BitmapLogFrontEnd>();
Ref<WatchFrontEnd> FlxG::watch = std::make_shared<WatchFrontEnd>();
Ref<DebuggerFrontEnd> FlxG::debugger = std::make_shared<DebuggerFrontEnd>();
Ref<VCRFrontEnd> FlxG::vcr = std::make_shared<VCRFrontEnd>();
Ref<BitmapFrontEnd> FlxG::bitmap = std::make_shared<BitmapFrontEnd>();
// Made after FlxCamera's statics are constant-initialised; it points FlxCamera::defaultCameras at
// its list.
Ref<CameraFrontEnd> FlxG::cameras = std::make_shared<CameraFrontEnd>();
Ref<FlxGame> FlxG::game;
Ref<PluginFrontEnd> FlxG::plugins = std::make_shared<PluginFrontEnd>();
Ref<SoundFrontEnd> FlxG::sound = std::make_shared<SoundFrontEnd>();
Ref<SignalFrontEnd> FlxG::signals = std::make_shared<SignalFrontEnd>();
Ref<BaseScaleMode> FlxG::_scaleMode = std::make_shared<RatioScaleMode>();

namespace {

// Debug text rounds reals to the debugger's precision.
std::int32_t debuggerPrecision() {
    // Until a debugger front end exists, debug text falls back to 3 digits of precision.
    return FlxG::debugger ? FlxG::debugger->precision : 3;
}

// The comma expression stores the hook during static initialisation and yields true, so the hook
// is in place before any debug text is formatted; the flag only exists to run that assignment.
[[maybe_unused]] const bool debuggerPrecisionHooked =
    (FlxStringUtil::debuggerPrecision = &debuggerPrecision, true);

// Negative values take the wrapNeg branch; zero and positive values pass through unchanged.
std::int32_t magnitude(std::int32_t value) {
    return value < 0 ? platform::Std::wrapNeg(value) : value;
}

} // namespace

void FlxG::init(const Ref<FlxGame>& Game, std::int32_t Width, std::int32_t Height, double Zoom) {
    game = Game;
    // Negative Width and Height go through magnitude before they are stored.
    width = magnitude(Width);
    height = magnitude(Height);
    FlxCamera::defaultZoom = Zoom;

    // No camera exists yet: the scale mode measures with the default zoom.
    if (platform::Stage* stage = get_stage(); stage && _scaleMode)
        _scaleMode->onMeasure(stage->stageWidth(), stage->stageHeight());

    keys = inputs->add(std::make_shared<FlxKeyboard>());
    // Without a game the mouse gets a null input container.
    set_mouse(inputs->add(std::make_shared<FlxMouse>(Game ? Game->_inputContainer : nullptr)));
    touches = inputs->add(std::make_shared<FlxTouchManager>());
    gamepads = inputs->add(std::make_shared<FlxGamepadManager>());

    save->bind("flixkit");
    sound->loadSavedPrefs();
}

void FlxG::reset() {
    PxBitmapFont::clearStorage();
    // A run started with a fixed seed is reproducible: every reset starts from that seed.
    if (const auto& seed = platform::Lib::runOptions().seed)
        FlxRandom::set_globalSeed(*seed);
    else
        FlxRandom::resetGlobalSeed();
    bitmap->clearCache();
    inputs->reset();
    sound->destroy(true);

    timeScale = 1.0;
    autoPause = true;
    elapsed = 0;
    fixedTimestep = true;
    maxElapsed = 0.1;

    // With a 640 × 480 game this gives (-10, -10, 660, 500): a 10-pixel margin on every side, so
    // objects just past the screen edge still take part in overlap tests.
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

void FlxG::switchState(const Ref<FlxState>& State) {
    // A null state throws at once instead of reaching the game; without a game, a valid request is
    // dropped.
    if (!State) throw FlxError("FlxG.switchState: there is no state to switch to");
    if (game) game->_requestedState = State;
}

void FlxG::resetState() {
    const Ref<FlxState> current = get_state();
    // No current state, which includes having no game, leaves nothing to restart.
    if (!current) return;
    const FlxStateClass cls = FlxStateClass::classOf(*current);
    Ref<FlxState> fresh = cls.createInstance();
    // A class that cannot be instantiated is reported as an error naming the current state's
    // class.
    if (!fresh)
        throw FlxError("FlxG.resetState: the class of the current state (" +
                       std::string(current->className()) + ") cannot be made again");
    // game cannot be null here, because get_state only returns a state when a game is set.
    game->_requestedState = fresh;
}

void FlxG::resetGame() {
    if (game) game->_resetGame = true;
}

void FlxG::resizeGame(std::int32_t Width, std::int32_t Height) {
    // Only the scale mode sees the new size; without a scale mode nothing happens.
    if (_scaleMode) _scaleMode->onMeasure(Width, Height);
}

bool FlxG::overlap(const Ref<FlxBasic>& ObjectOrGroup1, const Ref<FlxBasic>& ObjectOrGroup2,
                   const NotifyCallback& Notify, const ProcessCallback& Process) {
    Ref<FlxBasic> first = ObjectOrGroup1;
    // A null first argument means the whole current state; without a state there is nothing to
    // test, and the result is false.
    if (!first) first = get_state();
    if (!first) return false;
    Ref<FlxBasic> second = ObjectOrGroup2;
    // Passing the same object twice is the same as passing null: the first argument's members are
    // tested against each other.
    if (second == first) second = nullptr;

    // The tree's subdivision depth comes from the static divisions, so worldDivisions is copied
    // there before the tree is taken.
    FlxQuadTree::divisions = worldDivisions;
    const Ref<FlxQuadTree> quadTree =
        FlxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
    quadTree->load(first, second, Notify, Process);
    const bool result = quadTree->execute();
    // The tree only lives for this call; destroy runs after execute has produced the result.
    quadTree->destroy();
    return result;
}

bool FlxG::collide(const Ref<FlxBasic>& ObjectOrGroup1, const Ref<FlxBasic>& ObjectOrGroup2,
                   const NotifyCallback& Notify) {
    // separate acts as the process callback, so a pair counts only when separate returns true for
    // it.
    return overlap(ObjectOrGroup1, ObjectOrGroup2, Notify, &FlxObject::separate);
}

bool FlxG::pixelPerfectOverlap(const Ref<FlxSprite>& Sprite1, const Ref<FlxSprite>& Sprite2,
                               std::int32_t AlphaTolerance, const Ref<FlxCamera>& Camera) {
    return FlxCollision::pixelPerfectCheck(Sprite1, Sprite2, AlphaTolerance, Camera);
}

void FlxG::openURL(const std::string& URL, const std::string& Target) {
    const bool hasScheme = URL.rfind("http://", 0) == 0 || URL.rfind("https://", 0) == 0;
    platform::Lib::getURL(hasScheme ? URL : "http://" + URL, Target);
}

Ref<BaseScaleMode> FlxG::set_scaleMode(const Ref<BaseScaleMode>& ScaleMode) {
    _scaleMode = ScaleMode;
    // Without a game the mode is stored, but the stage is not measured again.
    if (game) game->onResize();
    return ScaleMode;
}

Ref<FlxMouse> FlxG::set_mouse(const Ref<FlxMouse>& NewMouse) {
    if (!mouse) {
        // The first mouse is simply added; later ones replace the current one in the input front
        // end.
        mouse = inputs->add(NewMouse);
        return mouse;
    }
    const Ref<FlxMouse> replaced = inputs->replace(mouse, NewMouse);
    // A refused replacement keeps the current mouse, and the caller gets that mouse back.
    if (!replaced) return mouse;
    const Ref<FlxMouse> old = mouse;
    mouse = replaced;
    // The old mouse is destroyed only after mouse points at the replacement.
    old->destroy();
    return NewMouse;
}

std::int32_t FlxG::get_updateFramerate() {
    // A zero step length would divide by zero, so it reports 0, the same as with no game.
    if (!game || game->_stepMS == 0) return 0;
    // Integer division: a 16 ms step gives 1000 / 16 = 62.
    return 1000 / game->_stepMS;
}

std::int32_t FlxG::set_updateFramerate(std::int32_t Framerate) {
    if (!game) return Framerate;
    // At least one millisecond: a step of 0 ms would make the frame loop step forever.
    game->_stepMS = std::max(1, magnitude(platform::Std::toInt(1000.0 / Framerate)));
    // _stepSeconds is kept in step with _stepMS: 16 ms gives 0.016 s.
    game->_stepSeconds = game->_stepMS / 1000.0;
    // The accumulation cap is raised to at least one step length.
    if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    return Framerate;
}

std::int32_t FlxG::set_drawFramerate(std::int32_t Framerate) {
    // Stored before the game check, so the rate is recorded in headless runs too.
    drawFramerate = magnitude(Framerate);
    if (!game) return Framerate;
    if (platform::Stage* stage = game->stage()) stage->set_frameRate(drawFramerate);
    // The cap is two draw frames in milliseconds, less one: at 60 frames per second, 2000.0 / 60 ≈
    // 33.3 goes through toInt, then wrapSub takes 1 off.
    game->_maxAccumulation = platform::Std::wrapSub(platform::Std::toInt(2000.0 / drawFramerate), 1);
    if (game->_maxAccumulation < game->_stepMS) game->_maxAccumulation = game->_stepMS;
    return Framerate;
}

bool FlxG::set_fullscreen(bool Value) {
    // Without a stage only the flag changes.
    if (platform::Stage* stage = get_stage())
        stage->set_displayState(Value ? platform::StageDisplayState::FULL_SCREEN
                                      : platform::StageDisplayState::NORMAL);
    fullscreen = Value;
    return Value;
}

platform::Stage* FlxG::get_stage() {
    // Lib::current is the platform's root display object; when it has a stage, that stage wins
    // over the game's.
    const std::shared_ptr<platform::Sprite> root = platform::Lib::current();
    if (root && root->stage()) return root->stage();
    // Without the platform's root (a game run by hand in tests): the game's own stage.
    return game ? game->stage() : nullptr;
}

Ref<FlxState> FlxG::get_state() {
    return game ? game->_state : nullptr;
}

// Mirrors the initialisers above, value for value.
void FlxG::resetStatics() {
    timeScale = 1.0;
    autoPause = true;
    fixedTimestep = true;
    worldDivisions = 6;
    camera = nullptr;
    VERSION = FlxVersion(3, 3, 12, "");
    game = nullptr;
    drawFramerate = 0;
    elapsed = 0;
    maxElapsed = 0.1;
    width = 0;
    height = 0;
    fullscreen = false;
    worldBounds = FlxRect::get(0, 0, 0, 0);
    save = std::make_shared<FlxSave>();
    mouse = nullptr;
    touches = nullptr;
    swipes.clear();
    keys = nullptr;
    gamepads = nullptr;
    inputs = std::make_shared<InputFrontEnd>();
    console = std::make_shared<ConsoleFrontEnd>();
    log = std::make_shared<LogFrontEnd>();
    bitmapLog = std::make_shared<BitmapLogFrontEnd>();
    watch = std::make_shared<WatchFrontEnd>();
    debugger = std::make_shared<DebuggerFrontEnd>();
    vcr = std::make_shared<VCRFrontEnd>();
    bitmap = std::make_shared<BitmapFrontEnd>();
    // The camera front end is recreated before FlxCamera::resetStatics runs, so the camera's
    // default list can point at this new front end's list.
    cameras = std::make_shared<CameraFrontEnd>();
    plugins = std::make_shared<PluginFrontEnd>();
    sound = std::make_shared<SoundFrontEnd>();
    signals = std::make_shared<SignalFrontEnd>();
    _scaleMode = std::make_shared<RatioScaleMode>();
    FlxStringUtil::debuggerPrecision = &debuggerPrecision;
    FlxCamera::resetStatics();
    FlxFlicker::resetStatics();
}

} // namespace flixkit
