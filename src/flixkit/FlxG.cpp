#include "flixkit/FlxG.h"

#include <cstdlib>

#include "flixkit/FlxCamera.h"
#include "flixkit/FlxError.h"
#include "flixkit/FlxObject.h"
#include "flixkit/input/FlxSwipe.h"
#include "flixkit/input/gamepad/FlxGamepadManager.h"
#include "flixkit/input/keyboard/FlxKeyboard.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "flixkit/input/touch/FlxTouchManager.h"
#include "flixkit/system/FlxQuadTree.h"
#include "flixkit/system/frontEnds/BitmapLogFrontEnd.h"
#include "flixkit/system/frontEnds/ConsoleFrontEnd.h"
#include "flixkit/system/frontEnds/DebuggerFrontEnd.h"
#include "flixkit/system/frontEnds/InputFrontEnd.h"
#include "flixkit/system/frontEnds/LogFrontEnd.h"
#include "flixkit/system/frontEnds/PluginFrontEnd.h"
#include "flixkit/system/frontEnds/SignalFrontEnd.h"
#include "flixkit/system/frontEnds/SoundFrontEnd.h"
#include "flixkit/system/frontEnds/VCRFrontEnd.h"
#include "flixkit/system/frontEnds/WatchFrontEnd.h"
#include "flixkit/system/scaleModes/RatioScaleMode.h"
#include "flixkit/text/pxText/PxBitmapFont.h"
#include "flixkit/util/FlxRandom.h"
#include "flixkit/util/FlxSave.h"
#include "flixkit/util/FlxStringUtil.h"
#include "platform/Lib.h"
#include "platform/Std.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
// --- graphics cache (BitmapFrontEnd) ---
#include "flixkit/system/frontEnds/BitmapFrontEnd.h"
// --- end graphics cache ---
// --- cameras (CameraFrontEnd) ---
#include "flixkit/FlxGame.h"
#include "flixkit/system/frontEnds/CameraFrontEnd.h"
// --- end cameras ---
#include "flixkit/util/FlxRect.h"

namespace flixkit {

// Defined in the order the statics are initialised at start-up.
double FlxG::timeScale = 1.0;
bool FlxG::autoPause = true;
bool FlxG::fixedTimestep = true;
std::int32_t FlxG::worldDivisions = 6;
Ref<FlxCamera> FlxG::camera;
FlxVersion FlxG::VERSION(3, 3, 12, "");
std::int32_t FlxG::drawFramerate = 0;
double FlxG::elapsed = 0;
double FlxG::maxElapsed = 0.1;
std::int32_t FlxG::width = 0;
std::int32_t FlxG::height = 0;
bool FlxG::fullscreen = false;
Ref<FlxRect> FlxG::worldBounds = FlxRect::get(0, 0, 0, 0);
Ref<FlxSave> FlxG::save = std::make_shared<FlxSave>();
Ref<FlxMouse> FlxG::mouse;
Ref<FlxTouchManager> FlxG::touches;
std::vector<Ref<FlxSwipe>> FlxG::swipes;
Ref<FlxKeyboard> FlxG::keys;
Ref<FlxGamepadManager> FlxG::gamepads;
Ref<InputFrontEnd> FlxG::inputs = std::make_shared<InputFrontEnd>();
Ref<ConsoleFrontEnd> FlxG::console = std::make_shared<ConsoleFrontEnd>();
Ref<LogFrontEnd> FlxG::log = std::make_shared<LogFrontEnd>();
Ref<BitmapLogFrontEnd> FlxG::bitmapLog = std::make_shared<BitmapLogFrontEnd>();
Ref<WatchFrontEnd> FlxG::watch = std::make_shared<WatchFrontEnd>();
Ref<DebuggerFrontEnd> FlxG::debugger = std::make_shared<DebuggerFrontEnd>();
Ref<VCRFrontEnd> FlxG::vcr = std::make_shared<VCRFrontEnd>();

// --- graphics cache (BitmapFrontEnd) ---
Ref<BitmapFrontEnd> FlxG::bitmap = std::make_shared<BitmapFrontEnd>();
// --- end graphics cache ---

// --- cameras (CameraFrontEnd) ---
// Made after FlxCamera's statics are constant-initialised; it points FlxCamera::defaultCameras at
// its list.
Ref<CameraFrontEnd> FlxG::cameras = std::make_shared<CameraFrontEnd>();
Ref<FlxGame> FlxG::game;
// --- end cameras ---

} // namespace flixkit
