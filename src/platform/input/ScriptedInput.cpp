/*
 * Parses a line-based text script of timed input actions and replays it. load checks and reads a
 * file of bounded size and hands the text to parse. parse splits each line into words, validates
 * them into ScriptedAction records, and throws on the first bad line with its source and line
 * number. The actions are then stably sorted by frame, and apply walks them with a cursor that
 * only moves forward, handing each due action to an InputInjector.
 */
#include "platform/input/ScriptedInput.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/PlatformError.h"
#include "platform/Std.h"
#include "platform/input/InputInjector.h"
#include "platform/input/KeyTable.h"

namespace platform {

namespace {

// Splits on spaces, tabs and carriage returns, so CRLF line ends leave no stray character. There
// is no quoting, and runs of separators produce no empty words.
std::vector<std::string> words(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') ++i;
        if (i > start) out.emplace_back(line.substr(start, i - start));
    }
    return out;
}

// Succeeds only when the whole word is a number within int range. from_chars rejects a leading
// '+', leading spaces and overflow, and the end check rejects trailing text such as 12x.
bool parseInt(const std::string& s, int& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end;
}

bool parseDouble(const std::string& s, double& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    // On top of the whole-word check, isfinite refuses inf and nan, which from_chars accepts.
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

} // namespace

ScriptedInput ScriptedInput::parse(std::string_view text, const std::string& source) {
    ScriptedInput script;
    int lineNo = 0;
    std::size_t pos = 0;
    // The loop runs while pos <= size so that a last line without a newline is still read; after
    // it, pos goes one past the end to stop the loop.
    while (pos <= text.size()) {
        const std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        // Blank and comment lines are counted too, so error numbers match the file's lines.
        ++lineNo;
        // Everything from a # to the end of the line is a comment, even after an action.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const auto w = words(line);
        if (w.empty()) continue;
        // Every error throws, so the helpers below never continue after calling fail.
        auto fail = [&](const std::string& what) -> void {
            throw PlatformError(source + ":" + std::to_string(lineNo) + ": " + what);
        };
        // Reads word i as a whole number in lo..hi inclusive; e.g. pad number 16 fails as outside
        // 0 to 15.
        auto number = [&](std::size_t i, const char* what, int lo, int hi) {
            int v = 0;
            if (i >= w.size()) fail(std::string("missing ") + what);
            if (!parseInt(w[i], v) || v < lo || v > hi)
                fail(std::string("bad ") + what + " " + Std::quoteToken(w[i]) + " (a whole number from " +
                     std::to_string(lo) + " to " + std::to_string(hi) + ")");
            return v;
        };
        auto upDown = [&](std::size_t i) {
            if (i >= w.size()) fail("missing \"down\" or \"up\"");
            if (w[i] == "down") return true;
            if (w[i] != "up") fail("expected \"down\" or \"up\", found " + Std::quoteToken(w[i]));
            return false;
        };
        // Refuses any word past the first n, so trailing words are errors rather than being
        // ignored.
        auto expectEnd = [&](std::size_t n) {
            if (w.size() > n) fail("unexpected " + Std::quoteToken(w[n]));
        };
        ScriptedAction a;
        a.line = lineNo;
        // Every line starts with its frame, from 1 upward, so "0 key down A" is refused.
        a.frame = number(0, "frame number", 1, 100000000);
        if (w.size() < 2) fail("missing action (key, pad or mouse)");
        const std::string& what = w[1];
        if (what == "key") {
            a.kind = ScriptedAction::KEY;
            a.down = upDown(2);
            if (w.size() < 4) fail("missing key name");
            if (!KeyTable::keyForName(w[3])) fail("unknown key name " + Std::quoteToken(w[3]));
            a.key = w[3];
            expectEnd(4);
        } else if (what == "pad") {
            // In "12 pad 1 axis 0 -0.5", this reads pad 1, then axis 0 with value -0.5.
            a.pad = number(2, "pad number", 0, 15);
            if (w.size() < 4) fail("missing pad action (button, axis or hat)");
            if (w[3] == "button") {
                a.kind = ScriptedAction::PAD_BUTTON;
                a.down = upDown(4);
                a.index = number(5, "button number", 0, 31);
                expectEnd(6);
            } else if (w[3] == "axis") {
                a.kind = ScriptedAction::PAD_AXIS;
                a.index = number(4, "axis number", 0, 5);
                if (w.size() < 6) fail("missing axis value");
                if (!parseDouble(w[5], a.value) || a.value < -1.0 || a.value > 1.0)
                    fail("bad axis value " + Std::quoteToken(w[5]) + " (a number from -1 to 1)");
                expectEnd(6);
            } else if (w[3] == "hat") {
                a.kind = ScriptedAction::PAD_HAT;
                // Only hat 0 is accepted.
                a.index = number(4, "hat number", 0, 0);
                a.x = number(5, "hat x", -1, 1);
                a.y = number(6, "hat y", -1, 1);
                expectEnd(7);
            } else {
                fail("unknown pad action " + Std::quoteToken(w[3]) + " (button, axis or hat)");
            }
        } else if (what == "mouse") {
            if (w.size() < 3) fail("missing mouse action (move, down, up or wheel)");
            if (w[2] == "move") {
                a.kind = ScriptedAction::MOUSE_MOVE;
                a.x = number(3, "x", -100000, 100000);
                a.y = number(4, "y", -100000, 100000);
                expectEnd(5);
            } else if (w[2] == "down" || w[2] == "up") {
                a.kind = ScriptedAction::MOUSE_BUTTON;
                a.down = w[2] == "down";
                // The button word is optional: "5 mouse down" presses the left button, and
                // expectEnd(4) allows at most that one word.
                const std::string button = w.size() > 3 ? w[3] : "left";
                if (button == "left")
                    a.index = SDL_BUTTON_LEFT;
                else if (button == "middle")
                    a.index = SDL_BUTTON_MIDDLE;
                else if (button == "right")
                    a.index = SDL_BUTTON_RIGHT;
                else
                    fail("unknown mouse button " + Std::quoteToken(button) + " (left, middle or right)");
                expectEnd(4);
            } else if (w[2] == "wheel") {
                a.kind = ScriptedAction::MOUSE_WHEEL;
                // The wheel delta is stored in x.
                a.x = number(3, "wheel delta", -1000, 1000);
                expectEnd(4);
            } else {
                fail("unknown mouse action " + Std::quoteToken(w[2]) + " (move, down, up or wheel)");
            }
        } else {
            fail("unknown action " + Std::quoteToken(what) + " (key, pad or mouse)");
        }
        script._actions.push_back(std::move(a));
    }
    // A stable sort keeps lines of the same frame in file order, so a "key down" written before a
    // "key up" on one frame stays first.
    std::stable_sort(script._actions.begin(), script._actions.end(),
                     [](const ScriptedAction& a, const ScriptedAction& b) { return a.frame < b.frame; });
    return script;
}

ScriptedInput ScriptedInput::load(const std::string& path) {
    const std::string shown = Std::quoteToken(path, 200);
    // Only a regular file of bounded size: a folder, a device or a pipe (/dev/zero, a FIFO that
    // never ends) is refused before anything is read.
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, and that failure becomes the
    // same PlatformError as a missing file.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) throw PlatformError("cannot read input file " + shown);
    if (!std::filesystem::is_regular_file(status))
        throw PlatformError("cannot read input file " + shown + ": it is not a regular file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw PlatformError("cannot read input file " + shown);
    // Read in pieces up to one byte past the limit: the file may grow while it is read.
    std::string text;
    char piece[16384];
    // The loop stops once the text exceeds the limit. The last short piece is still appended
    // because gcount counts it even when read sets failbit at end of file; the next read then
    // counts nothing.
    while (text.size() <= kMaxFileBytes && in.read(piece, sizeof piece).gcount() > 0)
        text.append(piece, static_cast<std::size_t>(in.gcount()));
    // End of file sets eof and fail, which are expected; only bad marks a read error.
    if (in.bad()) throw PlatformError("cannot read input file " + shown);
    if (text.size() > kMaxFileBytes)
        throw PlatformError("input file " + shown + " is too large (more than " +
                            std::to_string(kMaxFileBytes) + " bytes)");
    // The unquoted path becomes the source name in parse errors.
    return parse(text, path);
}

int ScriptedInput::padsNeeded() const {
    int n = 0;
    for (const auto& a : _actions)
        if (a.kind == ScriptedAction::PAD_BUTTON || a.kind == ScriptedAction::PAD_AXIS ||
            a.kind == ScriptedAction::PAD_HAT)
            n = std::max(n, a.pad + 1);
    return n;
}

void ScriptedInput::apply(int frame, InputInjector& injector) {
    // _next only moves forward. A frame number that skips ahead sends every earlier pending action
    // in order, and a repeated or lower frame never resends anything already sent.
    while (_next < _actions.size() && _actions[_next].frame <= frame) {
        const ScriptedAction& a = _actions[_next++];
        switch (a.kind) {
        case ScriptedAction::KEY:
            injector.key(a.key, a.down);
            break;
        case ScriptedAction::PAD_BUTTON:
            injector.pads().setButton(a.pad, a.index, a.down);
            break;
        case ScriptedAction::PAD_AXIS:
            injector.pads().setAxis(a.pad, a.index, a.value);
            break;
        case ScriptedAction::PAD_HAT:
            injector.pads().setHat(a.pad, a.index, a.x, a.y);
            break;
        case ScriptedAction::MOUSE_MOVE:
            injector.mouseMove(a.x, a.y);
            break;
        case ScriptedAction::MOUSE_BUTTON:
            injector.mouseButton(a.index, a.down);
            break;
        case ScriptedAction::MOUSE_WHEEL:
            injector.mouseWheel(a.x);
            break;
        }
    }
}

} // namespace platform
