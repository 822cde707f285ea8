/*
 * Gives the entry class the root sprite's stage, or null when there is no root or no stage.
 */
#include "game/DocumentClass.h"

#include "platform/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

namespace skorvex {

platform::Stage* DocumentClass::get_stage() const {
    const std::shared_ptr<platform::Sprite> root = platform::Lib::current();
    return root ? root->stage() : nullptr;
}

} // namespace skorvex
