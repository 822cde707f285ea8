/*
 * Keeps a registry of state classes keyed by run-time type, and runs a state's per-step update and
 * per-frame draw around at most one sub-state. openSubState and closeSubState only record a
 * request, which tryUpdate applies through resetSubState after the state's own member update, so
 * the open sub-state never changes in the middle of a pass. resetSubState runs the old sub-state's
 * close callback, may destroy it, then installs the requested one and creates it once.
 */
#include "flixkit/FlxState.h"

#include <unordered_map>

#include "flixkit/FlxG.h"
#include "flixkit/FlxSubState.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"

namespace flixkit {

namespace {

// A function-local static, so the map exists before the first of<T>() call registers into it, even
// one made during static initialisation.
std::unordered_map<std::type_index, FlxStateClass>& stateClasses() {
    static std::unordered_map<std::type_index, FlxStateClass> classes;
    return classes;
}

} // namespace

void FlxStateClass::registerClass(const FlxStateClass& cls) {
    // Registering the same type again replaces the earlier entry, so the last factory given wins.
    stateClasses().insert_or_assign(cls._type, cls);
}

FlxStateClass FlxStateClass::classOf(const FlxState& state) {
    // typeid of a polymorphic reference gives the dynamic type, so a derived state matches only
    // its own registration, not its base class's.
    const auto found = stateClasses().find(std::type_index(typeid(state)));
    return found == stateClasses().end() ? FlxStateClass() : found->second;
}

FlxState::FlxState(std::int32_t MaxSize) : FlxGroup(MaxSize) {}

void FlxState::openSubState(const Ref<FlxSubState>& SubState) {
    _requestedSubState = SubState;
    _requestSubStateReset = true;
}

void FlxState::closeSubState() {
    _requestSubStateReset = true;
}

void FlxState::resetSubState() {
    // Held locally so the old sub-state stays alive while its callback and destroy run.
    const Ref<FlxSubState> old = subState;
    if (old) {
        if (old->closeCallback) {
            // A copy: the callback may replace itself.
            const auto callback = old->closeCallback;
            callback();
        }
        // A sub-state asked to open again while it is open stays as it is: destroying it here would
        // leave a destroyed sub-state installed.
        if (destroySubStates && old != _requestedSubState) old->destroy();
    }

    // A close leaves _requestedSubState null, so nothing is installed; an open after a close still
    // installs the opened one.
    subState = _requestedSubState;
    _requestedSubState = nullptr;

    const Ref<FlxSubState> opened = subState;
    if (!opened) return;
    // Keys held when the sub-state opens must not count as pressed in it.
    if (!persistentUpdate && FlxG::inputs) FlxG::inputs->reset();
    // _created makes create run once per sub-state, so reopening one keeps its members.
    if (!opened->_created) {
        opened->_created = true;
        opened->_parentState = sharedFromThis<FlxState>();
        opened->create();
    }
}

void FlxState::tryUpdate() {
    // With a sub-state open and persistentUpdate off, the state's members are frozen.
    if (persistentUpdate || !subState) update();

    // A request made during the update above is applied now, and the new sub-state first updates
    // next step; requests made in the sub-state's update wait for the next call.
    if (_requestSubStateReset) {
        _requestSubStateReset = false;
        resetSubState();
    } else if (subState) {
        const Ref<FlxSubState> open = subState;
        open->tryUpdate();
    }
}

std::uint32_t FlxState::get_bgColor() const {
    // Without a camera front end the getter reports opaque black and the setter only echoes the
    // value.
    return FlxG::cameras ? FlxG::cameras->get_bgColor() : 0xFF000000u;
}

std::uint32_t FlxState::set_bgColor(std::uint32_t Color) {
    return FlxG::cameras ? FlxG::cameras->set_bgColor(Color) : Color;
}

void FlxState::destroy() {
    if (subState) {
        const Ref<FlxSubState> open = subState;
        // Cleared before the destroy, so anything reached while it runs finds no open sub-state.
        subState = nullptr;
        open->destroy();
    }
    _requestedSubState = nullptr;
    FlxGroup::destroy();
}

void FlxState::draw() {
    // The sub-state draws after the members, so it appears on top of them.
    if (persistentDraw || !subState) FlxGroup::draw();
    if (subState) {
        const Ref<FlxSubState> open = subState;
        open->draw();
    }
}

const PropertyTable& FlxState::properties() {
    // Built once and chained to FlxGroup's table, so group names stay reachable through a state.
    static const PropertyTable table =
        PropertyTable::Builder<FlxState>(FlxGroup::properties())
            .field("persistentUpdate", &FlxState::persistentUpdate)
            .field("persistentDraw", &FlxState::persistentDraw)
            .field("destroySubStates", &FlxState::destroySubStates)
            .property("bgColor", &FlxState::get_bgColor, &FlxState::set_bgColor)
            .method("create", &FlxState::create)
            .method("closeSubState", &FlxState::closeSubState)
            .build();
    return table;
}

} // namespace flixkit
