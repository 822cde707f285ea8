#pragma once
#include <string>

namespace flixkit {

// The FlxBasic surface for classes that are not reached through FlxBasic itself (particles).
// The properties ID, active, visible, alive and exists are the implementing class's fields;
// the flags are written through the setters below.
class IFlxBasic {
public:
    virtual ~IFlxBasic() = default;

    virtual bool set_active(bool value) = 0;
    virtual bool set_visible(bool value) = 0;
    virtual bool set_alive(bool value) = 0;
    virtual bool set_exists(bool value) = 0;
    virtual void draw() = 0;
    virtual void update() = 0;
    virtual void destroy() = 0;
    virtual void kill() = 0;
    virtual void revive() = 0;
    virtual std::string toString() const = 0;
};

} // namespace flixkit
