#pragma once
// The engine's root display object: made once by the game's entry class, it owns the current state,
// turns the platform's enter-frame events into update steps of fixed length followed by one draw,
// applies the state switches and game resets requested through FlxG, reacts to the window losing and
// regaining focus, and passes window resizes on to the scale mode, the graphics cache, the state and
// the plugins.
//
// Timing is in whole milliseconds of the platform's timer: each frame adds the time since the
// previous one to an accumulator capped at _maxAccumulation and runs a step while the accumulator
// exceeds _stepMS (strictly), taking _stepMS off each time; then it draws once. At 60 updates and 60
// draws per second (_stepMS 16, cap 32) a frame never runs more than one step.
//
// Requests: FlxG::switchState writes _requestedState (applied at the start of the next update whose
// current state is active and exists), FlxG::resetGame sets _resetGame (applied at the start of the
// next step).
#include <cstdint>
#include <functional>
#include <memory>

#include "flixkit/FlxState.h"
#include "flixkit/Ref.h"
#include "platform/display/Sprite.h"

namespace platform {
class Event;
class EventDispatcher;
class Stage;
} // namespace platform

namespace flixkit {

class FlxSoundTray;

class FlxGame : public platform::Sprite {
public:
    // The millisecond timer the frame loop reads.
    using Timer = std::function<std::int32_t()>;
    // A volume-tray class: a display object made with no arguments (a tray when it is one).
    using SoundTrayClass = std::function<std::shared_ptr<platform::DisplayObject>()>;

    // The platform's millisecond timer by default; tests put a clock of their own here.
    static Timer getTimer;

    // Width × Height in game pixels; InitialState none: a plain FlxState. The frame rates are per
    // second. Not on the stage yet: `create` runs when it is added to the stage.
    explicit FlxGame(std::int32_t GameSizeX = 640, std::int32_t GameSizeY = 480,
                     FlxStateClass InitialState = nullptr, double Zoom = 1, std::int32_t UpdateFramerate = 60,
                     std::int32_t DrawFramerate = 60, bool SkipSplash = false, bool StartFullscreen = false);
    ~FlxGame() override;

    std::string_view className() const override { return "FlxGame"; }

    // Stage frame rate while focus is lost and auto-pause is on.
    std::int32_t focusLostFramerate = 10;
    // The volume tray, made in create; null when the tray class makes no tray.
    std::shared_ptr<FlxSoundTray> soundTray;
    // Timer reading (milliseconds) at the start of the current frame.
    std::int32_t ticks = 0;
    // The next state switch is the first of a game: it ends with gameStart.
    bool _gameJustStarted = false;
    FlxStateClass _initialState;
    // The current state.
    Ref<FlxState> _state;
    // Timer reading of the previous frame.
    std::int32_t _total = 0;
    // Milliseconds not yet consumed by steps.
    std::int32_t _accumulator = 0;
    // Milliseconds between the previous frame and this one.
    std::int32_t _elapsedMS = 0;
    // Written only by FlxG's frame-rate setters.
    std::int32_t _stepMS = 0;
    double _stepSeconds = 0;
    std::int32_t _maxAccumulation = 0;
    bool _lostFocus = false;
    // A focus-gained event has arrived since creation (the first one changes nothing).
    bool _onFocusFiredOnce = false;
    // What the mouse listens on; kept at stage pixels while the game is scaled.
    std::shared_ptr<platform::Sprite> _inputContainer;
    SoundTrayClass _customSoundTray;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    // Differs from _state while a switch is pending.
    Ref<FlxState> _requestedState;
    // A game reset is pending.
    bool _resetGame = false;

    // "addedToStage": stage set-up, the volume tray, the first state and the frame, focus and
    // resize listeners. Without a stage it waits for the next "addedToStage".
    virtual void create(platform::Event* E = nullptr);
    // "focusIn" on the stage.
    virtual void onFocus(platform::Event* E = nullptr);
    // "focusOut" on the stage.
    virtual void onFocusLost(platform::Event* E = nullptr);
    // "resize" on the stage, and called directly when a scale mode is installed.
    virtual void onResize(platform::Event* E = nullptr);
    virtual void resizeGame(std::int32_t Width, std::int32_t Height);
    // "enterFrame" on the stage: zero or more steps, then one draw.
    virtual void onEnterFrame(platform::Event* E = nullptr);
    virtual void resetGame();
    virtual void switchState();
    virtual void gameStart();
    virtual void step();
    virtual void update();
    virtual void updateInput();
    virtual void draw();

private:
    // The root display object's stage (the game's own when the platform has no root).
    platform::Stage* rootStage() const;

    // The stage the game's focus, frame and resize listeners are on.
    std::weak_ptr<platform::EventDispatcher> _listenedStage;
};

} // namespace flixkit
