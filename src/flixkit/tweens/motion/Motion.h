#pragma once
// The base of the motion tweens: the current position and the object that receives it. Every update
// first places the object at the position computed in the previous step; in the step a run ends the
// end position reaches it at once.
#include <memory>

#include "flixkit/tweens/FlxTween.h"

namespace flixkit {

class Motion : public FlxTween {
    FLX_CLASS_NAME(Motion)

public:
    explicit Motion(const TweenOptions& Options = {}) : FlxTween(Options) {}

    double x = 0;
    double y = 0;
    // Held weakly; null moves nothing.
    std::weak_ptr<FlxObject> _object;

    void destroy() override;
    void update() override;
    // The object becomes immovable (and stays so after the tween). A null object is allowed: the
    // tween then only computes its positions.
    virtual Ref<Motion> setObject(const Ref<FlxObject>& Object);
    // Places the object at (x, y).
    virtual void postUpdate();
};

} // namespace flixkit
