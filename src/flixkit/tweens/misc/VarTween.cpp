/*
 * Keeps the target object weakly and the targets as a Dynamic; tween() only stores them and
 * starts. The first update past the delay reads each name's current value and range into three
 * parallel lists. Every later update writes start plus range times scale through the object's
 * setters. destroy() and renew() keep the lists' storage and an unshared record, so a pooled tween
 * can be reused without new allocations.
 */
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
    // Takes its own reference before clearing _properties; a count of 1 then means no caller still
    // holds the record, so clearing it can't change data they see.
    std::shared_ptr<Dynamic::Record> record = _properties.recordPtr();
    _properties = Dynamic();
    if (record && record.use_count() == 1) {
        record->clear();
        record->className.clear();
        _spareRecord = std::move(record);
    }
}

void VarTween::renew(const TweenOptions& Options) {
    // The lists are moved out before the reset and moved back in empty afterwards, so the reset
    // tween keeps their capacity.
    std::vector<std::string> vars = std::move(_vars);
    std::vector<double> starts = std::move(_startValues);
    std::vector<double> ranges = std::move(_range);
    std::shared_ptr<Dynamic::Record> record = std::move(_spareRecord);
    *this = VarTween(Options);
    vars.clear();
    starts.clear();
    ranges.clear();
    _vars = std::move(vars);
    _startValues = std::move(starts);
    _range = std::move(ranges);
    _spareRecord = std::move(record);
}

Dynamic VarTween::takeSpareRecord() {
    // Handed out only when this tween is the sole owner and the record is still empty and unnamed.
    // Otherwise it is dropped and a fresh record is returned.
    if (_spareRecord && _spareRecord.use_count() == 1 && _spareRecord->empty() && _spareRecord->className.empty())
        return Dynamic(std::move(_spareRecord));
    _spareRecord.reset();
    return Dynamic::record();
}

void VarTween::reserveValues(std::size_t Count) {
    _vars.reserve(Count);
    _startValues.reserve(Count);
    _range.reserve(Count);
    // A record someone else also holds is replaced, not reserved into.
    if (!_spareRecord || _spareRecord.use_count() != 1) _spareRecord = std::make_shared<Dynamic::Record>();
    _spareRecord->reserve(Count);
}

Ref<VarTween> VarTween::tween(const Ref<Reflectable>& Object, const Dynamic& Properties, double Duration) {
    _object = Object;
    // Nothing is read here; names and start values wait for the first update after the delay.
    _properties = Properties;
    duration = Duration;
    start();
    return sharedFromThis<VarTween>();
}

void VarTween::readVars(std::vector<std::string>& vars, std::vector<double>& starts,
                        std::vector<double>& ranges) const {
    // Three shapes are accepted: a record gives its own keys, a reflectable object gives its
    // property names, and text or an array gives no names, so the loop runs zero times.
    const auto record = _properties.recordPtr();
    std::vector<std::string> names;
    if (record) {
        // Read in place: the record's own keys, in order.
    } else if (const Ref<Reflectable> container = Reflect::object(_properties)) {
        names = container->propertyTable().propertyNames();
    } else if (!_properties.isString() && !_properties.isArray()) {
        // Text and arrays are containers without named fields: they tween nothing.
        throw FlxError("Unsupported properties container - use an object containing key/value pairs.");
    }

    const Ref<Reflectable> object = _object.lock();
    const std::size_t count = record ? record->size() : names.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& name = record ? (record->begin() + static_cast<std::ptrdiff_t>(i))->first : names[i];
        // A property that reads as null counts as missing, and so does every name once the object
        // is gone.
        if (!object || Reflect::getProperty(*object, name).isNull()) throw FlxError(missingProperty(name));
        const double a = asNumber(Reflect::getProperty(*object, name));
        if (std::isnan(a)) throw FlxError("The property \"" + name + "\" is not numeric.");
        Dynamic target;
        if (record)
            target = record->get(name);
        else if (const Ref<Reflectable> container = Reflect::object(_properties))
            target = Reflect::getProperty(*container, name);
        vars.push_back(name);
        starts.push_back(a);
        // Target 100 with a current value of 40 stores start 40 and range 60.
        ranges.push_back(target.asFloat() - a);
    }
}

void VarTween::initializeVars() {
    // Only a complete set is kept: a failed read leaves the tween as it was. Empty lists (the first
    // update of a run) are filled in place, so that they keep their storage.
    if (_vars.empty() && _startValues.empty() && _range.empty()) {
        try {
            readVars(_vars, _startValues, _range);
        } catch (...) {
            _vars.clear();
            _startValues.clear();
            _range.clear();
            throw;
        }
        return;
    }
    // When there are already values, they are read into fresh lists and swapped in only after the
    // whole read succeeds.
    std::vector<std::string> vars;
    std::vector<double> starts;
    std::vector<double> ranges;
    readVars(vars, starts, ranges);
    _vars = std::move(vars);
    _startValues = std::move(starts);
    _range = std::move(ranges);
}

void VarTween::update() {
    // The first run waits startDelay; after at least one execution each run waits loopDelay.
    const double delay = executions > 0 ? loopDelay : startDelay;
    // During the delay only the clock advances, so the values are read after any change made while
    // waiting.
    if (delay > _secondsSinceStart) {
        FlxTween::update();
        return;
    }
    // A properties value with no names leaves _vars empty, so it is read again on every update.
    if (_vars.empty()) initializeVars();
    FlxTween::update();

    const Ref<Reflectable> object = _object.lock();
    // If the object is gone, nothing is written and no error is raised.
    if (!object) return;
    for (std::size_t i = _vars.size(); i-- > 0;) {
        if (!Reflect::setProperty(*object, _vars[i], Dynamic(_startValues[i] + _range[i] * scale)))
            throw FlxError(missingProperty(_vars[i]));
    }
}

} // namespace flixkit
