/*
 * Each accessor goes through the virtual check(int), which forwards to FlxKeyboard::checkStatus
 * with checkStatus, so a subclass that overrides check(int) changes every accessor at once. The
 * by-name check resolves the name with getKeyCode and calls the keyboard directly, so it bypasses
 * both check(int) and the accessors; only "ANY" is routed to get_ANY. The lists hold no key state
 * of their own, so their answers move only when the keyboard's events or update() change the keys.
 */
#pragma once
// The query object behind FlxG::keys->pressed, justPressed and justReleased: one per input state
// asked about, answering for each key name. Every answer asks the keyboard in FlxG::keys at the time
// of the call, so a list survives the keyboard being replaced.
//
//     FlxG::keys->justPressed->get_ENTER()      one key by accessor
//     FlxG::keys->pressed->check("LEFT")        one key by name ("ANY" for any key)
//     FlxG::keys->pressed->check(FlxKey::LEFT)  one key by code
#include <cstdint>
#include <string_view>

#include "flixkit/input/keyboard/FlxKey.h"

namespace flixkit {

// Only checkStatus tells the three lists the keyboard builds apart; every other member behaves the
// same in all of them.
class FlxKeyList {
public:
    // Status is one of FlxKey's state constants. It is fixed for the life of the list because
    // checkStatus is const, so a list can never be pointed at another state.
    explicit FlxKeyList(std::int32_t Status) : checkStatus(Status) {}
    // Virtual, so a derived list that overrides the accessors is destroyed fully when it is
    // deleted through a FlxKeyList pointer.
    virtual ~FlxKeyList() = default;

    // The input state this list asks about (PRESSED also accepts JUST_PRESSED).
    const std::int32_t checkStatus;

    // Trace on a justPressed list: KEY_DOWN sets A to JUST_PRESSED, so this is true. The first
    // update() keeps JUST_PRESSED and records it as last. The second update() turns it into
    // PRESSED, after which only the pressed list still reads true.
    virtual bool get_A() const { return check(FlxKey::A); }
    virtual bool get_B() const { return check(FlxKey::B); }
    virtual bool get_C() const { return check(FlxKey::C); }
    virtual bool get_D() const { return check(FlxKey::D); }
    virtual bool get_E() const { return check(FlxKey::E); }
    virtual bool get_F() const { return check(FlxKey::F); }
    virtual bool get_G() const { return check(FlxKey::G); }
    virtual bool get_H() const { return check(FlxKey::H); }
    virtual bool get_I() const { return check(FlxKey::I); }
    virtual bool get_J() const { return check(FlxKey::J); }
    virtual bool get_K() const { return check(FlxKey::K); }
    virtual bool get_L() const { return check(FlxKey::L); }
    virtual bool get_M() const { return check(FlxKey::M); }
    virtual bool get_N() const { return check(FlxKey::N); }
    virtual bool get_O() const { return check(FlxKey::O); }
    virtual bool get_P() const { return check(FlxKey::P); }
    virtual bool get_Q() const { return check(FlxKey::Q); }
    virtual bool get_R() const { return check(FlxKey::R); }
    virtual bool get_S() const { return check(FlxKey::S); }
    virtual bool get_T() const { return check(FlxKey::T); }
    virtual bool get_U() const { return check(FlxKey::U); }
    virtual bool get_V() const { return check(FlxKey::V); }
    virtual bool get_W() const { return check(FlxKey::W); }
    virtual bool get_X() const { return check(FlxKey::X); }
    virtual bool get_Y() const { return check(FlxKey::Y); }
    virtual bool get_Z() const { return check(FlxKey::Z); }
    // Overriding one accessor changes only that accessor; check("ZERO") by name still reaches the
    // keyboard directly.
    virtual bool get_ZERO() const { return check(FlxKey::ZERO); }
    virtual bool get_ONE() const { return check(FlxKey::ONE); }
    virtual bool get_TWO() const { return check(FlxKey::TWO); }
    virtual bool get_THREE() const { return check(FlxKey::THREE); }
    virtual bool get_FOUR() const { return check(FlxKey::FOUR); }
    virtual bool get_FIVE() const { return check(FlxKey::FIVE); }
    virtual bool get_SIX() const { return check(FlxKey::SIX); }
    virtual bool get_SEVEN() const { return check(FlxKey::SEVEN); }
    virtual bool get_EIGHT() const { return check(FlxKey::EIGHT); }
    virtual bool get_NINE() const { return check(FlxKey::NINE); }
    virtual bool get_PAGEUP() const { return check(FlxKey::PAGEUP); }
    virtual bool get_PAGEDOWN() const { return check(FlxKey::PAGEDOWN); }
    virtual bool get_HOME() const { return check(FlxKey::HOME); }
    virtual bool get_END() const { return check(FlxKey::END); }
    virtual bool get_INSERT() const { return check(FlxKey::INSERT); }
    virtual bool get_ESCAPE() const { return check(FlxKey::ESCAPE); }
    virtual bool get_MINUS() const { return check(FlxKey::MINUS); }
    virtual bool get_PLUS() const { return check(FlxKey::PLUS); }
    virtual bool get_DELETE() const { return check(FlxKey::DELETE); }
    virtual bool get_BACKSPACE() const { return check(FlxKey::BACKSPACE); }
    virtual bool get_LBRACKET() const { return check(FlxKey::LBRACKET); }
    virtual bool get_RBRACKET() const { return check(FlxKey::RBRACKET); }
    virtual bool get_BACKSLASH() const { return check(FlxKey::BACKSLASH); }
    virtual bool get_CAPSLOCK() const { return check(FlxKey::CAPSLOCK); }
    virtual bool get_SEMICOLON() const { return check(FlxKey::SEMICOLON); }
    virtual bool get_QUOTE() const { return check(FlxKey::QUOTE); }
    // On a justReleased list this is true only while the key is exactly JUST_RELEASED, because no
    // other state is accepted for that status.
    virtual bool get_ENTER() const { return check(FlxKey::ENTER); }
    virtual bool get_SHIFT() const { return check(FlxKey::SHIFT); }
    virtual bool get_COMMA() const { return check(FlxKey::COMMA); }
    virtual bool get_PERIOD() const { return check(FlxKey::PERIOD); }
    virtual bool get_SLASH() const { return check(FlxKey::SLASH); }
    virtual bool get_NUMPADSLASH() const { return check(FlxKey::NUMPADSLASH); }
    virtual bool get_GRAVEACCENT() const { return check(FlxKey::GRAVEACCENT); }
    virtual bool get_CONTROL() const { return check(FlxKey::CONTROL); }
    virtual bool get_ALT() const { return check(FlxKey::ALT); }
    virtual bool get_SPACE() const { return check(FlxKey::SPACE); }
    virtual bool get_UP() const { return check(FlxKey::UP); }
    virtual bool get_DOWN() const { return check(FlxKey::DOWN); }
    // On the pressed list, LEFT held since an earlier step (PRESSED) and LEFT hit in this step
    // (JUST_PRESSED) both read true.
    virtual bool get_LEFT() const { return check(FlxKey::LEFT); }
    virtual bool get_RIGHT() const { return check(FlxKey::RIGHT); }
    virtual bool get_TAB() const { return check(FlxKey::TAB); }
    // Goes through check(int) and keyAt, which accept codes past TOTAL, so this answer does not
    // depend on get_ANY's range.
    virtual bool get_PRINTSCREEN() const { return check(FlxKey::PRINTSCREEN); }
    virtual bool get_F1() const { return check(FlxKey::F1); }
    virtual bool get_F2() const { return check(FlxKey::F2); }
    virtual bool get_F3() const { return check(FlxKey::F3); }
    virtual bool get_F4() const { return check(FlxKey::F4); }
    virtual bool get_F5() const { return check(FlxKey::F5); }
    virtual bool get_F6() const { return check(FlxKey::F6); }
    virtual bool get_F7() const { return check(FlxKey::F7); }
    virtual bool get_F8() const { return check(FlxKey::F8); }
    virtual bool get_F9() const { return check(FlxKey::F9); }
    virtual bool get_F10() const { return check(FlxKey::F10); }
    virtual bool get_F11() const { return check(FlxKey::F11); }
    virtual bool get_F12() const { return check(FlxKey::F12); }
    // Each numpad accessor reads only its own code; a code the keyboard never registered leaves
    // keyAt empty, and the answer is false.
    virtual bool get_NUMPADONE() const { return check(FlxKey::NUMPADONE); }
    virtual bool get_NUMPADTWO() const { return check(FlxKey::NUMPADTWO); }
    virtual bool get_NUMPADTHREE() const { return check(FlxKey::NUMPADTHREE); }
    virtual bool get_NUMPADFOUR() const { return check(FlxKey::NUMPADFOUR); }
    virtual bool get_NUMPADFIVE() const { return check(FlxKey::NUMPADFIVE); }
    virtual bool get_NUMPADSIX() const { return check(FlxKey::NUMPADSIX); }
    virtual bool get_NUMPADSEVEN() const { return check(FlxKey::NUMPADSEVEN); }
    virtual bool get_NUMPADEIGHT() const { return check(FlxKey::NUMPADEIGHT); }
    virtual bool get_NUMPADNINE() const { return check(FlxKey::NUMPADNINE); }
    virtual bool get_NUMPADZERO() const { return check(FlxKey::NUMPADZERO); }
    virtual bool get_NUMPADMINUS() const { return check(FlxKey::NUMPADMINUS); }
    virtual bool get_NUMPADPLUS() const { return check(FlxKey::NUMPADPLUS); }
    virtual bool get_NUMPADPERIOD() const { return check(FlxKey::NUMPADPERIOD); }
    // After FlxKeyboard::destroy clears the key list, every accessor reads false, because keyAt
    // then finds no key for any code.
    virtual bool get_NUMPADMULTIPLY() const { return check(FlxKey::NUMPADMULTIPLY); }

    // Any key of codes 255 down to 0 (PRINTSCREEN, 301, is not scanned).
    virtual bool get_ANY() const;
    // Any code, named or not; false without a keyboard.
    virtual bool check(std::int32_t KeyCode) const;
    // By key name; "ANY" asks get_ANY, an unregistered name is false.
    bool check(std::string_view KeyName) const;
};

} // namespace flixkit
