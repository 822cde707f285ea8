#pragma once
// Input read from a text file and played back frame by frame (--input FILE). The format is
// described in RunOptions.h. Playback pushes the input into SDL's queue (InputInjector), so it
// takes the same path as real input.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class InputInjector;

struct ScriptedAction {
    enum Kind { KEY, PAD_BUTTON, PAD_AXIS, PAD_HAT, MOUSE_MOVE, MOUSE_BUTTON, MOUSE_WHEEL };
    int frame = 1;
    int line = 0;
    Kind kind = KEY;
    std::string key;   // KEY: the key name
    bool down = false; // KEY, PAD_BUTTON, MOUSE_BUTTON
    int pad = 0;
    int index = 0;    // button, axis or hat number; mouse button (SDL_BUTTON_*)
    int x = 0, y = 0; // PAD_HAT, MOUSE_MOVE; MOUSE_WHEEL delta in x
    double value = 0; // PAD_AXIS
};

class ScriptedInput {
public:
    // Parses a script; a bad line throws PlatformError "<source>:<line>: <what is wrong>".
    static ScriptedInput parse(std::string_view text, const std::string& sourceName);
    // Reads and parses a file; a file that is missing, unreadable, not a regular file or larger
    // than kMaxFileBytes throws PlatformError.
    static ScriptedInput load(const std::string& path);
    static constexpr std::size_t kMaxFileBytes = std::size_t{8} * 1024 * 1024;

    const std::vector<ScriptedAction>& actions() const { return _actions; }
    bool empty() const { return _actions.empty(); }
    // The number of virtual pads the script uses (its highest pad number + 1).
    int padsNeeded() const;

    // Sends every action of the given frame (and any earlier one not yet sent).
    void apply(int frame, InputInjector& injector);

private:
    std::vector<ScriptedAction> _actions; // sorted by frame, file order within a frame
    std::size_t _next = 0;
};

} // namespace platform
