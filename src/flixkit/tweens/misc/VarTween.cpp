#include "flixkit/tweens/misc/VarTween.h"

#include <cmath>
#include <limits>

#include "flixkit/FlxError.h"
#include "flixkit/Reflect.h"

namespace flixkit {

namespace {

std::string missingProperty(const std::string& name) {
    return "The Object does not have the property \"" + name + "\", or it is not accessible.";
}

// Numbers, booleans and numeric text read as numbers; objects, records and arrays do not.
double asNumber(const Dynamic& value) {
    if (value.isNumber() || value.isBool() || value.isString()) return value.asFloat();
    return std::numeric_limits<double>::quiet_NaN();
}

} // namespace

void VarTween::destroy() {
    FlxTween::destroy();
    _object.reset();
    _properties = Dynamic();
}

Ref<VarTween> VarTween::tween(const Ref<Reflectable>& Object, const Dynamic& Properties, double Duration) {
    _object = Object;
    _properties = Properties;
    duration = Duration;
    start();
    return sharedFromThis<VarTween>();
}

void VarTween::initializeVars() {
    std::vector<std::string> names;
    if (const auto record = _properties.recordPtr()) {
        names = record->keys();
    } else if (const Ref<Reflectable> container = Reflect::object(_properties)) {
        names = container->propertyTable().propertyNames();
    } else if (!_properties.isString() && !_properties.isArray()) {
        // Text and arrays are containers without named fields: they tween nothing.
        throw FlxError("Unsupported properties container - use an object containing key/value pairs.");
    }

    const Ref<Reflectable> object = _object.lock();
    std::vector<std::string> vars;
    std::vector<double> starts;
    std::vector<double> ranges;
    for (const std::string& name : names) {
        if (!object || Reflect::getProperty(*object, name).isNull()) throw FlxError(missingProperty(name));
        const double a = asNumber(Reflect::getProperty(*object, name));
        if (std::isnan(a)) throw FlxError("The property \"" + name + "\" is not numeric.");
        Dynamic target;
        if (const auto record = _properties.recordPtr())
            target = record->get(name);
        else if (const Ref<Reflectable> container = Reflect::object(_properties))
            target = Reflect::getProperty(*container, name);
        vars.push_back(name);
        starts.push_back(a);
        ranges.push_back(target.asFloat() - a);
    }
    // Only a complete set is kept: a failed read leaves the tween as it was.
    _vars = std::move(vars);
    _startValues = std::move(starts);
    _range = std::move(ranges);
}

void VarTween::update() {
    const double delay = executions > 0 ? loopDelay : startDelay;
    if (delay > _secondsSinceStart) {
        FlxTween::update();
        return;
    }
    if (_vars.empty()) initializeVars();
    FlxTween::update();

    const Ref<Reflectable> object = _object.lock();
    if (!object) return;
    for (std::size_t i = _vars.size(); i-- > 0;) {
        if (!Reflect::setProperty(*object, _vars[i], Dynamic(_startValues[i] + _range[i] * scale)))
            throw FlxError(missingProperty(_vars[i]));
    }
}

} // namespace flixkit
