#pragma once
// The root of everything the engine updates and draws. Groups and states decide from the four flags
// whom to update (exists and active) and draw (exists and visible); collisionType lets overlap and
// separation code tell objects, groups, tile maps and sprite groups apart without type tests:
//   0 none, 1 positioned object, 2 group, 3 tile map, 4 sprite group.
//
// Made with std::make_shared (groups and pools hand members out as Ref). destroy() releases what an
// object holds and leaves it harmless; every operation stays safe to call afterwards.
#include <cstdint>
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"

namespace flixkit {

class FlxBasic : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(FlxBasic)

public:
    FlxBasic() = default;
    ~FlxBasic() override = default;

    // Free for the owner's use; nothing assigns it.
    std::int32_t ID = -1;
    // Plain field writes store directly; kill, revive and destroy go through the setters.
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    // Written once, by the constructor of the class that owns the code.
    std::int32_t collisionType = 0;

    // Sets exists to false (through set_exists); subclasses release what they hold.
    void destroy() override;
    // alive, then exists, to false.
    virtual void kill();
    // alive, then exists, to true.
    virtual void revive();
    virtual void update() {}
    virtual void draw() {}

    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);

    // (active: true | visible: true | alive: true | exists: true)
    std::string toString() const override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
