#include "flixkit/system/Statics.h"

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxG.h"
#include "flixkit/system/FlxAssets.h"
#include "flixkit/system/FlxList.h"
#include "flixkit/system/FlxQuadTree.h"
#include "flixkit/system/FlxSplash.h"
#include "flixkit/text/pxText/PxBitmapFont.h"
#include "flixkit/tweens/FlxEase.h"
#include "flixkit/tweens/FlxTween.h"
#include "flixkit/util/FlxBitmapDataPool.h"
#include "flixkit/util/FlxPath.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/group/FlxTypedGroup.h"
#include "flixkit/util/FlxTimer.h"
#include "platform/assets/Assets.h"
#include "platform/net/SharedObject.h"
#include "platform/ui/Multitouch.h"

namespace flixkit {

void Statics::resetAll() {
    // Platform: the asset library reads its manifest again on next use; save slots are read again
    // from their files.
    platform::Assets::reset();
    platform::SharedObject::resetCache();
    platform::Multitouch::inputMode = platform::MultitouchInputMode::TOUCH_POINT;

    // Engine: FlxG's front ends and values (cameras included), then every class with statics.
    FlxG::resetStatics();
    FlxRandom::resetStatics();
    FlxEase::resetStatics();
    FlxBitmapDataPool::resetStatics();
    FlxAssets::resetStatics();
    FlxQuadTree::clearCache();
    FlxList::clearCache();
    PxBitmapFont::clearStorage();
    FlxTimer::manager = nullptr;
    FlxTween::manager = nullptr;
    FlxPath::manager = nullptr;
    FlxSplash::nextState = nullptr;
    FlxTypedGroupBase::indexFrom = 4096;
}

} // namespace flixkit
