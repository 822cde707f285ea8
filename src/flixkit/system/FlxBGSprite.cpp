#include "flixkit/system/FlxBGSprite.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
#include "flixkit/system/layer/DrawStackItem.h"

namespace flixkit {

FlxBGSprite::FlxBGSprite() : FlxSprite(0, 0) {
    // Each backdrop owns its pixel: the sub-state writes its colour into it.
    makeGraphic(1, 1, 0x00000000u, true, FlxG::bitmap ? FlxG::bitmap->getUniqueKey("bg_graphic_") : "");
    if (scrollFactor) scrollFactor->set(0, 0);
}

void FlxBGSprite::draw() {
    if (!frame || !cachedGraphics || !_point) return;
    const Ref<CameraList> cameras = get_cameras();
    if (!cameras) return;
    for (std::size_t i = 0; i < cameras->size(); ++i) {
        const Ref<FlxCamera> camera = (*cameras)[i];
        if (!camera || !camera->visible || !camera->exists) continue;
        const Ref<DrawStackItem> item = camera->getDrawStackItem(cachedGraphics, isColored, _blendInt, false);
        if (!item) continue;

        const std::int32_t start = item->position;
        const std::int32_t count =
            isColored ? DrawStackItem::FLOATS_PER_COLORED_QUAD : DrawStackItem::FLOATS_PER_QUAD;
        item->ensureSize(static_cast<std::size_t>(start) + static_cast<std::size_t>(count));
        _point->set(camera->width / 2.0, camera->height / 2.0);
        double* q = item->drawData.data() + start;
        // The pixel scaled about its centre to the view's size, centred in the view.
        q[0] = _point->x;
        q[1] = _point->y;
        q[2] = frame->tileID;
        q[3] = camera->width;
        q[4] = 0;
        q[5] = -0.0;
        q[6] = camera->height;
        if (isColored) {
            q[7] = _red;
            q[8] = _green;
            q[9] = _blue;
        }
        // Not multiplied by the camera's alpha: the camera's canvas applies it to everything.
        q[count - 1] = alpha;
        item->position = start + count;
    }
}

} // namespace flixkit
