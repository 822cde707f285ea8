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
    GraphicSource(Ref<CachedGraphics> graphics) {
        if (graphics) _value = std::move(graphics);
    }
    GraphicSource(BitmapClass imageClass) {
        if (imageClass) _value = std::move(imageClass);
    }
    template <class B>
    requires std::is_base_of_v<platform::BitmapData, B> GraphicSource(std::shared_ptr<B> bitmap) {
        if (bitmap) _value = std::shared_ptr<platform::BitmapData>(std::move(bitmap));
    }
    GraphicSource(Ref<TextureRegion> region) {
        if (region) _value = std::move(region);
    }
    GraphicSource(std::string path) : _value(std::move(path)) {}
    GraphicSource(const char* path) {
        if (path) _value = std::string(path);
    }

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
    template <class T> bool holds() const { return std::holds_alternative<T>(_value); }
    template <class T> T get() const {
        const T* v = std::get_if<T>(&_value);
        return v ? *v : T();
    }

    std::variant<std::monostate, Ref<CachedGraphics>, BitmapClass, std::shared_ptr<platform::BitmapData>,
                 Ref<TextureRegion>, std::string>
        _value;
};

} // namespace flixkit
