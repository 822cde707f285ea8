#pragma once
// The debugger's bitmap log front end, FlxG::bitmapLog. There is no debugger overlay: every call is
// accepted and changes nothing.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Reflectable.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class BitmapLogFrontEnd : public Reflectable {
    FLX_CLASS_NAME(BitmapLogFrontEnd)

public:
    BitmapLogFrontEnd() = default;

    virtual void add(const std::shared_ptr<platform::BitmapData>& Data, const std::string& Name = "");
    virtual void clear();
    virtual void clearAt(std::optional<std::int32_t> Index = std::nullopt);
    virtual void viewCache();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
