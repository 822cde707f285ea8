#pragma once
// A texture atlas: one image holding many packed sprite images, described by a JSON text whose
// "frames" list gives per image "filename", "frame" {x, y, w, h}, "rotated", "trimmed",
// "spriteSourceSize" {x, y} and "sourceSize" {w, h}. The image comes from the graphics cache.
#include <string>
#include <vector>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/loaders/TextureAtlasFrame.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class TexturePackerData : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(TexturePackerData)

public:
    // The largest source size an entry may give, a side (frame bitmaps are made at that size).
    static constexpr int kMaxSourceSide = 4096;

    // Reads the description at once (see parseData).
    TexturePackerData(std::string description, std::string assetName);

    std::vector<Ref<TextureAtlasFrame>> frames;
    // The key or path of the atlas image, as the graphics cache takes it.
    std::string assetName;
    // The path of the JSON text asset.
    std::string description;
    // The atlas image (owned by the graphics cache); null until the description is read.
    std::shared_ptr<platform::BitmapData> asset;

    // Reads the description when no frames have been read yet. A description that cannot be read
    // (missing text, not JSON, no "frames" list, an entry without "frame" or "sourceSize", an
    // entry whose source size is beyond kMaxSourceSide or whose frame is larger than the image) is
    // reported on the trace output and keeps the records read before it. An entry without
    // "spriteSourceSize" is placed at (0, 0).
    virtual void parseData();
    // Destroys the records and lets go of the names and the image (which stays with the cache).
    void destroy() override;

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
