#pragma once
// What a graphic can be given as when it is loaded into the graphics cache or a sprite: an existing
// cache entry, an image class, a platform bitmap, a texture region or an asset path. A default-made
// source (or a null pointer of any kind) is "no graphic".
#include <memory>
#include <string>
#include <variant>

#include "flixkit/Ref.h"
#include "flixkit/util/loaders/BitmapClass.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class CachedGraphics;
class TextureRegion;

class GraphicSource {
public:
    GraphicSource() = default;
    GraphicSource(std::nullptr_t) {}
    // Each kind is built straight into the variant (not default-made and then assigned), which
    // also keeps GCC's may-be-uninitialized analysis quiet about the variant's storage.
    GraphicSource(Ref<CachedGraphics> graphics) : _value(make(std::move(graphics))) {}
    GraphicSource(BitmapClass imageClass) : _value(make(std::move(imageClass))) {}
    template <class B>
    requires std::is_base_of_v<platform::BitmapData, B> GraphicSource(std::shared_ptr<B> bitmap)
        : _value(make(std::shared_ptr<platform::BitmapData>(std::move(bitmap)))) {}
    GraphicSource(Ref<TextureRegion> region) : _value(make(std::move(region))) {}
    GraphicSource(std::string path) : _value(std::in_place_type<std::string>, std::move(path)) {}
    GraphicSource(const char* path) : _value(path ? Value(std::in_place_type<std::string>, path) : Value()) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(_value); }
    explicit operator bool() const { return !isNull(); }

    // Each accessor answers null / empty when the source is of another kind.
    Ref<CachedGraphics> cachedGraphics() const { return get<Ref<CachedGraphics>>(); }
    BitmapClass imageClass() const { return get<BitmapClass>(); }
    std::shared_ptr<platform::BitmapData> bitmap() const {
        return get<std::shared_ptr<platform::BitmapData>>();
    }
    Ref<TextureRegion> textureRegion() const { return get<Ref<TextureRegion>>(); }
    bool isCachedGraphics() const { return holds<Ref<CachedGraphics>>(); }
    bool isImageClass() const { return holds<BitmapClass>(); }
    bool isBitmap() const { return holds<std::shared_ptr<platform::BitmapData>>(); }
    bool isTextureRegion() const { return holds<Ref<TextureRegion>>(); }
    bool isPath() const { return holds<std::string>(); }
    // The asset path; empty for other kinds.
    std::string path() const { return get<std::string>(); }

private:
    using Value = std::variant<std::monostate, Ref<CachedGraphics>, BitmapClass,
                               std::shared_ptr<platform::BitmapData>, Ref<TextureRegion>, std::string>;

    // A null or empty value of any kind is "no graphic".
    template <class T> static Value make(T value) {
        if (!value) return Value();
        return Value(std::in_place_type<T>, std::move(value));
    }
    template <class T> bool holds() const { return std::holds_alternative<T>(_value); }
    template <class T> T get() const {
        const T* v = std::get_if<T>(&_value);
        return v ? *v : T();
    }

    Value _value;
};

} // namespace flixkit
