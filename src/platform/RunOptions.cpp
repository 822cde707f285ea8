/*
 * Turns the program's arguments into a RunOptions value or into an immediate stop: the help text
 * with exit code 0, or an error message with exit code 2. parse() copies argv into strings and
 * hands them to parseOrThrow(), which reads them left to right. Any exception on the way,
 * including one from loading the input file, is caught in parse() and turned into an error result.
 * Options that depend on each other are checked only after every argument has been read.
 */
#include "platform/RunOptions.h"

#include <charconv>
#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/Std.h"

namespace platform {

namespace {

// Returns a result with no options, so the caller stops with exit code 2 and this prefixed message
// plus a pointer to --help.
RunOptionsResult failure(const std::string& message) {
    RunOptionsResult r;
    r.exitCode = 2;
    r.message = "skorvex: " + message + "\nTry \"skorvex --help\" for the options.";
    return r;
}

// The whole string must be one decimal number in [lo, hi]; "12x" fails because ptr stops short of
// end, and a value too large for long long fails through ec.
bool parseWhole(const std::string& s, long long lo, long long hi, long long& out) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

} // namespace

std::string RunOptions::usage() {
    return "Usage: skorvex [--headless [--draw-every-frame]] [--frames N] [--screenshot FILE] [--seed S]\n"
           "               [--input FILE] [--help]\n"
           "  --headless         run without a window or sound card, on a virtual clock, rendering\n"
           "                     only the frame that is saved\n"
           "  --draw-every-frame with --headless: render every frame, as a window does\n"
           "  --frames N         stop after N frames\n"
           "  --screenshot FILE  save the last frame as a PNG\n"
           "  --seed S           fix the random generator (0 to 2147483647)\n"
           "  --input FILE       play scripted input (format: see src/platform/RunOptions.h)\n"
           "  --help             show this text\n";
}

RunOptionsResult RunOptions::parse(int argc, const char* const* argv) {
    std::vector<std::string> args;
    try {
        // A null entry becomes an empty string, which later fails as an unknown option or a bad
        // value.
        for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    } catch (const std::exception& e) {
        return failure(e.what());
    }
    return parse(args);
}

RunOptionsResult RunOptions::parse(const std::vector<std::string>& args) {
    // Whatever goes wrong while reading the options (out of memory on a huge value included) ends
    // in a message and exit code 2, never in an exception escaping main.
    try {
        return parseOrThrow(args);
    } catch (const std::exception& e) {
        return failure(e.what());
    } catch (...) {
        return failure("the options cannot be read");
    }
}

RunOptionsResult RunOptions::parseOrThrow(const std::vector<std::string>& args) {
    RunOptions o;
    bool drawEveryFrame = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Only arguments starting with "--" are split at the first '=': "--frames=5" becomes the
        // name "--frames" with the inline value "5".
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Without an inline value, the next argument is consumed as the value, even one like
        // "--headless", and the loop then skips it.
        auto value = [&]() -> std::optional<std::string> {
            if (inlineValue) return inlineValue;
            if (i + 1 >= args.size()) return std::nullopt;
            return args[++i];
        };
        // Help wins over anything after it, but an error in an earlier argument has already
        // returned.
        if (name == "--help" || name == "-h") {
            RunOptionsResult r;
            r.exitCode = 0;
            r.message = usage();
            return r;
        }
        if (name == "--headless") {
            if (inlineValue) return failure("option --headless takes no value");
            o.headless = true;
        } else if (name == "--draw-every-frame") {
            if (inlineValue) return failure("option --draw-every-frame takes no value");
            drawEveryFrame = true;
        } else if (name == "--frames") {
            auto v = value();
            if (!v) return failure("option --frames needs a number of frames");
            long long n = 0;
            if (!parseWhole(*v, 1, 100000000, n))
                return failure("bad value " + Std::quoteToken(*v) +
                               " for --frames (a whole number from 1 to 100000000)");
            o.frames = static_cast<int>(n);
        } else if (name == "--screenshot") {
            auto v = value();
            if (!v || v->empty()) return failure("option --screenshot needs a file name");
            // Fixed now: the program moves to its own folder before the frame is saved.
            std::error_code ec;
            // Resolved against the working directory at parse time; if that fails, the name is
            // kept as given.
            const auto absolute = std::filesystem::absolute(*v, ec);
            o.screenshot = ec ? *v : absolute.string();
        } else if (name == "--seed") {
            auto v = value();
            if (!v) return failure("option --seed needs a number");
            long long n = 0;
            if (!parseWhole(*v, 0, 2147483647, n))
                return failure("bad value " + Std::quoteToken(*v) +
                               " for --seed (a whole number from 0 to 2147483647)");
            o.seed = static_cast<std::int32_t>(n);
        } else if (name == "--input") {
            auto v = value();
            if (!v || v->empty()) return failure("option --input needs a file name");
            o.inputFile = *v;
            o.input = ScriptedInput::load(*v);
        } else {
            return failure("unknown option " + Std::quoteToken(args[i]));
        }
    }
    // Checked after the loop, so "--draw-every-frame --headless" is accepted in either order.
    if (drawEveryFrame && !o.headless) return failure("option --draw-every-frame needs --headless");
    // "--headless" alone gives true; "--headless --draw-every-frame" gives false.
    o.renderOnlySavedFrame = o.headless && !drawEveryFrame;
    RunOptionsResult r;
    r.options = std::move(o);
    return r;
}

} // namespace platform
