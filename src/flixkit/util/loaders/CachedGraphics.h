#pragma once
// One entry of the graphics cache (FlxG::bitmap): a bitmap, its key, a use count, a persistence
// flag and, made on first read, the tile-sheet data through which it is drawn and cut into frames.
//
// The entry owns its bitmap, its tile-sheet data and its atlas descriptor and releases all three in
// destroy(). Users raise and lower `useCount` through set_useCount; they never dispose the bitmap.
// A destroyed entry has no bitmap, no tile-sheet data and an empty key.
#include <cstdint>
#include <memory>
#include <string>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/interfaces/IFlxDestroyable.h"
#include "flixkit/util/loaders/BitmapClass.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class TexturePackerData;
class TextureRegion;
class TileSheetData;

class CachedGraphics : public Reflectable, public IFlxDestroyable {
    FLX_CLASS_NAME(CachedGraphics)

public:
    CachedGraphics(std::string key, std::shared_ptr<platform::BitmapData> bitmap, bool persist = false);
    ~CachedGraphics() override;

    // The entry's key in the cache; empty once destroyed.
    std::string key;
    std::shared_ptr<platform::BitmapData> bitmap;
    // Asset path the bitmap can be reloaded from; empty when none.
    std::string assetsKey;
    // Image class the bitmap can be re-created from; empty when none.
    BitmapClass assetsClass;
    // Texture-atlas descriptor attached by the sprite that loads an atlas; destroyed with the entry.
    Ref<TexturePackerData> data;
    // Persistent entries survive clearCache and are never removed for lack of use.
    bool persist = false;
    // Leave the cache as soon as the use count falls to zero. Write through set_destroyOnNoUse.
    bool destroyOnNoUse = true;
    // The bitmap's pixel copy has been released (see dump).
    bool isDumped = false;
    // Objects currently using the entry. Write through set_useCount.
    std::int32_t useCount = 0;
    // Behind get_tilesheet(); null until first read.
    Ref<TileSheetData> _tilesheet;

    // Releases the bitmap's in-memory pixel copy when the entry can reload it.
    virtual void dump();
    // Reloads a dumped bitmap from its source (keeping the old one when the source yields none) and
    // rebuilds the tile sheet on it with the same tile IDs.
    virtual void undump();
    // After the display context was lost: a dumped entry is reloaded and dumped again.
    virtual void onContext();
    // A region of this entry covering the named frame of its tile sheet, or the whole bitmap when
    // there is no frame of that name.
    virtual Ref<TextureRegion> getRegionForFrame(const std::string& frameName);
    void destroy() override;
    // The tile-sheet data, made on first read (restoring a dumped entry first).
    virtual Ref<TileSheetData> get_tilesheet();
    // A fresh bitmap from the entry's source (image class, then asset path), or null.
    virtual std::shared_ptr<platform::BitmapData> getBitmapFromSystem();
    // True when the bitmap can be re-created (an image class or an asset path is known).
    virtual bool get_canBeDumped() const;
    // Setting a value below 1 on a non-persistent entry with destroyOnNoUse removes it from the
    // cache (destroying it) before the value is stored.
    virtual std::int32_t set_useCount(std::int32_t value);
    // Turning the flag on for an entry nobody uses removes it from the cache at once.
    virtual bool set_destroyOnNoUse(bool value);

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }

private:
    // FlxG::bitmap->remove(key), when the cache holds this very entry under its key.
    void removeFromCache();
};

} // namespace flixkit
