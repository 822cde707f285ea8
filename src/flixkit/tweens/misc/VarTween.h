#pragma once
// Moves named numeric properties of any object from their current values to target values. The
// start values are read in the first update whose counted time has reached the run's delay, so a
// property changed during the delay is tweened from its changed value. Names go through the object's
// property table (dotted paths allowed); writes go through the setters.
#include <memory>
#include <string>
#include <vector>

#include "flixkit/Dynamic.h"
#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class VarTween : public FlxTween {
    FLX_CLASS_NAME(VarTween)

public:
    explicit VarTween(const TweenOptions& Options = {}) : FlxTween(Options) {}

    // Held weakly: a tween never keeps its target alive.
    std::weak_ptr<Reflectable> _object;
    // Name -> target value: a record, or an object whose named properties are the targets.
    Dynamic _properties;
    std::vector<std::string> _vars;
    std::vector<double> _startValues;
    std::vector<double> _range;

    // What a new VarTween(Options) is, in every field; the value lists keep their storage.
    virtual void renew(const TweenOptions& Options);
    // An empty anonymous record for the next values given as a list: the one this tween kept when
    // it was destroyed, or a new one.
    Dynamic takeSpareRecord();
    // Room for Count values in the value lists and in a spare record, so a run of up to Count values
    // given as a list needs no new memory.
    void reserveValues(std::size_t Count);

    // Lets go of the object and the values; a record of values nothing else holds is kept, emptied,
    // for takeSpareRecord.
    void destroy() override;
    // Throws FlxError for a properties value that is not a container, a name the object lacks or
    // cannot write, or a property that is not numeric; nothing is written in that update.
    void update() override;
    virtual Ref<VarTween> tween(const Ref<Reflectable>& Object, const Dynamic& Properties, double Duration);
    virtual void initializeVars();

private:
    std::shared_ptr<Dynamic::Record> _spareRecord;
    // Reads the names, start values and ranges into the three lists (appending).
    void readVars(std::vector<std::string>& vars, std::vector<double>& starts,
                  std::vector<double>& ranges) const;
};

} // namespace flixkit
