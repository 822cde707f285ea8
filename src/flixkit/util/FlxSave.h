#pragma once
// A named save slot: a record of named values read from the local store when the slot is bound and
// written back when it is flushed. The engine keeps one, FlxG::save, bound to "flixkit".
#include <functional>
#include <memory>
#include <string>

#include "flixkit/Dynamic.h"
#include "flixkit/Reflectable.h"

namespace platform {
class SharedObject;
} // namespace platform

namespace flixkit {

class FlxSave : public Reflectable {
    FLX_CLASS_NAME(FlxSave)

public:
    // Flush results.
    static constexpr int SUCCESS = 0;
    static constexpr int PENDING = 1;
    static constexpr int ERROR = 2;

    FlxSave() = default;

    // The slot's values by name; null while unbound. Writing into it writes into what is saved.
    Dynamic data;
    // The slot name given to bind; empty while unbound.
    std::string name;

    // Drops any earlier binding (without writing it) and opens the stored slot of that name.
    // False when the store cannot open it; the slot is then unbound.
    virtual bool bind(const std::string& Name);
    // Flushes, then unbinds the slot.
    virtual bool close(std::function<void(bool)> OnComplete = nullptr);
    // Writes data to the store; true on success. The callback has run before this returns.
    virtual bool flush(std::function<void(bool)> OnComplete = nullptr);
    // Deletes the stored file and starts a new empty record; false when unbound.
    virtual bool erase();
    // Unbinds: every field null or false, nothing written.
    virtual void destroy();

    bool isBound() const { return checkBinding(); }

protected:
    virtual bool onDone(int Result);
    virtual bool checkBinding() const;

    std::shared_ptr<platform::SharedObject> _sharedObject;
    std::function<void(bool)> _onComplete;
    bool _closeRequested = false;
};

} // namespace flixkit
