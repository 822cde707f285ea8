#pragma once
// The engine's input managers, FlxG::inputs, in the order they were added: keyboard, mouse, touch,
// gamepads. Every fan-out visits them in that order, walking by index and re-reading the length, so
// a manager added during a fan-out is reached in the same one. At most one manager per simple class
// name is listed.
#include <string>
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

    // The simple class name of a manager ("FlxMouse"): its className() for engine objects, else its
    // type's name without namespaces.
    static std::string simpleClassName(const IFlxInput& Input);

    // Appends the manager unless one of the same simple class name is listed; answers the argument
    // either way (a refused manager is never updated).
    template <class T> Ref<T> add(const Ref<T>& Input) {
        if (!Input) return Input;
        const std::string name = simpleClassName(*Input);
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] && simpleClassName(*list[i]) == name) return Input;
        list.push_back(Input);
        return Input;
    }

    // Puts NewInput where OldInput itself stands and answers it; null (and no change) when OldInput
    // is not listed.
    template <class T> Ref<T> replace(const Ref<T>& OldInput, const Ref<T>& NewInput) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] && list[i] == OldInput) {
                list[i] = NewInput;
                return NewInput;
            }
        }
        return nullptr;
    }

    virtual void reset();
    virtual void update();
    virtual void onFocus();
    virtual void onFocusLost();
    // Destroys every manager; the list keeps them.
    virtual void destroy();
};

} // namespace flixkit
