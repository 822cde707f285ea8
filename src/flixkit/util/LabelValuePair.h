#pragma once
// A pooled label and value, the building block of the engine's debug text.
#include <string>

#include "flixkit/Dynamic.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/FlxPool.h"

namespace flixkit {

class LabelValuePair : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(LabelValuePair)

public:
    static FlxPool<LabelValuePair>& _pool;

    // A pair from the pool, filled with the label and value.
    static Ref<LabelValuePair> weak(std::string label, Dynamic value);

    std::string label;
    Dynamic value;

    LabelValuePair& create(std::string label, Dynamic value);
    // Back to the pool (the pool destroys it first).
    void put();
    void destroy() override;
};

} // namespace flixkit
