/*
 * Keeps three independent id-keyed maps of shared pointers, one each for bitmaps, sounds and
 * fonts. The same three templates build get, has, set and remove for each map. The std::less<>
 * comparator lets a string_view id be looked up without building a std::string; only storing
 * copies the id.
 */
#include "platform/assets/AssetCache.h"

#include <utility>

namespace platform {

namespace {

// A missing id gives an empty shared_ptr rather than an error, so a caller can test the result
// instead of calling has first.
template <class Map> typename Map::mapped_type find(const Map& map, std::string_view id) {
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second;
}

template <class Map> bool erase(Map& map, std::string_view id) {
    const auto it = map.find(id);
    if (it == map.end()) return false;
    map.erase(it);
    return true;
}

// insert_or_assign replaces an earlier value under the same id, dropping the cache's reference to
// the old one.
template <class Map> void store(Map& map, std::string_view id, typename Map::mapped_type value) {
    map.insert_or_assign(std::string(id), std::move(value));
}

} // namespace

std::shared_ptr<BitmapData> AssetCache::getBitmapData(std::string_view id) const {
    return find(bitmapData_, id);
}
bool AssetCache::hasBitmapData(std::string_view id) const {
    return bitmapData_.find(id) != bitmapData_.end();
}
void AssetCache::setBitmapData(std::string_view id, std::shared_ptr<BitmapData> bitmap) {
    store(bitmapData_, id, std::move(bitmap));
}
bool AssetCache::removeBitmapData(std::string_view id) {
    return erase(bitmapData_, id);
}

std::shared_ptr<Sound> AssetCache::getSound(std::string_view id) const {
    return find(sound_, id);
}
bool AssetCache::hasSound(std::string_view id) const {
    return sound_.find(id) != sound_.end();
}
void AssetCache::setSound(std::string_view id, std::shared_ptr<Sound> sound) {
    store(sound_, id, std::move(sound));
}
bool AssetCache::removeSound(std::string_view id) {
    return erase(sound_, id);
}

std::shared_ptr<Font> AssetCache::getFont(std::string_view id) const {
    return find(font_, id);
}
bool AssetCache::hasFont(std::string_view id) const {
    return font_.find(id) != font_.end();
}
void AssetCache::setFont(std::string_view id, std::shared_ptr<Font> font) {
    store(font_, id, std::move(font));
}
bool AssetCache::removeFont(std::string_view id) {
    return erase(font_, id);
}

// Nothing in these methods reads `enabled`; clear empties all three maps whatever its value.
void AssetCache::clear() {
    bitmapData_.clear();
    sound_.clear();
    font_.clear();
}

} // namespace platform
