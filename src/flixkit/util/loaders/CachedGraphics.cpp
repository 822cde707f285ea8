#include "flixkit/util/loaders/CachedGraphics.h"

#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/system/layer/frames/FlxFrame.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "flixkit/util/loaders/TexturePackerData.h"
#include "flixkit/util/loaders/TextureRegion.h"
#include "platform/Std.h"
#include "platform/assets/Assets.h"

namespace flixkit {

CachedGraphics::CachedGraphics(std::string key, std::shared_ptr<platform::BitmapData> bitmap, bool persist)
    : key(std::move(key)), bitmap(std::move(bitmap)), persist(persist) {}

CachedGraphics::~CachedGraphics() = default;

void CachedGraphics::dump() {
    // Our bitmaps keep their only pixel copy on the CPU (the renderer's textures are a cache of it),
    // so there is nothing the platform could release without losing the image: dumping only marks
    // the entry, and undump reloads it from its source all the same.
    if (get_canBeDumped()) isDumped = true;
}

void CachedGraphics::undump() {
    if (!isDumped) return;
    if (auto fresh = getBitmapFromSystem()) {
        bitmap = fresh;
        if (_tilesheet) _tilesheet->onContext(fresh);
    }
    isDumped = false;
}

void CachedGraphics::onContext() {
    if (!isDumped) return;
    undump();
    dump();
}

Ref<TextureRegion> CachedGraphics::getRegionForFrame(const std::string& frameName) {
    auto region = std::make_shared<TextureRegion>(sharedFromThis<CachedGraphics>());
    const Ref<TileSheetData> sheet = get_tilesheet();
    if (const Ref<FlxFrame> frame = sheet ? sheet->getFrame(frameName) : nullptr) {
        using platform::Std::toInt;
        region->region->startX = toInt(frame->frame.x);
        region->region->startY = toInt(frame->frame.y);
        region->region->width = toInt(frame->frame.width);
        region->region->height = toInt(frame->frame.height);
    }
    return region;
}

void CachedGraphics::destroy() {
    bitmap = FlxDestroyUtil::dispose(bitmap);
    data = FlxDestroyUtil::destroy(data);
    _tilesheet = FlxDestroyUtil::destroy(_tilesheet);
    key.clear();
    assetsKey.clear();
    assetsClass = BitmapClass();
}

Ref<TileSheetData> CachedGraphics::get_tilesheet() {
    if (!_tilesheet) {
        if (isDumped) onContext();
        _tilesheet = std::make_shared<TileSheetData>(bitmap);
    }
    return _tilesheet;
}

std::shared_ptr<platform::BitmapData> CachedGraphics::getBitmapFromSystem() {
    if (assetsClass) return assetsClass.create(0, 0);
    if (!assetsKey.empty()) return platform::Assets::getBitmapData(assetsKey, false);
    return nullptr;
}

bool CachedGraphics::get_canBeDumped() const {
    return static_cast<bool>(assetsClass) || !assetsKey.empty();
}

void CachedGraphics::removeFromCache() {
    // Only this very entry: an entry made by hand (never cached) that happens to share a key with a
    // cached one must not take the cached one down with it.
    if (key.empty() || !FlxG::bitmap) return;
    if (FlxG::bitmap->get(key).get() == this) FlxG::bitmap->remove(key);
}

std::int32_t CachedGraphics::set_useCount(std::int32_t value) {
    if (value < 1 && destroyOnNoUse && !persist) removeFromCache();
    useCount = value;
    return value;
}

bool CachedGraphics::set_destroyOnNoUse(bool value) {
    if (value && useCount == 0 && !key.empty() && !persist) removeFromCache();
    destroyOnNoUse = value;
    return value;
}

const PropertyTable& CachedGraphics::properties() {
    static const PropertyTable table =
        PropertyTable::Builder<CachedGraphics>(Reflectable::properties())
            .field("key", &CachedGraphics::key)
            .field("bitmap", &CachedGraphics::bitmap)
            .field("assetsKey", &CachedGraphics::assetsKey)
            .field("persist", &CachedGraphics::persist)
            .property("destroyOnNoUse", &CachedGraphics::destroyOnNoUse, &CachedGraphics::set_destroyOnNoUse)
            .field("isDumped", &CachedGraphics::isDumped)
            .property("useCount", &CachedGraphics::useCount, &CachedGraphics::set_useCount)
            .readOnly("canBeDumped", &CachedGraphics::get_canBeDumped)
            .build();
    return table;
}

} // namespace flixkit
