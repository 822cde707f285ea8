#pragma once
// STAND-IN until the engine services are built: the input managers in the order they were added,
// FlxG::inputs. The game object updates them in this order every step and tells them of focus
// changes; state switches and sub-states reset them all.
#include <memory>
#include <typeinfo>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxInput.h"

namespace flixkit {

class InputFrontEnd : public Reflectable {
    FLX_CLASS_NAME(InputFrontEnd)

public:
    InputFrontEnd() = default;

    std::vector<Ref<IFlxInput>> list;

    // Appends the input unless the list already holds an input of the same class; answers the
    // argument either way.
    template <class T> Ref<T> add(const Ref<T>& Input) {
        if (!Input) return Input;
        const IFlxInput& added = *Input;
        for (const Ref<IFlxInput>& listed : list) {
            if (!listed) continue;
            const IFlxInput& other = *listed;
            if (typeid(other) == typeid(added)) return Input;
        }
        list.push_back(Input);
        return Input;
    }

    // Puts NewInput at the index of OldInput itself and answers it; null (and no change) when
    // OldInput is not listed.
    template <class T> Ref<T> replace(const Ref<T>& OldInput, const Ref<T>& NewInput) {
        if (!OldInput) return nullptr;
        for (Ref<IFlxInput>& listed : list) {
            if (listed != OldInput) continue;
            listed = NewInput;
            return NewInput;
        }
        return nullptr;
    }

    // Every manager's reset, in registration order: all keys and buttons read as released.
    virtual void reset() {
        const std::vector<Ref<IFlxInput>> inputs = list;
        for (const Ref<IFlxInput>& input : inputs)
            if (input) input->reset();
    }
};

} // namespace flixkit
