#pragma once
// One object layer of a TMX map with its objects in document order.
#include <cstdint>
#include <string>
#include <vector>

#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/addons/editors/tiled/TiledPropertySet.h"
#include "platform/xml/Xml.h"

namespace flixkit {

class TiledMap;
class TiledObject;

class TiledObjectGroup : public Reflectable {
    FLX_CLASS_NAME(TiledObjectGroup)

public:
    TiledObjectGroup(const platform::XmlElement& source, TiledMap* parent);
    // Objects that outlive the group lose their back-reference.
    ~TiledObjectGroup() override;
    TiledObjectGroup(const TiledObjectGroup&) = delete;
    TiledObjectGroup& operator=(const TiledObjectGroup&) = delete;

    // The owning map (it owns this group).
    TiledMap* map = nullptr;
    std::string name;
    // 0xRRGGBB as written.
    std::int32_t color = 0;
    double opacity = 0;
    // Only a visible attribute of exactly "1" shows the group.
    bool visible = false;
    Ref<TiledPropertySet> properties;
    std::vector<Ref<TiledObject>> objects;
};

} // namespace flixkit
