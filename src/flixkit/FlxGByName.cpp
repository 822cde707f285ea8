// FlxG's statics and operations by name: every static reads (and, where it is writable, writes
// through its setter), every operation is callable with a Dynamic argument list. Callbacks arrive
// as DynamicFunction values.
#include <memory>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/FlxGame.h"
#include "flixkit/FlxObject.h"
#include "flixkit/FlxSprite.h"
#include "flixkit/StaticClass.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/input/touch/FlxTouchManager.h"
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
#include "flixkit/system/scaleModes/BaseScaleMode.h"
#include "flixkit/system/ui/FlxSoundTray.h"
#include "flixkit/util/FlxRect.h"
#include "flixkit/util/FlxSave.h"
#include "platform/display/Stage.h"

namespace flixkit {

namespace {

using Args = std::vector<Dynamic>;

// A static variable: reads it, writes it directly.
template <class T> void variable(StaticClass& c, std::string_view name, T& value) {
    // Captures the static by reference, which stays valid for the program's life; the object
    // argument is ignored because these are statics. Writes convert with fromDynamic and store
    // directly, with no setter involved.
    c.property(
        name, [&value](const Reflectable&) { return toDynamic<T>(value); },
        [&value](Reflectable&, const Dynamic& v) { value = fromDynamic<T>(v); });
}

// A static read as it is and written through its setter.
template <class T, class Set> void variable(StaticClass& c, std::string_view name, T& value, Set set) {
    // Reads still come straight from the variable; only writes go through set. The next read
    // therefore shows whatever the setter stored, for example set_drawFramerate's magnitude.
    c.property(
        name, [&value](const Reflectable&) { return toDynamic<T>(value); },
        [set](Reflectable&, const Dynamic& v) { set(fromDynamic<T>(v)); });
}

template <class T> void readOnly(StaticClass& c, std::string_view name, T get) {
    // Only a getter is registered, so the name cannot be written; get runs on every read, so the
    // value is always current.
    c.property(name, [get](const Reflectable&) { return Dynamic(get()); });
}

Dynamic versionRecord() {
    // A new record is built on every read, so changing it does not touch FlxG::VERSION.
    Dynamic record = Dynamic::record("FlxVersion");
    record.set("major", FlxG::VERSION.major);
    record.set("minor", FlxG::VERSION.minor);
    record.set("patch", FlxG::VERSION.patch);
    record.set("patchVersion", FlxG::VERSION.patchVersion);
    return record;
}

Dynamic stage() {
    platform::Stage* s = FlxG::get_stage();
    // Having no stage yet reads as an empty Dynamic.
    if (!s) return Dynamic();
    // The stage is reached through shared_from_this, so it must already be owned by a shared
    // pointer; the cast only restores its static type.
    return Dynamic(std::static_pointer_cast<platform::Stage>(s->shared_from_this()));
}

FlxG::NotifyCallback notifyFrom(const Dynamic& d) {
    const auto fn = d.as<DynamicFunction>();
    // Anything that is not a function gives a null callback, so overlap runs without notification.
    if (!fn) return nullptr;
    // The two objects go in as a two-element argument list; the function's result is dropped.
    return [fn](const Ref<FlxObject>& a, const Ref<FlxObject>& b) { (*fn)({Dynamic(a), Dynamic(b)}); };
}

FlxG::ProcessCallback processFrom(const Dynamic& d) {
    const auto fn = d.as<DynamicFunction>();
    if (!fn) return nullptr;
    return [fn](const Ref<FlxObject>& a, const Ref<FlxObject>& b) {
        // The function's result is read as a boolean and decides whether the pair counts.
        return (*fn)({Dynamic(a), Dynamic(b)}).asBool();
    };
}

// The game object is a platform display object (it cannot also be an engine Reflectable), so its
// names are reached through this view of it; a view of a game that has gone answers nothing.
class FlxGameNames : public Reflectable {
    FLX_CLASS_NAME(FlxGame)

public:
    explicit FlxGameNames(const Ref<FlxGame>& game) : _game(game) {}
    // Null once the game is gone; every accessor below checks this first.
    Ref<FlxGame> game() const { return _game.lock(); }

    static const PropertyTable& properties() {
        // The table is built once, by the immediately run lambda on the first call; later calls
        // reuse it.
        static const PropertyTable table = [] {
            // Its parent is Reflectable's table, so base names are found as well.
            PropertyTable t("FlxGame", &Reflectable::properties());
            // Each name gets a getter and two write slots that share the same setter. All three
            // check that the game is still alive: reading a gone game gives an empty Dynamic, and
            // writes to it are dropped.
            const auto add = [&t](std::string_view name, auto get, auto set) {
                t.addProperty(name, {[get](const Reflectable& o) {
                                         const auto g = static_cast<const FlxGameNames&>(o).game();
                                         return g ? get(*g) : Dynamic();
                                     },
                                     [set](Reflectable& o, const Dynamic& v) {
                                         if (const auto g = static_cast<FlxGameNames&>(o).game()) set(*g, v);
                                     },
                                     [set](Reflectable& o, const Dynamic& v) {
                                         if (const auto g = static_cast<FlxGameNames&>(o).game()) set(*g, v);
                                     }});
            };
            // Pointer-to-member fields let one helper serve every integer field; writes convert
            // with asInt.
            const auto intField = [&add](std::string_view name, std::int32_t FlxGame::*field) {
                add(
                    name, [field](FlxGame& g) { return Dynamic(g.*field); },
                    [field](FlxGame& g, const Dynamic& v) { g.*field = v.asInt(); });
            };
            // The same pattern for boolean fields, converting with asBool.
            const auto boolField = [&add](std::string_view name, bool FlxGame::*field) {
                add(
                    name, [field](FlxGame& g) { return Dynamic(g.*field); },
                    [field](FlxGame& g, const Dynamic& v) { g.*field = v.asBool(); });
            };
            intField("focusLostFramerate", &FlxGame::focusLostFramerate);
            intField("ticks", &FlxGame::ticks);
            intField("_total", &FlxGame::_total);
            intField("_accumulator", &FlxGame::_accumulator);
            intField("_elapsedMS", &FlxGame::_elapsedMS);
            intField("_stepMS", &FlxGame::_stepMS);
            intField("_maxAccumulation", &FlxGame::_maxAccumulation);
            boolField("_gameJustStarted", &FlxGame::_gameJustStarted);
            boolField("_lostFocus", &FlxGame::_lostFocus);
            boolField("_skipSplash", &FlxGame::_skipSplash);
            boolField("_resetGame", &FlxGame::_resetGame);
            // Writing _stepSeconds changes only that field; set_updateFramerate is what keeps it
            // equal to _stepMS / 1000.
            add(
                "_stepSeconds", [](FlxGame& g) { return Dynamic(g._stepSeconds); },
                [](FlxGame& g, const Dynamic& v) { g._stepSeconds = v.asFloat(); });
            // The setter does nothing, so _state is read-only here; state changes go through
            // _requestedState or switchState.
            add(
                "_state", [](FlxGame& g) { return Dynamic(g._state); }, [](FlxGame&, const Dynamic&) {});
            add(
                "_requestedState", [](FlxGame& g) { return Dynamic(g._requestedState); },
                [](FlxGame& g, const Dynamic& v) { g._requestedState = v.as<FlxState>(); });
            // The setter does nothing, so soundTray is read-only here.
            add(
                "soundTray", [](FlxGame& g) { return Dynamic(g.soundTray); },
                [](FlxGame&, const Dynamic&) {});
            add(
                "x", [](FlxGame& g) { return Dynamic(g.x); },
                [](FlxGame& g, const Dynamic& v) { g.x = v.asFloat(); });
            add(
                "y", [](FlxGame& g) { return Dynamic(g.y); },
                [](FlxGame& g, const Dynamic& v) { g.y = v.asFloat(); });
            add(
                "scaleX", [](FlxGame& g) { return Dynamic(g.scaleX); },
                [](FlxGame& g, const Dynamic& v) { g.scaleX = v.asFloat(); });
            add(
                "scaleY", [](FlxGame& g) { return Dynamic(g.scaleY); },
                [](FlxGame& g, const Dynamic& v) { g.scaleY = v.asFloat(); });
            // Methods run only while the game is alive, and always answer an empty Dynamic.
            const auto call = [&t](std::string_view name, std::function<void(FlxGame&, const Args&)> fn) {
                t.addMethod(name, [fn](Reflectable& o, const Args& a) {
                    if (const auto g = static_cast<FlxGameNames&>(o).game()) fn(*g, a);
                    return Dynamic();
                });
            };
            call("resetGame", [](FlxGame& g, const Args&) { g.resetGame(); });
            // The game's switchState takes no arguments; any that are given are ignored.
            call("switchState", [](FlxGame& g, const Args&) { g.switchState(); });
            call("step", [](FlxGame& g, const Args&) { g.step(); });
            call("update", [](FlxGame& g, const Args&) { g.update(); });
            call("draw", [](FlxGame& g, const Args&) { g.draw(); });
            call("onResize", [](FlxGame& g, const Args&) { g.onResize(); });
            call("onFocus", [](FlxGame& g, const Args&) { g.onFocus(); });
            call("onFocusLost", [](FlxGame& g, const Args&) { g.onFocusLost(); });
            call("resizeGame", [](FlxGame& g, const Args& a) {
                // Missing sizes default to 0.
                g.resizeGame(StaticClass::arg<std::int32_t>(a, 0, 0),
                             StaticClass::arg<std::int32_t>(a, 1, 0));
            });
            return t;
        }();
        return table;
    }
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    // A weak reference, so the view never keeps the game alive.
    std::weak_ptr<FlxGame> _game;
};

} // namespace

// Registers each FlxG static and operation on c under the name of its C++ member.
void registerFlxGStatics(StaticClass& c) {
    variable(c, "autoPause", FlxG::autoPause);
    variable(c, "fixedTimestep", FlxG::fixedTimestep);
    variable(c, "timeScale", FlxG::timeScale);
    variable(c, "worldDivisions", FlxG::worldDivisions);
    variable(c, "camera", FlxG::camera);
    // VERSION is read-only and rebuilt on each read.
    readOnly(c, "VERSION", [] { return versionRecord(); });
    c.property(
        "game",
        [](const Reflectable&) {
            // Each read makes a new view around the current game, so two reads give two view
            // objects for the same game.
            return FlxG::game ? Dynamic(std::make_shared<FlxGameNames>(FlxG::game)) : Dynamic();
        },
        [](Reflectable&, const Dynamic& v) {
            // A written view is unwrapped to its game, which is null if that game has gone; any
            // other value is taken as a game itself.
            if (const auto view = v.as<FlxGameNames>())
                FlxG::game = view->game();
            else
                FlxG::game = v.as<FlxGame>();
        });
    // Writes go through set_drawFramerate, which also updates the stage and the accumulation cap.
    variable(c, "drawFramerate", FlxG::drawFramerate, [](std::int32_t v) { FlxG::set_drawFramerate(v); });
    variable(c, "elapsed", FlxG::elapsed);
    variable(c, "maxElapsed", FlxG::maxElapsed);
    // width and height are written directly, without the sign handling that init applies.
    variable(c, "width", FlxG::width);
    variable(c, "height", FlxG::height);
    // "scaleMode" writes through set_scaleMode, which asks the game to resize; "_scaleMode" below
    // writes the same static directly, with no resize.
    c.property(
        "scaleMode", [](const Reflectable&) { return Dynamic(FlxG::_scaleMode); },
        [](Reflectable&, const Dynamic& v) { FlxG::set_scaleMode(v.as<BaseScaleMode>()); });
    variable(c, "fullscreen", FlxG::fullscreen, [](bool v) { FlxG::set_fullscreen(v); });
    variable(c, "worldBounds", FlxG::worldBounds);
    variable(c, "save", FlxG::save);
    // Writes go through set_mouse, so a refused replacement leaves the old mouse in place.
    variable(c, "mouse", FlxG::mouse, [](const Ref<FlxMouse>& m) { FlxG::set_mouse(m); });
    variable(c, "touches", FlxG::touches);
    // Each read copies the current swipes into a new array, so the copy does not change when
    // FlxG::swipes is emptied later.
    readOnly(c, "swipes", [] {
        Dynamic list = Dynamic::array();
        for (const auto& s : FlxG::swipes) list.push(Dynamic(s));
        return list;
    });
    variable(c, "keys", FlxG::keys);
    variable(c, "gamepads", FlxG::gamepads);
    variable(c, "inputs", FlxG::inputs);
    variable(c, "console", FlxG::console);
    variable(c, "log", FlxG::log);
    variable(c, "bitmapLog", FlxG::bitmapLog);
    variable(c, "watch", FlxG::watch);
    variable(c, "debugger", FlxG::debugger);
    variable(c, "vcr", FlxG::vcr);
    variable(c, "bitmap", FlxG::bitmap);
    variable(c, "cameras", FlxG::cameras);
    variable(c, "plugins", FlxG::plugins);
    variable(c, "sound", FlxG::sound);
    variable(c, "signals", FlxG::signals);
    variable(c, "_scaleMode", FlxG::_scaleMode);
    // Derived from the game's step length, so it reads 0 without a game; writes go through
    // set_updateFramerate.
    c.property(
        "updateFramerate", [](const Reflectable&) { return Dynamic(FlxG::get_updateFramerate()); },
        [](Reflectable&, const Dynamic& v) { FlxG::set_updateFramerate(v.asInt()); });
    readOnly(c, "stage", [] { return stage(); });
    readOnly(c, "state", [] { return Dynamic(FlxG::get_state()); });

    c.method("init", [](const Args& a) {
        // Missing arguments default to a null game, a 0 × 0 size and zoom 1.
        FlxG::init(StaticClass::arg(a, 0).as<FlxGame>(), StaticClass::arg<std::int32_t>(a, 1, 0),
                   StaticClass::arg<std::int32_t>(a, 2, 0), StaticClass::arg<double>(a, 3, 1));
        return Dynamic();
    });
    c.method("reset", [](const Args&) {
        FlxG::reset();
        return Dynamic();
    });
    c.method("switchState", [](const Args& a) {
        // This reaches the non-template overload, so the class is not recorded for resetState; an
        // argument that yields no state makes FlxG::switchState throw.
        FlxG::switchState(StaticClass::arg(a, 0).as<FlxState>());
        return Dynamic();
    });
    c.method("resetState", [](const Args&) {
        FlxG::resetState();
        return Dynamic();
    });
    c.method("resetGame", [](const Args&) {
        FlxG::resetGame();
        return Dynamic();
    });
    c.method("resizeGame", [](const Args& a) {
        FlxG::resizeGame(StaticClass::arg<std::int32_t>(a, 0, 0), StaticClass::arg<std::int32_t>(a, 1, 0));
        return Dynamic();
    });
    c.method("overlap", [](const Args& a) {
        // Arguments 2 and 3 become callbacks only when they are functions.
        return Dynamic(
            FlxG::overlap(StaticClass::arg(a, 0).as<FlxBasic>(), StaticClass::arg(a, 1).as<FlxBasic>(),
                          notifyFrom(StaticClass::arg(a, 2)), processFrom(StaticClass::arg(a, 3))));
    });
    c.method("collide", [](const Args& a) {
        return Dynamic(FlxG::collide(StaticClass::arg(a, 0).as<FlxBasic>(),
                                     StaticClass::arg(a, 1).as<FlxBasic>(),
                                     notifyFrom(StaticClass::arg(a, 2))));
    });
    c.method("pixelPerfectOverlap", [](const Args& a) {
        // AlphaTolerance defaults to 255, and the camera to null, which means the default camera.
        return Dynamic(FlxG::pixelPerfectOverlap(
            StaticClass::arg(a, 0).as<FlxSprite>(), StaticClass::arg(a, 1).as<FlxSprite>(),
            StaticClass::arg<std::int32_t>(a, 2, 255), StaticClass::arg(a, 3).as<FlxCamera>()));
    });
    c.method("openURL", [](const Args& a) {
        // A missing address defaults to empty, and a missing target to "_blank".
        FlxG::openURL(StaticClass::arg<std::string>(a, 0, ""), StaticClass::arg<std::string>(a, 1, "_blank"));
        return Dynamic();
    });
    c.method("set_scaleMode", [](const Args& a) {
        return Dynamic(FlxG::set_scaleMode(StaticClass::arg(a, 0).as<BaseScaleMode>()));
    });
    c.method("set_mouse",
             [](const Args& a) { return Dynamic(FlxG::set_mouse(StaticClass::arg(a, 0).as<FlxMouse>())); });
    // The get_ and set_ names repeat the properties above as callable methods.
    c.method("get_updateFramerate", [](const Args&) { return Dynamic(FlxG::get_updateFramerate()); });
    c.method("set_updateFramerate", [](const Args& a) {
        return Dynamic(FlxG::set_updateFramerate(StaticClass::arg<std::int32_t>(a, 0, 0)));
    });
    c.method("set_drawFramerate", [](const Args& a) {
        return Dynamic(FlxG::set_drawFramerate(StaticClass::arg<std::int32_t>(a, 0, 0)));
    });
    c.method("set_fullscreen", [](const Args& a) {
        return Dynamic(FlxG::set_fullscreen(StaticClass::arg<bool>(a, 0, false)));
    });
    c.method("get_stage", [](const Args&) { return stage(); });
    c.method("get_state", [](const Args&) { return Dynamic(FlxG::get_state()); });
}

} // namespace flixkit
