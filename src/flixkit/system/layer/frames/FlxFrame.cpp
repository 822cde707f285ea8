#include "flixkit/system/layer/frames/FlxFrame.h"

#include "flixkit/system/layer/TileSheetData.h"
#include "flixkit/util/FlxDestroyUtil.h"
#include "platform/Std.h"

namespace flixkit {

platform::Point FlxFrame::POINT;
platform::Matrix FlxFrame::MATRIX;
platform::Rectangle FlxFrame::RECT;

FlxFrame::FlxFrame(TileSheetData* tileSheet)
    : sourceSize(FlxPoint::get()), offset(FlxPoint::get()), center(FlxPoint::get()), _tileSheet(tileSheet) {}

FlxFrame::~FlxFrame() = default;

std::shared_ptr<platform::BitmapData> FlxFrame::sourceBitmap() const {
    return _tileSheet ? _tileSheet->bitmap : nullptr;
}

std::shared_ptr<platform::BitmapData> FlxFrame::newSourceSizedBitmap() const {
    const int w = sourceSize ? platform::Std::toInt(sourceSize->x) : 0;
    const int h = sourceSize ? platform::Std::toInt(sourceSize->y) : 0;
    return std::make_shared<platform::BitmapData>(w, h, true, 0x00000000);
}

bool FlxFrame::hasSourceSize(const platform::BitmapData& bmd) const {
    return sourceSize && static_cast<double>(bmd.width()) == sourceSize->x &&
           static_cast<double>(bmd.height()) == sourceSize->y;
}

std::shared_ptr<platform::BitmapData> FlxFrame::paintOnBitmap(std::shared_ptr<platform::BitmapData> bmd) {
    std::shared_ptr<platform::BitmapData> result;
    if (bmd && hasSourceSize(*bmd)) {
        result = bmd;
        // A trimmed frame does not cover the whole image: clear what an earlier painting left.
        if (bmd->width() > frame.width || bmd->height() > frame.height) {
            RECT.setTo(0, 0, bmd->width(), bmd->height());
            bmd->fillRect(RECT, 0x00000000);
        }
    } else if (bmd) {
        bmd->dispose();
    }
    if (!result) result = newSourceSizedBitmap();

    const auto source = sourceBitmap();
    if (source && offset) {
        POINT.setTo(offset->x, offset->y);
        result->copyPixels(source, frame, POINT, nullptr, nullptr, true);
    }
    return result;
}

std::shared_ptr<platform::BitmapData> FlxFrame::getBitmap() {
    if (!_bitmapData) _bitmapData = paintOnBitmap();
    return _bitmapData;
}

std::shared_ptr<platform::BitmapData> FlxFrame::mirrored(std::shared_ptr<platform::BitmapData>& cache,
                                                         double scaleX, double scaleY) {
    if (cache) return cache;
    const auto upright = getBitmap();
    const double w = sourceSize ? platform::Std::toInt(sourceSize->x) : 0;
    const double h = sourceSize ? platform::Std::toInt(sourceSize->y) : 0;
    MATRIX.identity();
    MATRIX.scale(scaleX, scaleY);
    MATRIX.translate(scaleX < 0 ? w : 0, scaleY < 0 ? h : 0);
    cache = newSourceSizedBitmap();
    cache->draw(upright, &MATRIX, nullptr, platform::BlendMode::NORMAL, nullptr, true);
    return cache;
}

std::shared_ptr<platform::BitmapData> FlxFrame::getHReversedBitmap() {
    return mirrored(_hReversedBitmapData, -1, 1);
}

std::shared_ptr<platform::BitmapData> FlxFrame::getVReversedBitmap() {
    return mirrored(_vReversedBitmapData, 1, -1);
}

std::shared_ptr<platform::BitmapData> FlxFrame::getHVReversedBitmap() {
    return mirrored(_hvReversedBitmapData, -1, -1);
}

void FlxFrame::destroy() {
    name.clear();
    frame = platform::Rectangle();
    _tileSheet = nullptr;
    sourceSize = FlxDestroyUtil::put(sourceSize);
    offset = FlxDestroyUtil::put(offset);
    center = FlxDestroyUtil::put(center);
    destroyBitmapDatas();
}

void FlxFrame::destroyBitmapDatas() {
    _bitmapData = FlxDestroyUtil::dispose(_bitmapData);
    _hReversedBitmapData = FlxDestroyUtil::dispose(_hReversedBitmapData);
    _vReversedBitmapData = FlxDestroyUtil::dispose(_vReversedBitmapData);
    _hvReversedBitmapData = FlxDestroyUtil::dispose(_hvReversedBitmapData);
}

const PropertyTable& FlxFrame::properties() {
    static const PropertyTable table = PropertyTable::Builder<FlxFrame>(Reflectable::properties())
                                           .field("name", &FlxFrame::name)
                                           .field("trimmed", &FlxFrame::trimmed)
                                           .field("tileID", &FlxFrame::tileID)
                                           .field("additionalAngle", &FlxFrame::additionalAngle)
                                           .field("sourceSize", &FlxFrame::sourceSize)
                                           .field("offset", &FlxFrame::offset)
                                           .field("center", &FlxFrame::center)
                                           .field("type", &FlxFrame::type)
                                           .method("destroyBitmapDatas", &FlxFrame::destroyBitmapDatas)
                                           .build();
    return table;
}

} // namespace flixkit
