/*
 * Implements the game root's life cycle and frame loop. The constructor sets the global frame
 * rates and listens for its own "addedToStage". `create` then configures the stage, adds the input
 * container and sound tray, and hooks focus, frame and resize listeners onto the stage,
 * remembering it in `_listenedStage` so the destructor can unhook them. It also runs the first
 * reset and state switch. Each enter-frame measures the elapsed time, runs the pending reset and
 * switch inside `step`/`update`, and draws once. The listener helpers build a listener from the
 * game and the handler name, so a listener built again for removal matches the one that was added.
 */
#include "flixkit/FlxGame.h"

#include <algorithm>
#include <limits>

#include "flixkit/FlxError.h"
#include "flixkit/FlxG.h"
#include "flixkit/plugin/FlxPlugin.h"
#include "flixkit/system/FlxSplash.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/system/frontEnds/VCRFrontEnd.h"
#include "flixkit/system/layer/TileSheetExt.h"
#include "flixkit/system/scaleModes/BaseScaleMode.h"
#include "flixkit/system/ui/FlxSoundTray.h"
#include "flixkit/text/pxText/PxBitmapFont.h"
#include "platform/Lib.h"
#include "platform/Std.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/events/FocusEvent.h"
#include "platform/system/System.h"

namespace flixkit {

namespace {

using platform::Event;
using platform::EventListener;

// The listeners the game registers, each identified by the game and the handler's name so that it
// can be removed again.
EventListener createListener(FlxGame* game) {
    return EventListener(game, "create", [game](Event& e) { game->create(&e); });
}
EventListener onFocusListener(FlxGame* game) {
    return EventListener(game, "onFocus", [game](Event& e) { game->onFocus(&e); });
}
EventListener onFocusLostListener(FlxGame* game) {
    return EventListener(game, "onFocusLost", [game](Event& e) { game->onFocusLost(&e); });
}
EventListener onEnterFrameListener(FlxGame* game) {
    return EventListener(game, "onEnterFrame", [game](Event& e) { game->onEnterFrame(&e); });
}
EventListener onResizeListener(FlxGame* game) {
    return EventListener(game, "onResize", [game](Event& e) { game->onResize(&e); });
}

} // namespace

// The platform reading is narrowed to 32 bits; `onEnterFrame` takes frame differences with
// `platform::Std::wrapSub` rather than a plain subtraction.
FlxGame::Timer FlxGame::getTimer = [] { return static_cast<std::int32_t>(platform::Lib::getTimer()); };

FlxGame::FlxGame(std::int32_t GameSizeX, std::int32_t GameSizeY, FlxStateClass InitialState, double Zoom,
                 std::int32_t UpdateFramerate, std::int32_t DrawFramerate, bool SkipSplash,
                 bool StartFullscreen)
    : _customSoundTray([] { return std::make_shared<FlxSoundTray>(); }) {
    _startFullscreen = StartFullscreen;
    _inputContainer = std::make_shared<platform::Sprite>();

    // No shared_ptr owns the game while it is being constructed: the globals get a non-owning
    // reference, made owning in create (by then the display list holds the game).
    FlxG::init(Ref<FlxGame>(Ref<FlxGame>(), this), GameSizeX, GameSizeY, Zoom);
    // The frame-rate setters fill `_stepMS`, `_stepSeconds` and `_maxAccumulation`, so
    // `_accumulator` can only be seeded after them. Starting it at one step means the first frame
    // runs a step as soon as any positive time has passed (16 > 16 is false, 16 + 1 > 16 is true).
    FlxG::set_updateFramerate(UpdateFramerate);
    FlxG::set_drawFramerate(DrawFramerate);
    _accumulator = _stepMS;

    _skipSplash = SkipSplash;
    // An empty state class falls back to a plain FlxState.
    _initialState = InitialState ? std::move(InitialState) : FlxStateClass::of<FlxState>();

    // Nothing stage-related happens before this event: `create` needs `stage()` to be non-null.
    addEventListener(Event::ADDED_TO_STAGE, createListener(this));
}

FlxGame::~FlxGame() {
    // The stage outlives the game in tests that make several games: leave no listener behind.
    if (const auto stage = _listenedStage.lock()) {
        stage->removeEventListener(platform::FocusEvent::FOCUS_OUT, onFocusLostListener(this));
        stage->removeEventListener(platform::FocusEvent::FOCUS_IN, onFocusListener(this));
        stage->removeEventListener(Event::ENTER_FRAME, onEnterFrameListener(this));
        stage->removeEventListener(Event::RESIZE, onResizeListener(this));
    }
}

// Resize sizes are taken from the platform root's stage when there is one, so they match the
// window even if the game sits elsewhere in the display list.
platform::Stage* FlxGame::rootStage() const {
    const std::shared_ptr<platform::Sprite> root = platform::Lib::current();
    if (root && root->stage()) return root->stage();
    return stage();
}

void FlxGame::create(platform::Event* E) {
    (void)E;
    platform::Stage* gameStage = stage();
    // Without a stage the listener stays registered and `create` is tried again on the next
    // "addedToStage". Once it proceeds, the listener is removed, so re-adding the game does not
    // run set-up twice.
    if (!gameStage) return;
    removeEventListener(Event::ADDED_TO_STAGE, createListener(this));

    // The display list owns the game now; the globals may hold it too.
    if (FlxG::game.get() == this) {
        if (auto self = std::static_pointer_cast<FlxGame>(weak_from_this().lock())) FlxG::game = self;
    }

    // Seeds the previous-frame reading, so the first enter-frame measures time from here and not
    // from zero.
    _total = getTimer();
    FlxG::set_fullscreen(_startFullscreen);

    gameStage->set_scaleMode(platform::StageScaleMode::NO_SCALE);
    gameStage->set_align(platform::StageAlign::TOP_LEFT);
    gameStage->set_frameRate(FlxG::drawFramerate);

    addChild(_inputContainer);

    // A factory result that is not an FlxSoundTray is dropped; `soundTray` stays null and nothing
    // is added.
    std::shared_ptr<platform::DisplayObject> tray = _customSoundTray ? _customSoundTray() : nullptr;
    soundTray = std::dynamic_pointer_cast<FlxSoundTray>(tray);
    if (soundTray) addChild(soundTray);

    // Remembered weakly so the destructor can remove the four stage listeners without keeping the
    // stage alive.
    _listenedStage = gameStage->weak_from_this();
    gameStage->addEventListener(platform::FocusEvent::FOCUS_OUT, onFocusLostListener(this));
    gameStage->addEventListener(platform::FocusEvent::FOCUS_IN, onFocusListener(this));

    // `resetGame` only chooses `_requestedState`; `switchState` then creates it. Both run before
    // the enter-frame listener exists, so the first frame already has a state.
    resetGame();
    switchState();

    gameStage->addEventListener(Event::ENTER_FRAME, onEnterFrameListener(this));
    gameStage->addEventListener(Event::RESIZE, onResizeListener(this));

    // The first sizing is done directly, since no resize event has been seen yet.
    platform::Stage* root = rootStage();
    resizeGame(root->stageWidth(), root->stageHeight());
}

void FlxGame::onFocus(platform::Event* E) {
    (void)E;
    // The first focus-in after creation only sets the flag and changes nothing.
    if (!_onFocusFiredOnce) {
        _onFocusFiredOnce = true;
        return;
    }
    _lostFocus = false;
    FlxG::signals->focusGained->dispatch();

    // Without auto-pause the state is told about focus changes. With auto-pause the stage frame
    // rate, sound and input are restored instead, and the state is not notified.
    if (!FlxG::autoPause) {
        if (const Ref<FlxState> state = _state) state->onFocus();
        return;
    }
    if (platform::Stage* gameStage = stage()) gameStage->set_frameRate(FlxG::drawFramerate);
    FlxG::sound->onFocus();
    FlxG::inputs->onFocus();
}

void FlxGame::onFocusLost(platform::Event* E) {
    (void)E;
    _lostFocus = true;
    FlxG::signals->focusLost->dispatch();

    if (!FlxG::autoPause) {
        if (const Ref<FlxState> state = _state) state->onFocusLost();
        return;
    }
    // With auto-pause the stage drops to `focusLostFramerate` (10 by default). `onEnterFrame`
    // returns early while `_lostFocus` is set, so no steps or draws run until focus returns.
    if (platform::Stage* gameStage = stage()) gameStage->set_frameRate(focusLostFramerate);
    FlxG::sound->onFocusLost();
    FlxG::inputs->onFocusLost();
}

void FlxGame::onResize(platform::Event* E) {
    (void)E;
    platform::Stage* root = rootStage();
    if (!root) return;
    const std::int32_t width = root->stageWidth();
    const std::int32_t height = root->stageHeight();

    // The graphics cache hears of the resize first, then the state, the plugins and the signal's
    // listeners; the game's own scaling comes last.
    FlxG::bitmap->onContext();
    if (const Ref<FlxState> state = _state) state->onResize(width, height);
    FlxG::plugins->onResize(width, height);
    FlxG::signals->gameResized->dispatch(width, height);

    resizeGame(width, height);
}

void FlxGame::resizeGame(std::int32_t Width, std::int32_t Height) {
    // `scaleX`/`scaleY` are read after the scale mode has measured, so the inverse matches the
    // scale in force. Example: a game scale of 2 gives the input container 0.5.
    if (FlxG::_scaleMode) FlxG::_scaleMode->onMeasure(Width, Height);
    if (soundTray) soundTray->screenCenter();
    // The input container keeps stage pixels while the game is scaled.
    _inputContainer->scaleX = 1 / scaleX;
    _inputContainer->scaleY = 1 / scaleY;
}

void FlxGame::onEnterFrame(platform::Event* E) {
    (void)E;
    ticks = getTimer();
    // Milliseconds since the previous frame, taken with the wrap-aware subtraction so a timer that
    // wraps past the 32-bit range still yields a small positive difference.
    _elapsedMS = platform::Std::wrapSub(ticks, _total);
    _total = ticks;

    // The tray keeps animating even when the game is paused by lost focus or the VCR, since this
    // runs before either early return.
    if (soundTray && soundTray->active) soundTray->update(_elapsedMS);

    if (_lostFocus && FlxG::autoPause) return;

    // With the VCR paused, a requested step lets exactly one frame through and clears the request.
    // Otherwise the frame is skipped unless a state switch is pending, so a switch still gets
    // applied while paused.
    if (FlxG::vcr && FlxG::vcr->paused) {
        if (FlxG::vcr->stepRequested)
            FlxG::vcr->stepRequested = false;
        else if (_state == _requestedState)
            return;
    }

    if (FlxG::fixedTimestep) {
        // Widened: a huge frame time (a clock jump) must not overflow before the cap applies.
        std::int64_t accumulator = static_cast<std::int64_t>(_accumulator) + _elapsedMS;
        // Example with `_stepMS` 16 and cap 32: the accumulator is 16, a 40 ms frame gives 56,
        // capped to 32. One step leaves 16, and 16 > 16 stops the loop, so only one step runs.
        if (accumulator > _maxAccumulation) accumulator = _maxAccumulation;
        // A hugely negative frame time is clamped at the bottom too, so the narrowing back to 32
        // bits cannot wrap.
        accumulator = std::max<std::int64_t>(accumulator, std::numeric_limits<std::int32_t>::min());
        _accumulator = static_cast<std::int32_t>(accumulator);
        while (_accumulator > _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        // Without a fixed timestep each frame runs exactly one step, and `update` derives the step
        // length from `_elapsedMS`.
        step();
    }

    // One draw per frame, whether zero, one or several steps ran.
    draw();
}

void FlxGame::resetGame() {
    FlxG::signals->gameReset->dispatch();

    // On the first reset without `SkipSplash`, the splash becomes the requested state and the
    // initial state is parked in `FlxSplash::nextState`. Later resets create the initial state
    // directly. `_gameJustStarted` is set only when no splash is involved.
    if (_skipSplash || FlxSplash::nextState) {
        _requestedState = _initialState.createInstance();
        if (!FlxSplash::nextState) _gameJustStarted = true;
    } else {
        FlxSplash::nextState = _initialState;
        _requestedState = std::make_shared<FlxSplash>();
        _skipSplash = true;
    }

    // Global reset after the next state is chosen; the state itself is created later by
    // `switchState`.
    FlxG::reset();
}

void FlxGame::switchState() {
    // Calling this with nothing requested throws FlxError rather than leaving the game without a
    // state.
    if (!_requestedState) throw FlxError("FlxGame.switchState: there is no state to switch to");

    // Fonts, cached bitmaps, cameras, input, sounds and plugins are all reset before the old state
    // is destroyed. Listeners of `stateSwitched` therefore still see the old state in place.
    PxBitmapFont::clearStorage();
    FlxG::bitmap->clearCache();
    FlxG::cameras->reset();
    FlxG::inputs->reset();
    FlxG::sound->destroy();
    FlxG::plugins->onStateSwitch();
    FlxG::signals->stateSwitched->dispatch();

    if (_state) _state->destroy();
    // What the old state held is free now: the allocator gives it back before the new state takes
    // its own, so memory freed by one screen is not kept from screen to screen.
    platform::System::releaseFreeMemory();

    // The local Ref keeps the new state alive through `create`, even if `_state` is reassigned
    // while it runs.
    _state = _requestedState;
    const Ref<FlxState> state = _state;
    state->create();

    // `gameStarted` fires once, after the first state has been created, and the flag is cleared.
    if (_gameJustStarted) gameStart();
}

void FlxGame::gameStart() {
    FlxG::signals->gameStarted->dispatch();
    _gameJustStarted = false;
}

void FlxGame::step() {
    // A reset requested through FlxG is applied before the update, so its newly chosen state is
    // switched to in the same step.
    if (_resetGame) {
        resetGame();
        _resetGame = false;
    }
    update();
}

void FlxGame::update() {
    // An inactive or non-existing state stops the whole update, including any pending state
    // switch.
    if (!_state || !_state->active || !_state->exists) return;

    if (_state != _requestedState) switchState();

    FlxG::signals->preUpdate->dispatch();

    if (FlxG::fixedTimestep) {
        // Fixed steps all report the same length. Variable steps use the real frame time: 50 ms at
        // timeScale 1 gives 0.05 s, and a longer frame is capped at `timeScale * maxElapsed`.
        FlxG::elapsed = _stepSeconds * FlxG::timeScale;
    } else {
        FlxG::elapsed = FlxG::timeScale * (_elapsedMS / 1000.0);
        const double longest = FlxG::timeScale * FlxG::maxElapsed;
        if (FlxG::elapsed > longest) FlxG::elapsed = longest;
    }

    // Input, sound and plugins update before the state, so the state sees this step's input.
    updateInput();
    FlxG::sound->update();

    FlxG::plugins->update();

    const Ref<FlxState> state = _state;
    state->tryUpdate();

    FlxG::cameras->update();

    FlxG::signals->postUpdate->dispatch();
    // Swipes are cleared at the end, so each one is visible for one update only.
    FlxG::swipes.clear();
}

void FlxGame::updateInput() {
    FlxG::inputs->update();
}

void FlxGame::draw() {
    // An invisible or non-existing state skips the draw, signals included.
    if (!_state || !_state->visible || !_state->exists) return;

    FlxG::signals->preDraw->dispatch();
    // The draw-call counter counts one frame's draws.
    TileSheetExt::_DRAWCALLS = 0;
    // Cameras are locked around the plugins' and the state's drawing, then rendered and unlocked.
    // Plugins draw before the state.
    FlxG::cameras->lock();

    FlxG::plugins->draw();

    const Ref<FlxState> state = _state;
    state->draw();

    FlxG::cameras->render();
    FlxG::cameras->unlock();

    FlxG::signals->postDraw->dispatch();
}

} // namespace flixkit
