#include "platform/ui/Mouse.h"

#include <SDL.h>

namespace platform {

namespace {
bool gVisible = true;
}

// Remembered when no video system runs yet, and applied then by the window (Lib).
void Mouse::show() {
    gVisible = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_ENABLE);
}

void Mouse::hide() {
    gVisible = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(SDL_DISABLE);
}

bool Mouse::visible() {
    return gVisible;
}

} // namespace platform
