#include "platform/ui/Multitouch.h"

#include <SDL.h>

namespace platform {

MultitouchInputMode Multitouch::inputMode = MultitouchInputMode::TOUCH_POINT;

int Multitouch::maxTouchPoints() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return 0;
    // SDL does not tell a device's finger limit; ten is what touch screens commonly report.
    return SDL_GetNumTouchDevices() > 0 ? 10 : 0;
}

} // namespace platform
