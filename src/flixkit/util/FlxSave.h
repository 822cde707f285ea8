#pragma once
// STAND-IN until the engine services are built: a named save slot. Binding it gives an empty record;
// nothing is read from or written to the local store yet.
#include <string>

#include "flixkit/Dynamic.h"
#include "flixkit/Reflectable.h"

namespace flixkit {

class FlxSave : public Reflectable {
    FLX_CLASS_NAME(FlxSave)

public:
    FlxSave() = default;

    // The stored values of the bound slot; null while unbound.
    Dynamic data;
    // The slot name; empty while unbound.
    std::string name;

    // Binds the slot to the stored record of that name. True when the slot is usable.
    virtual bool bind(const std::string& Name) {
        name = Name;
        data = Dynamic::record();
        return true;
    }
};

} // namespace flixkit
