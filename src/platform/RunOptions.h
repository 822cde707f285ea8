#pragma once
// Command-line options of the program, shared by players and tests:
//
//   --headless         no window or sound card: SDL's offscreen video driver (falling back to the
//                      dummy driver and the software renderer), the dummy audio driver and a
//                      virtual clock that advances exactly one frame per frame; only the frame
//                      that is saved reaches the renderer (the game still steps and fills its
//                      display list every frame, exactly as in a window)
//   --draw-every-frame with --headless: render every frame, as a window does (for measuring
//                      and for checking that skipping the renders changes nothing)
//   --frames N         stop after N frames (N ≥ 1)
//   --screenshot FILE  save the last frame as a PNG (a relative FILE counts from the folder the
//                      program was started in)
//   --seed S           fix the random generator (0 … 2147483647)
//   --input FILE       play scripted input (format below)
//   --help             print the options
// An unknown option or a bad value is an error: a message, and exit code 2.
//
// Scripted input: one action per line, "#" starts a comment, blank lines are ignored. Each line
// starts with the frame number (1 is the first frame) before whose "enterFrame" the input
// arrives; lines need not be in order.
//
//   <frame> key down <NAME>             <frame> key up <NAME>
//       NAME: A … Z, ZERO … NINE, NUMPADZERO … NUMPADNINE, F1 … F12, LEFT, RIGHT, UP, DOWN,
//       SHIFT, CONTROL, ALT, ENTER, SPACE, ESCAPE, TAB, BACKSPACE, DELETE, INSERT, HOME, END,
//       PAGEUP, PAGEDOWN, MINUS, PLUS, COMMA, PERIOD, SLASH, SEMICOLON, QUOTE, LBRACKET,
//       RBRACKET, BACKSLASH, GRAVEACCENT, CAPSLOCK, PRINTSCREEN, NUMPADSLASH, NUMPADMULTIPLY,
//       NUMPADMINUS, NUMPADPLUS, NUMPADPERIOD
//   <frame> pad <P> button down <B>     <frame> pad <P> button up <B>      (B 0 … 31)
//   <frame> pad <P> axis <A> <VALUE>    (A 0 … 5, VALUE −1 … 1)
//   <frame> pad <P> hat 0 <X> <Y>       (X, Y −1, 0 or 1; y −1 is up)
//   <frame> mouse move <X> <Y>          (window pixels)
//   <frame> mouse down [left|middle|right]    <frame> mouse up [left|middle|right]
//   <frame> mouse wheel <DELTA>
//
// Pads P = 0 … 15 are software gamepads attached at start-up, in number order (6 axes, 32
// buttons, 1 hat); with no other gamepad connected, pad P is joystick device P.
// Example:
//   # walk left for a second, shooting once
//   10 key down LEFT
//   30 key down CONTROL
//   31 key up CONTROL
//   70 key up LEFT
//   80 pad 0 button down 7
//   81 pad 0 button up 7
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/ScriptedInput.h"

namespace platform {

struct RunOptionsResult;

struct RunOptions {
    bool headless = false;
    // Headless only: the loop leaves the display list unrendered except for the saved frame.
    // Set by --headless (not by a default RunOptions, which test harnesses start from).
    bool renderOnlySavedFrame = false;
    int frames = 0;         // 0: until the window closes or the program exits
    std::string screenshot; // made absolute by parse()
    std::optional<std::int32_t> seed;
    std::string inputFile;
    ScriptedInput input; // parsed from inputFile

    // Parses argv[1 …]; reads and checks the --input file.
    static RunOptionsResult parse(int argc, const char* const* argv);
    static RunOptionsResult parse(const std::vector<std::string>& args);
    static std::string usage();

private:
    static RunOptionsResult parseOrThrow(const std::vector<std::string>& args);
};

struct RunOptionsResult {
    std::optional<RunOptions> options; // absent when the program should stop at once
    int exitCode = 0;                  // for that case: 0 after --help, 2 after an error
    std::string message;               // the help text or the error
};

} // namespace platform
