#pragma once
// The graphics cache, reached as FlxG::bitmap: string keys -> CachedGraphics. Two requests with the
// same key share one entry, one bitmap and one tile sheet.
//
// Keys (numbers as signed decimal integers):
//   asset path            the path itself
//   image class           its full dotted name ("flixkit._FlxSprite.GraphicDefault")
//   bitmap, unique off    the key of the entry already holding that very bitmap, else getUniqueKey()
//   bitmap, unique on     "pixels" + frame-size suffix, made unique
//   texture region        the key of the region's entry
//   CachedGraphics        its key
//   frame-size suffix     "FrameSize:" FW "_" FH "_Spacing:" SX "_" SY, when FW > 0 or FH > 0
//   create()              W "x" H ":" colour (16x16:-1 for 16 × 16 of 0xFFFFFFFF)
//   unique key on base    base when free, else base0, base1, ...
// An explicit key replaces all of these.
//
// A graphic that yields no bitmap (an asset path that names no image: the asset library reports it
// on the trace output) gives null and stores nothing; callers fall back (a sprite loads its default
// image instead).
//
// Strings that may be "none" (keys) use the empty string for none.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "flixkit/PropertyTable.h"
#include "flixkit/Ref.h"
#include "flixkit/Reflectable.h"
#include "flixkit/util/loaders/CachedGraphics.h"
#include "flixkit/util/loaders/GraphicSource.h"
#include "platform/display/BitmapData.h"

namespace flixkit {

class BitmapFrontEnd : public Reflectable {
    FLX_CLASS_NAME(BitmapFrontEnd)

public:
    // The cache proper: a string-keyed map that iterates in insertion order (which decides the key
    // getCacheKeyFor answers when several entries share one bitmap).
    class CacheMap {
    public:
        using Entry = std::pair<std::string, Ref<CachedGraphics>>;

        bool exists(const std::string& key) const { return _index.count(key) != 0; }
        // Null when the key is not in the map.
        Ref<CachedGraphics> get(const std::string& key) const;
        // Replaces the value of an existing key in place, or appends a new key.
        void set(const std::string& key, Ref<CachedGraphics> value);
        // True when the key was there.
        bool remove(const std::string& key);
        // The keys in iteration order (a snapshot).
        std::vector<std::string> keys() const;
        std::size_t size() const { return _entries.size(); }
        bool empty() const { return _entries.empty(); }
        void clear();

        std::list<Entry>::const_iterator begin() const { return _entries.begin(); }
        std::list<Entry>::const_iterator end() const { return _entries.end(); }

    private:
        std::list<Entry> _entries;
        std::unordered_map<std::string, std::list<Entry>::iterator> _index;
    };

    // An empty cache.
    BitmapFrontEnd();
    ~BitmapFrontEnd() override;

    CacheMap _cache;
    // The white-pixel entry behind get_whitePixel(); never stored in _cache.
    Ref<CachedGraphics> _whitePixel;

    // A persistent 2 × 2 white entry keyed "whitePixel" whose tile sheet holds one tile, ID 0, the
    // top-left pixel. Made on first read.
    virtual Ref<CachedGraphics> get_whitePixel();
    // Restores every dumped entry after the display context was lost.
    virtual void onContext();
    // Releases the pixel copies of every entry that can reload its bitmap.
    virtual void dumpCache();
    // True when the key holds an entry.
    virtual bool checkCache(const std::string& key) const;
    // The entry of a new bitmap of the given size filled with the ARGB colour; an entry already under
    // the key is returned whatever its size and colour.
    virtual Ref<CachedGraphics> create(std::int32_t width, std::int32_t height, std::uint32_t color,
                                       bool unique = false, const std::string& key = "");
    // addWithSpaces(graphic, 0, 0, 1, 1, unique, key).
    virtual Ref<CachedGraphics> add(const GraphicSource& graphic, bool unique = false,
                                    const std::string& key = "");
    // Stores a bitmap that the caller decoded from the image asset at `path` (a few rows a frame,
    // say) exactly as add(path) stores the one it decodes itself: keyed by the path, with the path
    // as its assetsKey, not persistent. A later add(path) then finds it and decodes nothing. An
    // entry already under the path is returned as it is and the bitmap dropped; a null bitmap or an
    // empty path stores nothing and gives null.
    virtual Ref<CachedGraphics> addDecoded(const std::string& path,
                                           std::shared_ptr<platform::BitmapData> bitmap);
    // The entry for a graphic; with a frame width or height above 0 the entry's bitmap is a copy with
    // SX transparent columns after every frame and SY transparent rows below it. Null for no graphic
    // or when the graphic yields no bitmap.
    virtual Ref<CachedGraphics> addWithSpaces(const GraphicSource& graphic, std::int32_t frameWidth,
                                              std::int32_t frameHeight, std::int32_t spacingX = 1,
                                              std::int32_t spacingY = 1, bool unique = false,
                                              const std::string& key = "");
    // The entry under the key, or null.
    virtual Ref<CachedGraphics> get(const std::string& key) const;
    // The first key (in iteration order) whose entry holds that very bitmap; empty when none.
    virtual std::string getCacheKeyFor(const std::shared_ptr<platform::BitmapData>& bitmap) const;
    // base (empty: "pixels") when free, else base0, base1, ... the first that is free.
    virtual std::string getUniqueKey(const std::string& base = "pixels") const;
    // Takes the entry out of the map and the platform's asset cache, then destroys it.
    virtual void remove(const std::string& key);
    // Asks the platform's asset cache to forget the bitmap it keeps under the key.
    virtual void removeFromPlatformCache(const std::string& key);
    // Destroys and removes every entry that is not persistent (used or not).
    virtual void clearCache();
    // Removes every entry with useCount <= 0 that is not persistent and has destroyOnNoUse on.
    virtual void clearUnused();

    static const PropertyTable& properties();
    const PropertyTable& propertyTable() const override { return properties(); }
};

} // namespace flixkit
