#pragma once
// A reference to an image class: a bitmap type that makes its own pixels (an embedded image, a
// generated pattern). The graphics cache keys such graphics by the class's full dotted name and
// re-creates the bitmap from the class when it has to.
//
//   BitmapClass::of<GraphicDefault>()   // name "flixkit._FlxSprite.GraphicDefault"
//
// The class must answer `static constexpr std::string_view fullClassName()` and be constructible
// from (width, height).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"

namespace flixkit {

class BitmapClass {
public:
    using Factory = std::function<std::shared_ptr<platform::BitmapData>(int width, int height)>;

    BitmapClass() = default;
    BitmapClass(std::string name, Factory factory) : _name(std::move(name)), _factory(std::move(factory)) {}

    template <class T> static BitmapClass of() {
        return BitmapClass(std::string(T::fullClassName()),
                           [](int width, int height) { return std::make_shared<T>(width, height); });
    }

    // The full dotted name the runtime registers the class under; empty for no class.
    const std::string& name() const { return _name; }
    // A new instance made with (width, height); null for no class.
    std::shared_ptr<platform::BitmapData> create(int width = 0, int height = 0) const {
        return _factory ? _factory(width, height) : nullptr;
    }

    explicit operator bool() const { return static_cast<bool>(_factory); }
    // Two references name the same class when their names match.
    bool operator==(const BitmapClass& other) const { return _name == other._name; }

private:
    std::string _name;
    Factory _factory;
};

} // namespace flixkit
