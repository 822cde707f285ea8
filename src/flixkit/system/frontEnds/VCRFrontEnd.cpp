/*
 * Pauses and resumes the replay front end and publishes both flags and both calls in its property
 * table; each call does nothing if `paused` already has the wanted value, otherwise it updates the
 * system cursor and then flips the flag.
 */
#include "flixkit/system/frontEnds/VCRFrontEnd.h"

#include "flixkit/FlxG.h"
#include "flixkit/input/mouse/FlxMouse.h"
#include "platform/ui/Mouse.h"

namespace flixkit {

void VCRFrontEnd::pause() {
    if (paused) return;
    // A null FlxG::mouse counts as a game that does not use the system cursor, so the cursor is
    // still shown.
    if (!FlxG::mouse || !FlxG::mouse->useSystemCursor) platform::Mouse::show();
    paused = true;
}

void VCRFrontEnd::resume() {
    if (!paused) return;
    if (!FlxG::mouse || !FlxG::mouse->useSystemCursor) platform::Mouse::hide();
    paused = false;
}

const PropertyTable& VCRFrontEnd::properties() {
    static const PropertyTable table = PropertyTable::Builder<VCRFrontEnd>(Reflectable::properties())
                                           .field("paused", &VCRFrontEnd::paused)
                                           .field("stepRequested", &VCRFrontEnd::stepRequested)
                                           .method("pause", &VCRFrontEnd::pause)
                                           .method("resume", &VCRFrontEnd::resume)
                                           .build();
    return table;
}

} // namespace flixkit
